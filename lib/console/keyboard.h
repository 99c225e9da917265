// The keyboard as programs see it: the station's key sequences turned into
// the system's negative key codes.
#pragma once

#include <cstdint>

// Key codes of the station's key sequences, and the control keys used by
// their byte value.
enum KeyCode : int16_t {
  kKeyF1 = -1, kKeyF2 = -2, kKeyF3 = -3, kKeyF4 = -4, kKeyF5 = -5,
  kKeyF6 = -6, kKeyF7 = -7, kKeyF8 = -8, kKeyF9 = -9,
  kKeyUp = -11, kKeyDown = -12, kKeyLeft = -13, kKeyRight = -14,
  kKeyRubOut = -15, kKeyDelete = -16, kKeyEscape = -17,
  kKeyCtrlC = 3, kKeyTab = 9, kKeyReturn = 13, kKeyCtrlZ = 26,
};

// The station's sixteen key slots in the order they are searched, with the
// byte position of each slot in the station record.
struct StationKey {
  int offset;
  int16_t code;
};
constexpr int kStationKeyCount = 16;
extern const StationKey kStationKeyTable[kStationKeyCount];

// Reads one key and translates it: the bytes of a sequence that matched
// nothing are handed out first, one per call; otherwise a key is read and,
// when it starts one of the station's sequences, the sequence is read.
int16_t read_translated_key();

// Reads the rest of a key sequence whose first byte has been typed. Returns
// the key's code, or, when the bytes typed match no sequence, the first byte
// (the others are handed out one by one by the next translated reads).
// A byte is taken only while it continues a sequence that also matches every
// byte before it. When a byte continues none but the first bytes are a
// sequence of their own, that key is the result and the rest comes next; so
// is it when nothing more is typed within the short wait of a sequence (a
// lone ESC is the escape key where ESC also begins the cursor keys). An
// unknown extended key of the PC keyboard (0 and a scan code no sequence
// has) is dropped whole.
int16_t read_key_sequence(int16_t first_byte);

// Forgets the bytes waiting to be handed out.
void reset_key_translation();

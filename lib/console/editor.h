// The line editor and the keyboard's key sequences.
#pragma once

#include <cstdint>

// Key codes of the station's key sequences, as programs see them.
enum KeyCode : int16_t {
  kKeyF1 = -1, kKeyF2 = -2, kKeyF3 = -3, kKeyF4 = -4, kKeyF5 = -5,
  kKeyF6 = -6, kKeyF7 = -7, kKeyF8 = -8, kKeyF9 = -9,
  kKeyUp = -11, kKeyDown = -12, kKeyLeft = -13, kKeyRight = -14,
  kKeyRubOut = -15, kKeyDelete = -16, kKeyEscape = -17,
  kKeyTab = 9, kKeyReturn = 13, kKeyCtrlZ = 26,
};

// Edits text (a buffer of at least |length| + 1 bytes) at (row, col).
int16_t edit_text_field(int16_t row, int16_t col, int16_t attributes, int16_t length, char* text);

// The emergency-exit prompt; flag 1 on row 23, 0 as console text.
int16_t ask_abort_exit(int16_t flag);

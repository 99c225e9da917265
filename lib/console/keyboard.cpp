#include "lib/console/keyboard.h"

#include <cstring>

#include "lib/console/screen.h"
#include "platform/key_decoder.h"
#include "lib/system/system_tables.h"

// Stored as -11, -12, -13, -14, -1 to -9, -16, -15, -17; searched with
// rub-out before delete.
const StationKey kStationKeyTable[kStationKeyCount] = {
    {kStationKeys + 0 * kStringSlot, kKeyUp},     {kStationKeys + 1 * kStringSlot, kKeyDown},
    {kStationKeys + 2 * kStringSlot, kKeyLeft},   {kStationKeys + 3 * kStringSlot, kKeyRight},
    {kStationKeys + 4 * kStringSlot, kKeyF1},     {kStationKeys + 5 * kStringSlot, kKeyF2},
    {kStationKeys + 6 * kStringSlot, kKeyF3},     {kStationKeys + 7 * kStringSlot, kKeyF4},
    {kStationKeys + 8 * kStringSlot, kKeyF5},     {kStationKeys + 9 * kStringSlot, kKeyF6},
    {kStationKeys + 10 * kStringSlot, kKeyF7},    {kStationKeys + 11 * kStringSlot, kKeyF8},
    {kStationKeys + 12 * kStringSlot, kKeyF9},    {kStationKeys + 14 * kStringSlot, kKeyRubOut},
    {kStationKeys + 13 * kStringSlot, kKeyDelete}, {kStationKeys + 15 * kStringSlot, kKeyEscape},
};

constexpr int kSequenceBufferSize = 80;

// The bytes read while recognising a sequence, and the position of the next
// one to hand out after a failed sequence (0: nothing to hand out).
static uint8_t g_sequence[kSequenceBufferSize];
static int g_sequence_count = 0;
static int g_replay_index = 0;

void reset_key_translation() {
  g_sequence_count = 0;
  g_replay_index = 0;
  std::memset(g_sequence, 0, sizeof g_sequence);
}

static const uint8_t* slot_bytes(const StationKey& key) { return g_station_record + key.offset; }

static int slot_length(const StationKey& key) {
  return static_cast<int>(strnlen(reinterpret_cast<const char*>(slot_bytes(key)), kStringSlot));
}

// The first byte is compared on 7 bits: a PC station stores 80h for the 0
// that starts the extended keys (a 0 would end the text).
static bool same_first_byte(uint8_t typed, uint8_t stored) { return (typed & 0x7F) == (stored & 0x7F); }

static bool continues(const StationKey& key, const uint8_t* typed, int count) {
  const uint8_t* s = slot_bytes(key);
  if (slot_length(key) < count) return false;
  if (!same_first_byte(typed[0], s[0])) return false;
  return std::memcmp(typed + 1, s + 1, static_cast<std::size_t>(count - 1)) == 0;
}

[[nodiscard]] static int16_t byte_key(uint8_t byte) { return static_cast<int16_t>(static_cast<int8_t>(byte)); }

// On a video station a 0 from the keyboard always comes with a scan code.
static bool is_extended_prefix(uint8_t byte) {
  return (byte & 0x7F) == 0 && g_console.cell_writer != kTerminalWriter;
}

// The code of the sequence that is exactly the first `count` bytes typed, 0
// when none is.
[[nodiscard]] static int16_t exact_code(int count) {
  for (const StationKey& key : kStationKeyTable)
    if (slot_length(key) == count && continues(key, g_sequence, count)) return key.code;
  return 0;
}

[[nodiscard]] static int16_t fail_sequence() {
  g_sequence[g_sequence_count] = 0;
  // The first bytes may be a key of their own (ESC as the escape key, ahead
  // of the cursor keys): the longest such key, then the bytes after it.
  for (int length = g_sequence_count - 1; length > 0; --length) {
    if (int16_t code = exact_code(length)) {
      g_replay_index = length;
      return code;
    }
  }
  uint8_t first = g_sequence[0];
  if (is_extended_prefix(first)) {
    // The scan code belongs to the key: neither is handed out as a character.
    g_replay_index = g_sequence_count > 2 ? 2 : 0;
    if (g_replay_index == 0) reset_key_translation();
    return 0;
  }
  g_replay_index = 1;
  return byte_key(first);
}

// The bytes typed so far are a key of their own that also begins a longer
// one (a lone ESC as the escape key, ahead of ESC [ A): nothing more typed
// within the short wait of a key's sequence makes it that key.
static int16_t whole_key_left_alone() {
  int16_t exact = exact_code(g_sequence_count);
  if (exact == 0 || key_arrives_within(platform::kEscapeTimeoutMs)) return 0;
  reset_key_translation();
  return exact;
}

int16_t read_key_sequence(int16_t first_byte) {
  g_replay_index = 0;
  g_sequence[0] = static_cast<uint8_t>(first_byte);
  g_sequence_count = 1;
  for (;;) {
    if (g_sequence_count >= kSequenceBufferSize - 1) return fail_sequence();
    if (int16_t alone = whole_key_left_alone()) return alone;
    g_sequence[g_sequence_count++] = static_cast<uint8_t>(get_key(0));
    bool any = false;
    for (const StationKey& key : kStationKeyTable) any = any || continues(key, g_sequence, g_sequence_count);
    if (!any) return fail_sequence();
    int16_t exact = exact_code(g_sequence_count);
    if (exact != 0) {
      reset_key_translation();
      return exact;
    }
  }
}

int16_t read_translated_key() {
  if (g_replay_index > 0) {
    uint8_t b = g_sequence[g_replay_index];
    if (b != 0 && g_replay_index < g_sequence_count) {
      ++g_replay_index;
      return byte_key(b);
    }
    // A zero byte ends the replay; the key 0 is not handed out.
    reset_key_translation();
  }
  int16_t key = get_key(0);
  auto byte = static_cast<uint8_t>(key);
  for (const StationKey& k : kStationKeyTable) {
    int n = slot_length(k);
    if (n == 0 || !same_first_byte(byte, slot_bytes(k)[0])) continue;
    if (n == 1) return k.code;
    return read_key_sequence(key);
  }
  if (is_extended_prefix(byte)) {
    get_key(0);  // the scan code of a key the station does not define
    return 0;
  }
  return key;
}

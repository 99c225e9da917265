#include "lib/console/message_window.h"

#include <cstring>
#include <string>

#include "lib/console/console_output.h"
#include "lib/console/keyboard.h"
#include "lib/console/screen.h"
#include "lib/console/text_window.h"
#include "lib/data/file_table.h"
#include "lib/run/hooks.h"
#include "lib/run/program.h"
#include "lib/run/settings.h"
#include "lib/system/system_tables.h"
#include "lib/text/byte_order.h"
#include "lib/text/format.h"
#include "lib/text/heap.h"
#include "lib/text/message_hold.h"

MessageCacheEntry g_message_cache[kMessageCacheSize];

namespace {

// The messages the cache holds: 62 (an entry that is not valid), which must
// show even when the message file cannot be opened.
constexpr int32_t kCachedNumbers[kMessageCacheSize] = {62};

constexpr int16_t kMessageAttributes = 2;
constexpr int kWindowLineSize = kMessageLineLength + 1;

const char* const kMissingExplanation[] = {
    "Unable To Display Error Description",
    "Error messages will not display if the UTMESSAG.DAT file is",
    "not available (file is missing or located in the wrong",
    "directory) or if it cannot be opened because the number of",
    "files that may be opened at one time is at the limit. In the",
    "latter case only, error messages may be printed in Utilities",
    "Program 5, Specify File Sizes.",
};
constexpr int kExplanationLines = 7;

// Set while a message is being looked up and shown: a failure that a file
// routine reports on the way (its own show_message) shows nothing, instead
// of looking the message file up again and again.
bool g_showing_now = false;

std::string message_file_path() { return std::string(shared_directory()) + "UTMESSAG.DAT"; }

char shown_kind(char kind) { return kind >= ' ' && kind < 127 ? kind : ' '; }

// The highest record in use of the open message file, -1 when the header
// does not read.
int32_t highest_message(int16_t slot) {
  uint8_t header[16];
  if (read_record(header, 0, sizeof header, slot) != kOk) return -1;
  return static_cast<int32_t>(get_be32(header + 12));
}

bool read_message(int32_t number, int16_t slot, MessageRecord* record) {
  if (number < 1 || number > highest_message(slot)) return false;
  uint8_t bytes[kMessageRecordLength];
  if (read_record(bytes, number, kMessageRecordLength, slot) != kOk) return false;
  unpack_message_record(bytes, record);
  return true;
}

const MessageCacheEntry* find_cached_message(int16_t number) {
  if (!g_system.message_cache_loaded) return nullptr;
  for (const MessageCacheEntry& e : g_message_cache)
    if (e.number != 0 && e.number == number) return &e;
  return nullptr;
}

// The kind of a message, looked up without showing it.
char message_kind(int16_t number) {
  if (const MessageCacheEntry* cached = find_cached_message(number)) return cached->record.kind;
  int16_t slot;
  if (open_file(message_file_path().c_str(), 0, &slot) != kOk) return 0;
  MessageRecord record;
  char kind = read_message(number, slot, &record) ? record.kind : 0;
  (void)close_file(slot);
  return kind;
}

// Keys typed ahead are dropped, so that none of them closes the window
// before the user has seen it.
void ring_bell_and_discard_keys() {
  put_screen_char(7);
  flush_screen_output();
  while (get_key(-1) != 0) get_key(0);
  reset_key_translation();
}

// Row 23 holds at most 79 characters, so that the screen never scrolls.
void show_message_line(const char* line) {
  clear_screen_line(23);
  print_at(23, 0, kMessageAttributes, "\a%.79s", line);
}

void show_on_console(const char* line) {
  print_console("\n\a%s\nPress Press RTN To Continue:", line);
  get_key(0);
}

char* window_line(char* lines, int i) { return lines + kWindowLineSize * i; }

// The divider of a message window: the station's horizontal line character.
void fill_divider(char* line) {
  char c = static_cast<char>(g_station_record[kStationHorizontal]);
  std::memset(line, c != 0 ? c : '-', kMessageLineLength);
  line[kMessageLineLength] = 0;
}

void format_footer(char* line, MessageOrigin origin, int16_t number, char kind) {
  format_string(line, kWindowLineSize, "Message Number:%3d/%3d%c:   Program:%s%02d:    Version:%s:", origin,
                number, kind, g_program.module, g_program.number, g_program.version_text);
}

// Shows the lines in a window; false when no window could be shown.
bool show_window_lines(char* lines, int count) {
  ring_bell_and_discard_keys();
  bool shown = show_text_window(static_cast<int16_t>(count), kMessageAttributes, lines) == 0;
  free_memory(lines);
  return shown;
}

bool show_message_window(MessageOrigin origin, int16_t number, const MessageRecord& record, int16_t slot,
                         const char* text) {
  int n = record.line_count < 1 ? 1 : record.line_count;
  int32_t size = (n + 2) * kWindowLineSize;
  auto* lines = static_cast<char*>(allocate_memory(size));
  if (lines == nullptr) return false;
  std::memset(lines, 0, static_cast<std::size_t>(size));
  fill_message_text(record.text, text, window_line(lines, 0));
  // A chain longer than the line count is cut there; a shorter one leaves
  // blank lines.
  int32_t next = slot >= 0 ? record.next : 0;
  for (int i = 1; i < n && next > 0; ++i) {
    uint8_t bytes[kMessageRecordLength];
    if (read_record(bytes, next, kMessageRecordLength, slot) != kOk) break;
    MessageRecord line;
    unpack_message_record(bytes, &line);
    fill_message_text(line.text, text, window_line(lines, i));
    next = line.next;
  }
  fill_divider(window_line(lines, n));
  format_footer(window_line(lines, n + 1), origin, number, shown_kind(record.kind));
  return show_window_lines(lines, n + 2);
}

// Cleared however the display is left (a window's keys may hand over).
struct ShowingNow {
  ShowingNow() { g_showing_now = true; }
  ~ShowingNow() { g_showing_now = false; }
};

// Shows the message from the cache or the file; returns its kind.
char look_up_and_display(MessageOrigin origin, int16_t number, const char* text) {
  ShowingNow guard;
  if (const MessageCacheEntry* cached = find_cached_message(number)) {
    // Only the kind and the text of a cached message are used.
    MessageRecord work;
    work.kind = cached->record.kind;
    std::memcpy(work.text, cached->record.text, sizeof work.text);
    display_message_record(origin, number, work, -1, text);
    return work.kind;
  }
  int16_t slot;
  if (open_file(message_file_path().c_str(), 0, &slot) != kOk) {
    display_missing_message(origin, number);
    return 0;
  }
  MessageRecord record;
  char kind = 0;
  if (read_message(number, slot, &record)) {
    display_message_record(origin, number, record, slot, text);
    kind = record.kind;
  } else {
    display_missing_message(origin, number);
  }
  (void)close_file(slot);
  return kind;
}

}  // namespace




int16_t display_message(int16_t origin, int16_t number, const char* text) {
  if (number == 0 || g_showing_now) return number;
  if (hold_message(origin, number, text)) return number;
  if (g_system.message_showing) {
    // One failure shows one message; but a fatal one still leaves.
    if (message_kind(number) == 'F') leave_after_fatal_message();
    return number;
  }
  char kind = look_up_and_display(origin, number, text);
  if (kind == 'F') leave_after_fatal_message();
  return number;
}

void display_message_record(MessageOrigin origin, int16_t number, const MessageRecord& record, int16_t slot,
                            const char* text) {
  char filled[kWindowLineSize];
  fill_message_text(record.text, text, filled);
  char line[128];
  format_string(line, "%s%02d:%5s:%d/%d%c-%-58.58s", g_program.module, g_program.number, g_program.version_text,
                origin, number, shown_kind(record.kind), filled);
  if (!g_system.station_set_up) {
    show_on_console(line);
    return;
  }
  if (record.window != 'W' && !is_pop_up_window_open()) {
    show_message_line(line);
  } else if (!show_message_window(origin, number, record, slot, text)) {
    show_message_line(line);
  }
  g_system.message_showing = 1;
}

void display_missing_message(MessageOrigin origin, int16_t number) {
  char line[128];
  format_string(line, "%s%02d:%5s:%d/%dR-%-58.58s", g_program.module, g_program.number, g_program.version_text,
                origin, number, kMissingExplanation[0]);
  if (!g_system.station_set_up) {
    show_on_console(line);
    return;
  }
  constexpr int kLines = kExplanationLines + 2;
  auto* lines = static_cast<char*>(allocate_memory(kLines * kWindowLineSize));
  bool shown = false;
  if (lines != nullptr) {
    for (int i = 0; i < kExplanationLines; ++i)
      format_string(window_line(lines, i), kWindowLineSize, "%-60.60s", kMissingExplanation[i]);
    fill_divider(window_line(lines, kExplanationLines));
    format_footer(window_line(lines, kExplanationLines + 1), origin, number, 'R');
    shown = show_window_lines(lines, kLines);
  }
  if (!shown) show_message_line(line);
  g_system.message_showing = 1;
}

void leave_after_fatal_message() {
  chain_to_program(std::strcmp(g_program.module, "VORN") == 0 ? "MAINMENU" : "P00");
}

void load_message_cache() {
  int16_t slot;
  bool open = open_file(message_file_path().c_str(), 0, &slot) == kOk;
  for (int i = 0; i < kMessageCacheSize; ++i) {
    MessageCacheEntry& e = g_message_cache[i];
    e = MessageCacheEntry{};
    // An entry whose record cannot be read stays empty: its message is then
    // looked up in the file like any other.
    if (kCachedNumbers[i] != 0 && open && read_message(kCachedNumbers[i], slot, &e.record))
      e.number = kCachedNumbers[i];
  }
  if (open) (void)close_file(slot);
  g_system.message_cache_loaded = 1;
}

void show_final_line(const char* line) {
  if (g_system.station_set_up) {
    clear_screen_line(23);
    print_at(23, 0, 1, "%s", line);
  } else {
    print_console("\n%s\n", line);
  }
}

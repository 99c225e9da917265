#include "suite/mainmenu/terminal_defaults.h"

#include <cstring>

namespace {

// Normal, highlight, then the sequences added for attribute bits 1 to 5:
// messages (2) reverse, the heading (4) cyan, the field being edited (8)
// underlined, windows (16) on blue, a chosen list line (32) reverse.
const char* const kTerminalAttributes[7] = {"\x1b[0m", "\x1b[0;1m", "\x1b[7m", "\x1b[36m",
                                            "\x1b[4m", "\x1b[44m",  "\x1b[7m"};

// The attribute bytes of the video writers, in the same order: colour, and
// monochrome (which has no colours).
const char kColourAttributes[7] = {0x07, 0x0F, 0x4F, 0x0B, 0x70, 0x1F, 0x30};
const char kMonochromeAttributes[7] = {0x07, 0x0F, 0x70, 0x0F, 0x01, 0x70, 0x70};

// Up, down, left, right, F1-F9, delete, rub-out, escape: ESC alone, taken as
// the escape key when nothing follows it within the key decoder's short wait
// (every other key's sequence begins with ESC too).
const char* const kKeys[16] = {"\x1b[A",   "\x1b[B",   "\x1b[D",   "\x1b[C",   "\x1bOP",   "\x1bOQ",
                               "\x1bOR",   "\x1bOS",   "\x1b[15~", "\x1b[17~", "\x1b[18~", "\x1b[19~",
                               "\x1b[20~", "\x1b[3~",  "\x7f",     "\x1b"};

void set(char* slot, const char* text) {
  std::memset(slot, 0, sizeof(SlotText));
  std::strncpy(slot, text, kStringSlot - 1);
}

}  // namespace

bool has_terminal_sequences(const StationRecord& station) {
  return station.clear_screen[0] != 0 && station.cursor_prefix[0] != 0;
}

void apply_terminal_defaults(StationRecord* s) {
  set(s->clear_screen, "\x1b[H\x1b[2J");
  for (int i = 0; i < 7; ++i) set(s->attributes[i], kTerminalAttributes[i]);
  for (int i = 0; i < 16; ++i) set(s->keys[i], kKeys[i]);
  s->fill = '.';
  // Code-page 437 line characters; the platform shows them as their Unicode forms.
  s->vertical = 0xB3;
  s->horizontal = 0xC4;
  s->corners[0] = 0xDA;
  s->corners[1] = 0xBF;
  s->corners[2] = 0xD9;
  s->corners[3] = 0xC0;
  set(s->cursor_prefix, "\x1b[");
  set(s->cursor_middle, ";");
  set(s->cursor_suffix, "H");
  s->row_offset = 1;
  s->column_offset = 1;
  s->row_first = 'Y';
  s->encoding = 2;
}

void apply_writer_attributes(StationRecord* s) {
  bool video = s->writer != 0;
  bool holds_sequences = s->attributes[0][0] == '\x1b';
  bool holds_bytes = s->attributes[0][0] != 0 && !holds_sequences;
  if ((video && holds_bytes) || (!video && holds_sequences)) return;
  for (int i = 0; i < 7; ++i) {
    if (video) {
      char byte[2] = {s->writer == 1 ? kMonochromeAttributes[i] : kColourAttributes[i], 0};
      set(s->attributes[i], byte);
    } else {
      set(s->attributes[i], kTerminalAttributes[i]);
    }
  }
}

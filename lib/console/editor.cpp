/*
 * Runs one input field on the console: it edits a working copy of the caller's text key by key and
 * writes it back only on the ways out that store it. edit_text_field fills a Field, draws it and
 * loops over translated keys; the helpers change text and cursor and redraw, while accept and
 * leave settle what is stored, what stays on the screen and which result goes back. At the first
 * position Ctrl-C opens the calculator, whose result replaces the text, and Ctrl-Z the exit
 * prompt. Insert mode and the calculator flag are globals, not part of a Field.
 */
#include "lib/console/editor.h"

#include <cstring>
#include <string>

#include "lib/console/calculator.h"
#include "lib/console/console_output.h"
#include "lib/console/screen.h"
#include "lib/run/hooks.h"
#include "lib/run/program.h"
#include "lib/run/settings.h"
#include "lib/system/system_tables.h"

bool g_calculator_active = false;

// 0 change mode ("Chg"), 1 insert mode ("Ins"); change mode at every field.
static bool g_insert_mode = false;

namespace {

void ring_bell() {
  put_screen_char(7);
  flush_screen_output();
}

// Function keys arrive as values outside this range, F1 as -1, and so reach the key switch instead
// of the text.
bool is_printable(int16_t key) { return key >= 32 && key <= 126; }

bool is_field_jump(const std::string& text) { return !text.empty() && (text[0] == ';' || text[0] == '@'); }

// One field being edited.
struct Field {
  int16_t row;
  int16_t col;
  int16_t attributes;
  int16_t width;
  bool cut_at_cursor;   // the row was given negative
  bool lookup;
  char* buffer;
  bool starts_empty;    // a negative length: the old text is neither shown nor edited
  std::string start;    // the text the field started with
  // Never longer than width: buffer_text cuts the old text, and typing and the calculator's result
  // are limited to it. store depends on this.
  std::string text;     // the text as edited
  int16_t cursor = 0;   // 0 .. text length

  std::string buffer_text() const { return std::string(buffer, strnlen(buffer, static_cast<std::size_t>(width))); }
};

void show_mode(const Field&) {
  const char* mode = g_insert_mode ? "Ins" : "Chg";
  if (g_console.current_window > 0) {
    const WindowDescriptor& w = g_windows[g_console.current_window];
    print_at(w.last_row, static_cast<int16_t>(w.last_col - 7), 4, "%s", mode);
  } else {
    print_at(21, 72, 4, "%s", mode);
  }
}

// The text in the field's attributes and the edit mark, the empty rest as
// the station's fill character.
void show_text(const Field& f) {
  print_at(f.row, f.col, static_cast<int16_t>(f.attributes | 8), "%s", f.text);
  // "AB" in a field of six leaves four fill characters, starting two columns in; a full field
  // draws none.
  auto rest = static_cast<int16_t>(f.width - static_cast<int16_t>(f.text.size()));
  if (rest > 0) {
    char fill = static_cast<char>(g_station_record[kStationFill]);
    print_at(f.row, static_cast<int16_t>(f.col + f.text.size()), 8, "%*r", rest, fill);
  }
}

void place_cursor(const Field& f) {
  // After the last character of a full field the cursor equals width, one past the field, so it is
  // shown on the last cell: 3 in a field of three is drawn at col + 2.
  int16_t at = f.cursor < f.width ? f.cursor : static_cast<int16_t>(f.width - 1);
  set_cursor_position(f.row, static_cast<int16_t>(f.col + at));
}

// Writes up to width + 1 bytes with the terminator, which is why the caller's buffer must be one
// longer than the field.
void store(Field& f) {
  std::memcpy(f.buffer, f.text.c_str(), f.text.size() + 1);
}

// Leaves the field: the message on row 23 goes (the next input clears it),
// and the field shows its text in the caller's attributes.
[[nodiscard]] int16_t leave(Field& f, int16_t result, bool stored) {
  if (stored) store(f);
  // Row 23 means the whole screen's row only while no window is current; inside a window the
  // message and its flag are left alone.
  if (g_system.message_showing && g_console.current_window == 0) {
    clear_screen_line(23);
    g_system.message_showing = 0;
  }
  if (f.lookup) {
    char horizontal = static_cast<char>(g_station_record[kStationHorizontal]);
    print_at(21, 17, 4, "%*r", 10, horizontal);
  }
  // Without storing, the field goes back to what the buffer holds, so dropped edits vanish from
  // the screen too. A field that started empty shows blanks instead, although its buffer still has
  // the old text.
  std::string shown = stored ? f.text : f.starts_empty ? std::string() : f.buffer_text();
  print_at(f.row, f.col, f.attributes, "%-*.*s", f.width, f.width, shown);
  return result;
}

// Change mode overwrites, or appends when the cursor is at the end; insert mode shifts the rest
// right and needs a free place. With "ABC" in a field of three, insert mode refuses anywhere,
// change mode only behind the C. A refused key rings the bell and changes nothing.
void type_character(Field& f, int16_t key) {
  char c = static_cast<char>(key);
  if ((f.attributes & kUpperCase) && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  auto length = static_cast<int16_t>(f.text.size());
  if (!g_insert_mode && f.cursor < f.width) {
    if (f.cursor < length)
      f.text[static_cast<std::size_t>(f.cursor)] = c;
    else
      f.text += c;
    ++f.cursor;
  } else if (g_insert_mode && length < f.width) {
    f.text.insert(static_cast<std::size_t>(f.cursor), 1, c);
    ++f.cursor;
  } else {
    ring_bell();
    return;
  }
  show_text(f);
}

void rub_out(Field& f) {
  if (f.cursor == 0) return;
  f.text.erase(static_cast<std::size_t>(f.cursor - 1), 1);
  --f.cursor;
  show_text(f);
}

void delete_at_cursor(Field& f) {
  if (f.cursor >= static_cast<int16_t>(f.text.size())) return;
  f.text.erase(static_cast<std::size_t>(f.cursor), 1);
  show_text(f);
}

bool is_blank(const char* text) {
  for (const char* c = text; *c; ++c)
    if (*c != ' ') return false;
  return true;
}

// The result is capped at 127 characters to leave room for the terminator. A blank or empty
// result, as after quitting, keeps the text. Otherwise the cursor goes to the end, so that RTN in
// change mode accepts the whole number.
void open_calculator(Field& f) {
  char result[128] = {};
  g_calculator_active = true;
  run_calculator(result, f.width < 127 ? f.width : 127);
  g_calculator_active = false;
  if (!is_blank(result)) {
    f.text.assign(result, strnlen(result, static_cast<std::size_t>(f.width)));
    f.cursor = static_cast<int16_t>(f.text.size());
  }
  show_mode(f);
  show_text(f);
}

// RTN and down: the text accepted. RTN first ends the text at the cursor in
// change mode (not at the first position), always for a negative row, and
// for a field jump (';' or '@').
[[nodiscard]] int16_t accept(Field& f, bool return_key) {
  if (return_key) {
    if ((!g_insert_mode && f.cursor != 0) || f.cut_at_cursor || is_field_jump(f.text))
      f.text.resize(static_cast<std::size_t>(f.cursor));
  }
  // Compared after the cut, so RTN that shortens "ABCDE" to "AB" counts as a change and is stored.
  // With nothing changed, RTN still reports acceptance while down reports -45.
  if (f.text == f.buffer_text()) return leave(f, return_key ? kFieldAccepted : kFieldUnchanged, false);
  return leave(f, kFieldAccepted, true);
}

}  // namespace

int16_t edit_text_field(int16_t row, int16_t col, int16_t attributes, int16_t length, char* text) {
  Field f;
  f.cut_at_cursor = row < 0;
  f.row = row < 0 ? static_cast<int16_t>(-row) : row;
  f.lookup = col >= 80;
  f.col = f.lookup ? static_cast<int16_t>(col - 80) : col;
  f.attributes = attributes;
  // Here nothing is drawn, the edit mode stays as it was and text is not touched.
  if (length == 0) {
    set_cursor_position(f.row, f.col);
    return read_translated_key();
  }
  f.width = length < 0 ? static_cast<int16_t>(-length) : length;
  f.buffer = text;
  f.starts_empty = length < 0;
  if (!f.starts_empty) f.start = f.buffer_text();
  f.text = f.start;
  g_insert_mode = false;
  show_mode(f);
  if (f.lookup) print_at(21, 17, 4, "F6=Look-Up");
  show_text(f);
  for (;;) {
    place_cursor(f);
    int16_t key = read_translated_key();
    if (is_printable(key)) {
      type_character(f, key);
      continue;
    }
    switch (key) {
      case kKeyLeft:
        if (f.cursor > 0) --f.cursor;
        break;
      case kKeyRight:
        if (f.cursor < static_cast<int16_t>(f.text.size()) && f.cursor < f.width) ++f.cursor;
        break;
      case kKeyRubOut: rub_out(f); break;
      case kKeyDelete: delete_at_cursor(f); break;
      case kKeyF7:
        f.text.resize(static_cast<std::size_t>(f.cursor));
        show_text(f);
        break;
      case kKeyF8:
        f.text = f.start;
        f.cursor = 0;
        show_text(f);
        break;
      case kKeyF9:
        g_insert_mode = !g_insert_mode;
        show_mode(f);
        break;
      case kKeyCtrlC:
        if (f.cursor == 0 && !g_calculator_active) open_calculator(f);
        break;
      case kKeyCtrlZ:
        if (f.cursor == 0) ask_abort_exit(1);
        break;
      case kKeyTab:
        if (f.cursor == 0) return leave(f, kFieldBackedOut, false);
        break;
      case kKeyUp: return leave(f, kFieldBackedOut, !is_field_jump(f.text));
      case kKeyReturn: return accept(f, true);
      case kKeyDown: return accept(f, false);
      case kKeyF1: return leave(f, kKeyF1, f.lookup);
      case kKeyF6:
        if (f.lookup) return leave(f, kKeyF6, true);
        break;
      default: break;
    }
  }
}

int16_t ask_abort_exit(int16_t flag) {
  int16_t window = g_console.current_window;
  // The prompt belongs to the whole screen, so the window is set aside; only the abort answer puts
  // it back, as the others leave the program.
  g_console.current_window = 0;
  set_display_attributes(kNormal);
  char fill = static_cast<char>(g_station_record[kStationFill]);
  for (;;) {
    // The backspace puts the cursor back on the fill character, where the answer is expected.
    if (flag)
      print_at(clear_screen_line(23), 0, 0, "Abort exit, Quit, Product menu, Module menu:%c\b", fill);
    else
      print_console("\nAbort exit, Quit, Product menu, Module menu:%c\b", fill);
    int16_t key = get_key(0);
    if (flag)
      clear_screen_line(23);
    else
      print_console("\r%70r\r", ' ');
    switch (key) {
      case 'A': case 'a':
        g_console.current_window = window;
        return 0;
      // This case and the two menu cases have no break, so they rely on exit_program and
      // chain_to_program not returning.
      case 'Q': case 'q':
        show_screen_heading(-1);
        exit_program(0);
      case 'P': case 'p': chain_to_program("MAINMENU");
      case 'M': case 'm': chain_to_program(std::strcmp(g_program.module, "VORN") == 0 ? "MAINMENU" : "P00");
      default:
        ring_bell();
        break;
    }
  }
}

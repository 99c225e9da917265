#include "lib/console/screen.h"

#include <cstring>
#include <string>

#include "platform/terminal.h"

ConsoleState g_console;

static std::string g_pending;

int16_t put_screen_char(int16_t ch) {
  g_pending += static_cast<char>(ch);
  if (g_pending.size() >= 80) flush_screen_output();
  return 0;
}

int16_t flush_screen_output() {
  if (!g_pending.empty()) platform::write_terminal(g_pending.data(), g_pending.size());
  g_pending.clear();
  return 0;
}

int16_t set_cursor_position(int16_t row, int16_t col) {
  char seq[32];
  int n = std::snprintf(seq, sizeof seq, "\x1b[%d;%dH", row + 1, col + 1);
  g_pending.append(seq, static_cast<std::size_t>(n));
  return 0;
}

int16_t set_display_attributes(int16_t bits) {
  g_pending += (bits & 0x3F) ? "\x1b[1m" : "\x1b[0m";
  return 0;
}

int16_t use_display_attributes(int16_t bits) { return set_display_attributes(bits); }

static void screen_sink(int16_t ch) { put_screen_char(ch); }

int16_t print_at_args(int16_t row, int16_t col, int16_t attributes, const char* format, FormatArgs args) {
  set_cursor_position(row, col);
  use_display_attributes(attributes);
  format_with_callback(screen_sink, format, args);
  flush_screen_output();
  return 0;
}

int16_t clear_screen_line(int16_t row) {
  print_at(row, 0, 0, "%*r", row == 23 ? 79 : 80, ' ');
  return row;
}

int16_t open_window(int16_t, int16_t, int16_t, int16_t, int16_t) { return -1; }
int16_t close_window() { return -1; }

int16_t show_screen_heading(int16_t mode) {
  if (mode == 0 || mode == -1) g_pending += "\x1b[H\x1b[2J";
  flush_screen_output();
  return 0;
}

static int g_pushed_key = -1;

int16_t get_key(int16_t mode) {
  flush_screen_output();
  if (mode < 0) {
    if (g_pushed_key < 0) {
      int b = platform::read_terminal_byte(0);
      if (b < 0) return 0;
      g_pushed_key = b;
    }
    return static_cast<int16_t>(static_cast<signed char>(g_pushed_key));
  }
  int b = g_pushed_key;
  g_pushed_key = -1;
  if (b < 0) b = platform::read_terminal_byte(-1);
  if (b == -2) b = 26;
  return static_cast<int16_t>(static_cast<signed char>(b));
}

int16_t probe_mono_memory() { return 1; }
int16_t probe_color_memory() { return 1; }
void select_cell_writer(uint8_t) {}

void reset_window_stack() {}

void acquire_terminal() { platform::enter_raw_mode(); }

void release_terminal() {
  flush_screen_output();
  platform::write_terminal("\x1b[0m\x1b[?25h", 10);
  platform::restore_terminal();
}

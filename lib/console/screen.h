// Console output: the 80x24 screen, its cells, windows and the keyboard.
#pragma once

#include <cstdint>

#include "lib/console/format.h"

constexpr int kScreenRows = 24;
constexpr int kScreenColumns = 80;

struct ConsoleState {
  char text_buffer[256] = {};  // the shared work text of console, form and print routines
};

extern ConsoleState g_console;

int16_t put_screen_char(int16_t ch);
int16_t flush_screen_output();
int16_t set_cursor_position(int16_t row, int16_t col);
int16_t set_display_attributes(int16_t bits);
int16_t use_display_attributes(int16_t bits);

// print_at (row, col, attributes, format, ...): the format may be the text
// itself; data is shown through "%s", never as a format.
int16_t print_at_args(int16_t row, int16_t col, int16_t attributes, const char* format, FormatArgs args);

template <typename... A>
int16_t print_at(int16_t row, int16_t col, int16_t attributes, const char* format, const A&... args) {
  auto list = make_format_args(args...);
  return print_at_args(row, col, attributes, format, list);
}

// Blanks a row; returns the row.
int16_t clear_screen_line(int16_t row);

int16_t open_window(int16_t top, int16_t left, int16_t rows, int16_t cols, int16_t attributes);
int16_t close_window();
int16_t show_screen_heading(int16_t mode);

// Reads one key: mode < 0 peeks (0 when none), 0 waits, > 0 waits and echoes.
int16_t get_key(int16_t mode);

// The video-memory probes (1 when the adapter answers) and the choice of the
// cell writer: 0 terminal, 1 monochrome, 2 colour, 3 BIOS. Choosing a video
// writer takes the attribute table from the station record.
int16_t probe_mono_memory();
int16_t probe_color_memory();
void select_cell_writer(uint8_t writer);

// Frees the pop-up windows and makes window 0 current (the heap reset and
// the hand-over both forget the window stack).
void reset_window_stack();

// Takes the terminal for the system (raw mode) and gives it back as it was
// (flushed, attributes reset, cursor shown, settings restored).
void acquire_terminal();
void release_terminal();

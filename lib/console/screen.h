// Console output: the 80x24 screen, its cells, windows and the keyboard.
//
// A station drives its screen in one of four ways, the cell writer: 0 a
// character terminal reached through the console stream and the station's
// own control sequences; 1 monochrome and 2 colour video memory written
// directly; 3 the BIOS video services. On this platform the video writers
// store into the emulated video memory, which is shown on the terminal at
// every flush and before every wait for a key.
//
// Besides the screen itself, every character written is recorded (character
// and attribute bits) in the cells of the current window, so that a closed
// pop-up window can be repainted from what lies under it.
#pragma once

#include <cstdint>

#include "lib/text/format.h"

constexpr int kScreenRows = 24;
constexpr int kScreenColumns = 80;

// Cell writers.
constexpr uint8_t kTerminalWriter = 0;
constexpr uint8_t kMonoWriter = 1;
constexpr uint8_t kColorWriter = 2;
constexpr uint8_t kBiosWriter = 3;

// Display attribute bits: 0 normal, bit 0 highlight, bits 1-5 the further
// attributes of the station's table. 0x40 asks the line editor for upper case.
constexpr int16_t kNormal = 0;
constexpr int16_t kHighlight = 1;
constexpr int16_t kUpperCase = 0x40;

constexpr int kWindowCount = 10;   // window 0 the whole screen, 1-9 pop-ups
constexpr int kTerminalBufferSize = 80;

using PutCellRoutine = int16_t (*)(int16_t row, int16_t col, uint16_t cell);

struct ConsoleState {
  uint8_t cell_writer = kTerminalWriter;
  // 1 once the station configuration has been read; 0 while a report is
  // shown on the screen as scrolling text. While 0, output takes the
  // terminal path even on a video station.
  int16_t full_screen = 0;
  int16_t cursor_col = 0;        // the hardware cursor of the direct writers,
  int16_t cursor_row = 0;        // absolute screen coordinates
  uint16_t attribute_word = 0x0700;  // attribute << 8, OR-ed into each character
  uint8_t attribute_table[7] = {0x07, 0x0F, 0x07, 0x07, 0x07, 0x07, 0x07};
  PutCellRoutine put_cell = nullptr;
  // Characters are recorded into the current window's cells only while this
  // is positive; routines sending control sequences lower it around them.
  int16_t recording = 1;
  int16_t current_window = 0;
  uint8_t attribute_bits = 0;    // the last bits set, & 0x3F
  char terminal_buffer[kTerminalBufferSize] = {};
  int16_t terminal_count = 0;
  uint8_t pushed_key = 0;        // 0 none, 0xFF a pending key 0, else the key
  char text_buffer[256] = {};    // the shared work text of console, form and print routines
  uint16_t screen_cells[kScreenRows * kScreenColumns] = {};  // window 0's cells
};

// One window: entry 0 the whole screen, 1-9 pop-ups that nest.
struct WindowDescriptor {
  int16_t cursor_row = 0;    // the window's own cursor, relative to its corner
  int16_t cursor_col = 0;
  int16_t top = 0;
  int16_t left = 0;
  int16_t last_row = 0;      // rows below the top row (top + last row <= 23)
  int16_t last_col = 0;      // columns right of the left one (left + last col <= 79)
  int32_t buffer_size = 0;   // bytes
  // Row by row; each word holds the character in the high byte and the
  // attribute bits in the low byte; a word below 0x2000 repaints as a blank.
  uint16_t* cells = nullptr;
};

extern ConsoleState g_console;
extern WindowDescriptor g_windows[kWindowCount];

int16_t put_screen_char(int16_t ch);
int16_t flush_screen_output();
int16_t set_cursor_position(int16_t row, int16_t col);
int16_t put_cursor_coordinate(int16_t value);
int16_t set_display_attributes(int16_t bits);
int16_t use_display_attributes(int16_t bits);

// print_at (row, col, attributes, format, ...): data is shown through "%s",
// never as a format.
int16_t print_at_args(int16_t row, int16_t col, int16_t attributes, const char* format, FormatArgs args);

template <typename... A>
int16_t print_at(int16_t row, int16_t col, int16_t attributes, const char* format, const A&... args) {
  auto list = make_format_args(args...);
  return print_at_args(row, col, attributes, format, list);
}

// Blanks a row; returns the row.
int16_t clear_screen_line(int16_t row);

// Repaints a rectangle of the current window from its own cells in one
// attribute; -1 when the window has no cells.
int16_t redraw_window_area(int16_t row1, int16_t col1, int16_t row2, int16_t col2, int16_t attributes);

// rows and cols are the last row and last column (the window spans rows + 1
// rows). Returns 0, or -1 when nine pop-up windows are open already.
int16_t open_window(int16_t top, int16_t left, int16_t rows, int16_t cols, int16_t attributes);
// Returns 0, or -1 when no pop-up window is open.
int16_t close_window();

// 0 clear the screen and draw the heading; -1 clear only; -2 the heading
// only; n > 0 blank the area of screen form n.
int16_t show_screen_heading(int16_t mode);

// The area of a screen form, for show_screen_heading (n). The screen-format
// code names the routine that finds it (false: no such form loaded).
struct FormArea {
  int16_t top = 0;
  int16_t left = 0;
  int16_t bottom = 0;
  int16_t right = 0;
};
using FormAreaFinder = bool (*)(int16_t form, FormArea* area);
void set_form_area_finder(FormAreaFinder finder);

// Reads one key: mode < 0 peeks (0 when none), 0 waits, > 0 waits and
// echoes. Codes 0x80-0xFF come back negative; an extended key comes as 0
// and then its scan code.
int16_t get_key(int16_t mode);

// Whether a key is typed within timeout_ms (it is kept for the next
// get_key): how a key that also begins a longer sequence is told apart.
bool key_arrives_within(int timeout_ms);

// The cell writers (cell = attribute << 8 | character) and the BIOS video
// routines, on the emulated adapter.
int16_t put_cell_mono(int16_t row, int16_t col, uint16_t cell);
int16_t put_cell_color(int16_t row, int16_t col, uint16_t cell);
int16_t put_cell_bios(int16_t row, int16_t col, uint16_t cell);
int16_t set_video_cursor(int16_t row, int16_t col);
int16_t scroll_video_up(int16_t attribute);      // attribute in the low byte
int16_t clear_video_screen(uint16_t attribute);  // attribute in the high byte
int16_t ring_video_bell();

// The video-memory probes (1 when the adapter answers) and the choice of the
// cell writer: 0 terminal, 1 monochrome, 2 colour, 3 BIOS. Choosing the
// writer takes the attribute table from the station record and puts the
// cursor at 0,0.
int16_t probe_video_memory(uint16_t segment);
int16_t probe_mono_memory();
int16_t probe_color_memory();
void select_cell_writer(uint8_t writer);

// Forgets the pop-up windows and makes window 0 current: the heap reset
// and the hand-over both drop the windows' cells with the heap.
void reset_window_stack();

// Forgets the whole heap (reset_arena) and the pop-up windows whose cells it
// held.
void reset_memory();

// Takes the terminal for the system (raw mode) and gives it back as it was
// (flushed, attributes reset, cursor shown, settings restored).
void acquire_terminal();
void release_terminal();

// The screen as the station shows it now, 24 x 80 words of attribute << 8 |
// character: the video memory on a video station; on a terminal station the
// recorded cells of window 0 and the open pop-ups, with attribute bits.
void compose_screen_cells(uint16_t* cells);

// A station-record text of a 25-byte slot: it ends at its zero byte, or at
// the end of the slot when the file holds none. destination takes up to 25
// characters and a zero byte.
constexpr int kStationTextSize = 26;
void copy_station_text(int offset, char* destination);

// Pop-up windows: framed areas over the screen that nest, each keeping its
// own cells so that what lies under a closed window can be painted again.
#include <cstring>

#include "lib/console/screen.h"
#include "lib/system/system_tables.h"
#include "lib/text/heap.h"
#include "lib/text/message.h"

// The origin the out-of-memory report names for a window's cells.
static const int16_t kWindowMemoryOrigin = 30;

[[nodiscard]] static int16_t clip(int16_t value, int16_t low, int16_t high) {
  return value < low ? low : value > high ? high : value;
}

// `rows` and `cols` are the last row and column inside the window, not counts: a call with top 3
// and rows 5 covers screen rows 3 to 8. When the stack is full it answers -1 and changes nothing.
int16_t open_window(int16_t top, int16_t left, int16_t rows, int16_t cols, int16_t attributes) {
  if (g_console.current_window >= kWindowCount - 1) return -1;
  WindowDescriptor w;
  w.top = clip(top, 0, kScreenRows - 1);
  w.left = clip(left, 0, kScreenColumns - 1);
  w.last_row = clip(rows, 0, static_cast<int16_t>(kScreenRows - 1 - w.top));
  w.last_col = clip(cols, 0, static_cast<int16_t>(kScreenColumns - 1 - w.left));
  // Both edges count: a last row of 5 and a last column of 20 take 6 * 21 * 2 = 252 bytes.
  w.buffer_size = (w.last_row + 1) * (w.last_col + 1) * 2;
  w.cells = static_cast<uint16_t*>(allocate_memory(w.buffer_size));
  if (w.cells == nullptr) fail_out_of_memory(kWindowMemoryOrigin, w.buffer_size);
  // A zero word is painted as a blank, so cells that nothing has written yet still repaint
  // properly.
  std::memset(w.cells, 0, static_cast<std::size_t>(w.buffer_size));
  // The window must be current before its frame is drawn, because print_at counts from the current
  // window's corner.
  g_windows[++g_console.current_window] = w;

  char vertical = static_cast<char>(g_station_record[kStationVertical]);
  char horizontal = static_cast<char>(g_station_record[kStationHorizontal]);
  // The width between the two frame columns: a last column of 20 leaves 19.
  int16_t inside = static_cast<int16_t>(w.last_col - 1);
  print_at(0, 0, attributes, "%c%*r%c", static_cast<char>(g_station_record[kStationTopLeft]), inside,
           horizontal, static_cast<char>(g_station_record[kStationTopRight]));
  for (int16_t r = 1; r < w.last_row; ++r) print_at(r, 0, attributes, "%c%*r%c", vertical, inside, ' ', vertical);
  print_at(w.last_row, 0, attributes, "%c%*r%c", static_cast<char>(g_station_record[kStationBottomLeft]), inside,
           horizontal, static_cast<char>(g_station_record[kStationBottomRight]));
  return 0;
}

static bool covers(const WindowDescriptor& w, int r, int c) {
  return w.cells && r >= w.top && r <= w.top + w.last_row && c >= w.left && c <= w.left + w.last_col;
}

// The cell at a screen position from the highest window below `closing`
// that covers it, else from the screen's own cells.
static uint16_t cell_under(int closing, int r, int c) {
  // Goes down from the window just below the closing one, so the first match is the one that was
  // visible there.
  for (int k = closing - 1; k > 0; --k) {
    const WindowDescriptor& w = g_windows[k];
    if (covers(w, r, c)) return w.cells[(r - w.top) * (w.last_col + 1) + (c - w.left)];
  }
  return g_windows[0].cells ? g_windows[0].cells[r * kScreenColumns + c] : 0;
}

// The word has the character in its high byte and the attributes in its low byte: 0x4E04 is 'N' in
// attributes 4. Below 0x2000 the character would be a control code or nothing, so a blank is
// shown.
static void put_cell_word(uint16_t word) {
  use_display_attributes(static_cast<int16_t>(word & 0xFF));
  put_screen_char(word < 0x2000 ? ' ' : static_cast<int16_t>(word >> 8));
}

int16_t close_window() {
  int closing = g_console.current_window;
  if (closing == 0) return -1;
  WindowDescriptor& w = g_windows[closing];
  // The repaint uses screen positions, so window 0 is made current, and recording is lowered so
  // that the painted characters are not taken as new content. Both are set again after the loop.
  --g_console.recording;
  g_console.current_window = 0;
  set_display_attributes(kNormal);
  for (int r = w.top; r <= w.top + w.last_row; ++r) {
    set_cursor_position(static_cast<int16_t>(r), w.left);
    for (int c = w.left; c <= w.left + w.last_col; ++c) put_cell_word(cell_under(closing, r, c));
    flush_screen_output();
  }
  // Only after the loop, which still takes the area's bounds from this descriptor.
  free_memory(w.cells);
  w = WindowDescriptor{};
  ++g_console.recording;
  g_console.current_window = static_cast<int16_t>(closing - 1);
  return 0;
}

// Positions count from the current window's corner and include both ends; a first row or column
// beyond the last paints nothing. The given attributes replace the stored ones, and a window
// without cells gives -1.
int16_t redraw_window_area(int16_t row1, int16_t col1, int16_t row2, int16_t col2, int16_t attributes) {
  const WindowDescriptor& w = g_windows[g_console.current_window];
  if (w.cells == nullptr) return -1;
  row1 = clip(row1, 0, w.last_row);
  row2 = clip(row2, 0, w.last_row);
  col1 = clip(col1, 0, w.last_col);
  col2 = clip(col2, 0, w.last_col);
  const uint16_t* cells = w.cells;
  int16_t width = static_cast<int16_t>(w.last_col + 1);
  for (int16_t r = row1; r <= row2; ++r) {
    set_cursor_position(r, col1);
    use_display_attributes(attributes);
    for (int16_t c = col1; c <= col2; ++c) {
      uint16_t word = cells[r * width + c];
      put_screen_char(word < 0x2000 ? ' ' : static_cast<int16_t>(word >> 8));
    }
    flush_screen_output();
  }
  return 0;
}

// Window 0 keeps its descriptor. A recording count of 1 is the resting value that close_window
// lowers and raises again.
void reset_window_stack() {
  for (int k = 1; k < kWindowCount; ++k) g_windows[k] = WindowDescriptor{};
  g_console.current_window = 0;
  g_console.recording = 1;
}

void reset_memory() {
  reset_arena();
  reset_window_stack();
}

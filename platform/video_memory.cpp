/*
 * Keeps two copies of the screen: cells_, which the writing methods change, and shown_, which only
 * render updates as it sends cells to the terminal. render compares the two and returns the bytes
 * for the differences, so any number of writes between two renders costs one update. The cursor
 * and the bell wait for render in the same way.
 */
#include "platform/video_memory.h"

#include <algorithm>

#include "platform/cp437.h"

namespace platform {

// The PC's colour order (blue, green, red bits) as ANSI colour numbers.
static const int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Each sequence starts with 0, so nothing of the previous attribute remains. On a colour adapter
// 0x1E has foreground 6, bright, on background 1 and gives "0;93;44"; 0x07 gives just "0".
std::string attribute_sgr(uint8_t attribute, VideoAdapter adapter) {
  int fg = attribute & 7;
  int bg = (attribute >> 4) & 7;
  bool bright = (attribute & 8) != 0;
  bool blink = (attribute & 0x80) != 0;
  std::string sgr = "\x1b[0";
  if (adapter == VideoAdapter::Monochrome) {
    // Only these exact pairs are special; other colours show as plain text. Brightness is added on
    // top, so 0x09 gives "0;4;1".
    if (fg == 0 && bg == 7) {
      sgr += ";7";
    } else if (fg == 1 && bg == 0) {
      sgr += ";4";
    } else if (fg == 0 && bg == 0) {
      sgr += ";8";
    }
    if (bright) sgr += ";1";
  } else {
    if (bright)
      sgr += ";" + std::to_string(90 + kAnsiColour[fg]);
    else if (fg != 7)
      sgr += ";" + std::to_string(30 + kAnsiColour[fg]);
    if (bg != 0) sgr += ";" + std::to_string(40 + kAnsiColour[bg]);
  }
  if (blink) sgr += ";5";
  sgr += "m";
  return sgr;
}

VideoMemory::VideoMemory() {
  std::fill(std::begin(cells_), std::end(cells_), kBlankCell);
  std::fill(std::begin(shown_), std::end(shown_), kBlankCell);
}

static bool on_screen(int row, int col) {
  return row >= 0 && row < kVideoRows && col >= 0 && col < kVideoColumns;
}

uint16_t VideoMemory::cell(int row, int col) const {
  return on_screen(row, col) ? cells_[row * kVideoColumns + col] : 0;
}

void VideoMemory::put_cell(int row, int col, uint16_t cell) {
  if (on_screen(row, col)) cells_[row * kVideoColumns + col] = cell;
}

// Stored as given, even off the screen; teletype and render bring it into range when they use it.
void VideoMemory::set_cursor(int row, int col) {
  cursor_row_ = row;
  cursor_col_ = col;
}

void VideoMemory::scroll_rows(int last_row, uint16_t fill) {
  // The ranges overlap, which std::copy allows because the target starts before the source. Rows
  // below last_row stay as they are.
  std::copy(cells_ + kVideoColumns, cells_ + (last_row + 1) * kVideoColumns, cells_);
  std::fill(cells_ + last_row * kVideoColumns, cells_ + (last_row + 1) * kVideoColumns, fill);
}

void VideoMemory::scroll_up(uint8_t attribute) { scroll_rows(23, static_cast<uint16_t>(attribute << 8 | ' ')); }

void VideoMemory::clear(uint8_t attribute) {
  std::fill(std::begin(cells_), std::end(cells_), static_cast<uint16_t>(attribute << 8 | ' '));
}

void VideoMemory::set_teletype_rows(int rows) { teletype_rows_ = std::clamp(rows, 1, kVideoRows); }

void VideoMemory::teletype(uint8_t ch) {
  int last = teletype_rows_ - 1;
  cursor_row_ = std::clamp(cursor_row_, 0, last);
  // Column 80 is let through on purpose: the next character then wraps before it is stored.
  cursor_col_ = std::clamp(cursor_col_, 0, kVideoColumns);
  switch (ch) {
    case 7: bell_pending_ = true; return;
    case 8: if (cursor_col_ > 0) --cursor_col_; return;
    case 13: cursor_col_ = 0; return;
    case 10: ++cursor_row_; break;
    default: {
      if (cursor_col_ >= kVideoColumns) {
        cursor_col_ = 0;
        ++cursor_row_;
        if (cursor_row_ > last) {
          scroll_rows(last, kBlankCell);
          cursor_row_ = last;
        }
      }
      uint16_t& c = cells_[cursor_row_ * kVideoColumns + cursor_col_];
      // Only the low byte changes: 'A' written over 0x1F20 gives 0x1F41.
      c = static_cast<uint16_t>((c & 0xFF00) | ch);
      if (++cursor_col_ < kVideoColumns) return;
      // The BIOS wraps at once after the last column.
      cursor_col_ = 0;
      ++cursor_row_;
      break;
    }
  }
  // Reached by a line feed or a wrap. With 25 rows, a character at row 24, column 79 moves the
  // cursor to row 25, so the screen scrolls and the cursor returns to row 24, column 0.
  if (cursor_row_ > last) {
    scroll_rows(last, kBlankCell);
    cursor_row_ = last;
  }
}

static void append_cursor_move(std::string& out, int row, int col) {
  out += "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
}

// rows and cols must be at least 1, or the cursor's clamp has an empty range.
std::string VideoMemory::render(int rows, int cols, bool full) {
  std::string out;
  if (bell_pending_) {
    out += '\a';
    bell_pending_ = false;
  }
  rows = std::min(rows, kVideoRows);
  cols = std::min(cols, kVideoColumns);
  // -1 matches no attribute byte, so the first changed cell sends its attribute.
  int attribute = -1;  // the terminal's attribute is not known here
  if (full || !shown_valid_) {
    // After the clear the terminal shows blanks in its default attribute,
    // which is how the normal attribute is shown.
    out += "\x1b[0m\x1b[H\x1b[2J";
    std::fill(std::begin(shown_), std::end(shown_), kBlankCell);
    shown_valid_ = true;
    shown_cursor_row_ = -1;
    attribute = 0x07;
  }
  int at_row = -1;
  int at_col = -1;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      int i = r * kVideoColumns + c;
      uint16_t cell = cells_[i];
      if (cell == shown_[i]) continue;
      // Neighbouring changes share one move: new cells at row 2, columns 5 and 6 need only "3;6H"
      // before the first, as the terminal advances by itself.
      if (r != at_row || c != at_col) append_cursor_move(out, r, c);
      int a = cell >> 8;
      if (a != attribute) {
        out += attribute_sgr(static_cast<uint8_t>(a), adapter_);
        attribute = a;
      }
      append_cp437_utf8(out, static_cast<uint8_t>(cell & 0xFF));
      shown_[i] = cell;
      at_row = r;
      at_col = c + 1;
      // After the last column the terminal's cursor is in no settled place.
      if (at_col >= cols) at_row = -1;
    }
  }
  int cursor_row = std::clamp(cursor_row_, 0, rows - 1);
  int cursor_col = std::clamp(cursor_col_, 0, cols - 1);
  // Nothing is sent when no cell, bell or cursor position changed; any output at all ends by
  // placing the cursor again.
  if (!out.empty() || cursor_row != shown_cursor_row_ || cursor_col != shown_cursor_col_) {
    if (attribute != -1 && attribute != 0x07) out += "\x1b[0m";
    append_cursor_move(out, cursor_row, cursor_col);
  }
  shown_cursor_row_ = cursor_row;
  shown_cursor_col_ = cursor_col;
  return out;
}

}  // namespace platform

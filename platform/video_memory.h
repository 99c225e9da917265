// The PC's text-mode video memory, emulated: 80 x 25 cells of attribute <<
// 8 | character, the hardware cursor, and the rendering of the cells onto a
// terminal. The monochrome, colour and BIOS writers of a video station store
// here; the terminal shows what render() sends, and only cells that changed
// are sent.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

constexpr int kVideoRows = 25;
constexpr int kVideoColumns = 80;
constexpr uint16_t kBlankCell = 0x0720;  // a blank in the normal attribute

enum class VideoAdapter : uint8_t { Monochrome, Colour };

// The SGR sequence showing an attribute byte: colour adapters map the PC's
// colour order onto the ANSI colours (bit 3 bright, bit 7 blink); monochrome
// adapters show underline (01), reverse (70), bold (bit 3), hidden (00).
// Light grey on black, the PC's normal attribute, is the terminal's default.
std::string attribute_sgr(uint8_t attribute, VideoAdapter adapter);

class VideoMemory {
 public:
  VideoMemory();

  void set_adapter(VideoAdapter adapter) { adapter_ = adapter; }
  VideoAdapter adapter() const { return adapter_; }

  // One cell; positions outside the screen are ignored (0 when read).
  uint16_t cell(int row, int col) const;
  void put_cell(int row, int col, uint16_t cell);
  // The whole memory, row by row (the probes exchange its first word).
  uint16_t* words() { return cells_; }
  const uint16_t* words() const { return cells_; }

  void set_cursor(int row, int col);
  int cursor_row() const { return cursor_row_; }
  int cursor_col() const { return cursor_col_; }

  // Video service 06h: rows 0-23 up one line, the new row 23 blank in the
  // attribute; and all 25 rows blank.
  void scroll_up(uint8_t attribute);
  void clear(uint8_t attribute);

  // Teletype output (video service 0Eh and DOS output on a video station):
  // CR, LF, BS and BEL act, other characters are written at the cursor in
  // the attribute already there; the cursor wraps after column 79 and the
  // screen scrolls when it passes the last row the terminal shows (row 24,
  // or 23 on a terminal of 24 rows).
  void teletype(uint8_t ch);
  void set_teletype_rows(int rows);

  // The bytes that bring the terminal from what it showed after the last
  // render to this memory, for a terminal of rows x cols; `full` repaints
  // every cell after clearing the terminal (the first render does so too).
  // Ends with the cursor at the hardware cursor.
  std::string render(int rows, int cols, bool full);

 private:
  void scroll_rows(int last_row, uint16_t fill);

  VideoAdapter adapter_ = VideoAdapter::Colour;
  uint16_t cells_[kVideoRows * kVideoColumns];
  uint16_t shown_[kVideoRows * kVideoColumns];
  bool shown_valid_ = false;
  int cursor_row_ = 0;
  int cursor_col_ = 0;
  int shown_cursor_row_ = -1;
  int shown_cursor_col_ = -1;
  int teletype_rows_ = kVideoRows;
  bool bell_pending_ = false;
};

}  // namespace platform

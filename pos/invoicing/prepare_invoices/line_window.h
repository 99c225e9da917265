// Prepare Invoices (QVPS04): the line window as data. Seven rows show lines
// of the invoice's item chain; per row the window keeps the record number of
// the line shown there (0 = an empty row), and a row 0 entry: the line
// before row 1, after which a line put on row 1 is inserted.
#pragma once

#include <cstdint>
#include <span>

namespace pos {

constexpr int kLineWindowRows = 7;

struct LineWindow {
  int32_t rows[kLineWindowRows + 1] = {};  // [0] the line before row 1
  int current = 1;                        // the row the next command is asked on
};

// The line a new line put on row k (1-7) is inserted after: the line shown
// on row k - 1, or the line before the window for row 1 (0 = the head).
int32_t insert_after_line(const LineWindow& window, int row);

// Rows k to 7 cleared (a line inserted on row k pushes the lines below it
// out of the window until it is redrawn).
void clear_rows_from(LineWindow* window, int row);

// The new line shown on the current row, then the next row; after row 7 the
// window starts over on row 1 with row 0 := the line of row 7.
void enter_line_on_row(LineWindow* window, int32_t line);

// The window filled from the chain's lines in order, starting with the line
// after `before` (0 = from the first line); rows past the chain cleared.
// chain: the item chain's record numbers (header 35 along line 44).
void fill_line_window(LineWindow* window, std::span<const int32_t> chain, int32_t before);

// The next page: row 0 := the line of row 7, the window filled after it.
// Without a line on row 7 the window stays.
void next_line_page(LineWindow* window, std::span<const int32_t> chain);

// The answer of form 39 (a row number, 'R' the next page, 'A' append).
enum class RowChoice : uint8_t { kRow, kNextPage, kAppend, kInvalid };
struct RowAnswer {
  RowChoice choice = RowChoice::kInvalid;
  int row = 0;
};

// The answer read: a row 1-7 that shows a line, 'R', or 'A' when appending
// is allowed; anything else (an empty row among them) is invalid (62).
RowAnswer read_row_answer(const LineWindow& window, const char* answer, bool append_allowed);

}  // namespace pos

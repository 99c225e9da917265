/*
 * Keeps a seven-row view of the item chain by record number, with row 0 holding the line before
 * the view. Filling, paging and entering lines all maintain row 0, which is what gives a line put
 * on row 1 its place in the chain.
 */
#include "pos/invoicing/prepare_invoices/line_window.h"

#include <cctype>

namespace pos {

int32_t insert_after_line(const LineWindow& window, int row) {
  if (row < 1 || row > kLineWindowRows) return 0;
  return window.rows[row - 1];
}

void clear_rows_from(LineWindow* window, int row) {
  // Row 0 is never cleared, even for a row below 1.
  for (int r = row < 1 ? 1 : row; r <= kLineWindowRows; ++r) window->rows[r] = 0;
}

void enter_line_on_row(LineWindow* window, int32_t line) {
  window->rows[window->current] = line;
  if (window->current < kLineWindowRows) {
    ++window->current;
    return;
  }
  // Copied before the clearing, which wipes row 7.
  window->rows[0] = window->rows[kLineWindowRows];
  clear_rows_from(window, 1);
  window->current = 1;
}

void fill_line_window(LineWindow* window, std::span<const int32_t> chain, int32_t before) {
  std::size_t i = 0;
  if (before != 0) {
    while (i < chain.size() && chain[i] != before) ++i;
    // A start line missing from the chain leaves i at the end, so rows 1 to 7 come out empty.
    i = i < chain.size() ? i + 1 : chain.size();
  }
  window->rows[0] = before;
  for (int r = 1; r <= kLineWindowRows; ++r) window->rows[r] = i < chain.size() ? chain[i++] : 0;
}

void next_line_page(LineWindow* window, std::span<const int32_t> chain) {
  const int32_t last = window->rows[kLineWindowRows];
  // A chain ending exactly on row 7 still pages, to an empty window.
  if (last == 0) return;
  fill_line_window(window, chain, last);
}

RowAnswer read_row_answer(const LineWindow& window, const char* answer, bool append_allowed) {
  RowAnswer result;
  while (*answer == ' ') ++answer;
  const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(*answer)));
  // "12" is refused; the order of the tests avoids reading past the end of an empty answer.
  const bool single = answer[0] != '\0' && (answer[1] == '\0' || answer[1] == ' ');
  if (!single) return result;
  if (c == 'R') {
    result.choice = RowChoice::kNextPage;
  } else if (c == 'A' && append_allowed) {
    result.choice = RowChoice::kAppend;
  } else if (c >= '1' && c <= '0' + kLineWindowRows && window.rows[c - '0'] != 0) {
    result.choice = RowChoice::kRow;
    result.row = c - '0';
  }
  return result;
}

}  // namespace pos

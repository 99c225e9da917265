// The line window's rows: inserting, paging, the row answer of form 39.
#include "pos/invoicing/prepare_invoices/line_window.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using pos::LineWindow;
using pos::RowChoice;

std::vector<int32_t> rows_of(const LineWindow& w) { return {std::begin(w.rows), std::end(w.rows)}; }

TEST(LineWindow, InsertAfterRowThreeClearsRowsBelow) {
  LineWindow w;
  const std::vector<int32_t> chain = {11, 12, 13, 14, 15, 16};
  pos::fill_line_window(&w, chain, 0);
  EXPECT_EQ(rows_of(w), (std::vector<int32_t>{0, 11, 12, 13, 14, 15, 16, 0}));
  EXPECT_EQ(pos::insert_after_line(w, 4), 13);  // a line put on row 4 goes after row 3's
  EXPECT_EQ(pos::insert_after_line(w, 1), 0);   // row 1 of the first page: at the head
  pos::clear_rows_from(&w, 4);
  EXPECT_EQ(rows_of(w), (std::vector<int32_t>{0, 11, 12, 13, 0, 0, 0, 0}));
}

TEST(LineWindow, EnteringPastRowSevenStartsOverOnRowOne) {
  LineWindow w;
  for (int32_t line = 1; line <= 7; ++line) pos::enter_line_on_row(&w, line);
  EXPECT_EQ(w.current, 1);
  EXPECT_EQ(rows_of(w), (std::vector<int32_t>{7, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(pos::insert_after_line(w, 1), 7);  // the eighth line goes after the seventh
  pos::enter_line_on_row(&w, 8);
  EXPECT_EQ(w.current, 2);
  EXPECT_EQ(w.rows[1], 8);
}

TEST(LineWindow, PagesAlongTheChain) {
  std::vector<int32_t> chain;
  for (int32_t line = 1; line <= 16; ++line) chain.push_back(line * 10);
  LineWindow w;
  pos::fill_line_window(&w, chain, 0);
  pos::next_line_page(&w, chain);
  EXPECT_EQ(rows_of(w), (std::vector<int32_t>{70, 80, 90, 100, 110, 120, 130, 140}));
  pos::next_line_page(&w, chain);
  EXPECT_EQ(rows_of(w), (std::vector<int32_t>{140, 150, 160, 0, 0, 0, 0, 0}));
  pos::next_line_page(&w, chain);  // no line on row 7: stays
  EXPECT_EQ(w.rows[1], 150);
  pos::fill_line_window(&w, chain, 999);  // a start line not in the chain: empty
  EXPECT_EQ(w.rows[1], 0);
}

TEST(ReadRowAnswer, RowsPagesAndAppend) {
  LineWindow w;
  const std::vector<int32_t> chain = {5, 6, 7};
  pos::fill_line_window(&w, chain, 0);
  struct Case {
    const char* answer;
    bool append;
    RowChoice choice;
    int row;
  };
  const Case cases[] = {
      {"1", false, RowChoice::kRow, 1},     {"3", true, RowChoice::kRow, 3},
      {"4", false, RowChoice::kInvalid, 0},  // an empty row
      {"0", false, RowChoice::kInvalid, 0}, {"8", false, RowChoice::kInvalid, 0},
      {"r", false, RowChoice::kNextPage, 0}, {"A", true, RowChoice::kAppend, 0},
      {"A", false, RowChoice::kInvalid, 0}, {"", true, RowChoice::kInvalid, 0},
      {"12", false, RowChoice::kInvalid, 0},
  };
  for (const Case& c : cases) {
    const pos::RowAnswer a = pos::read_row_answer(w, c.answer, c.append);
    EXPECT_EQ(a.choice, c.choice) << c.answer;
    EXPECT_EQ(a.row, c.row) << c.answer;
  }
}

}  // namespace

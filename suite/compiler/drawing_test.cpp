// What a drawing becomes: texts split at two blanks and at word ends, lines
// and runs of characters, the places of fields.
#include "suite/compiler/drawing.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The expected string names the texts first and the lines after them, each group in the order in
// which the compiler returned it, so a changed order fails a case as much as a changed item.
struct DrawingCase {
  const char* title;
  bool screen;
  std::vector<std::string> rows;  // from row 1 (layouts: line 1)
  std::string items;              // "T row,col 'text'" and "L row,col-row,col 'c'", one per line
};

// GoogleTest finds this by argument-dependent lookup and shows the title when a case fails;
// without it the struct would be printed as raw bytes.
void PrintTo(const DrawingCase& c, std::ostream* os) { *os << c.title; }

class Drawings : public testing::TestWithParam<DrawingCase> {};

TEST_P(Drawings, GiveTheirItems) {
  const DrawingCase& c = GetParam();
  qvdef::DrawingRules rules = c.screen ? qvdef::DrawingRules{0, 23, 0, 80, 25, true}
                                       : qvdef::DrawingRules{1, 9, 1, 132, 24, false};
  qvdef::Drawing drawing;
  // Row numbers start at 1 for both kinds, because a layout's first row is 1; on screens row 0
  // therefore stays empty.
  for (std::size_t i = 0; i < c.rows.size(); ++i) drawing.rows[static_cast<int>(i) + 1] = c.rows[i];
  std::vector<qvdef::TextItem> texts;
  std::vector<qvdef::LineItem> lines;
  qvdef::Diagnostics d;
  ASSERT_TRUE(qvdef::items_from_drawing(drawing, {}, {}, rules, &texts, &lines, d)) << d.first_error();
  std::string got;
  for (const auto& t : texts) got += "T " + std::to_string(t.row) + "," + std::to_string(t.column) + " '" + t.text + "'\n";
  for (const auto& l : lines)
    got += "L " + std::to_string(l.row) + "," + std::to_string(l.column) + "-" + std::to_string(l.end_row) + "," +
           std::to_string(l.end_column) + " '" + l.text + "'\n";
  EXPECT_EQ(got, c.items);
}

// In the first case "Account Number" fills columns 0 to 13 and the two blanks 14 and 15, so "Name"
// starts at 16. In the second, "The quick brown fox jumps" is exactly 25 characters; the blank at
// column 25 is dropped and the next text starts at 26. Cases are named by index because a test
// name may not hold the blanks and punctuation of the titles.
INSTANTIATE_TEST_SUITE_P(
    Cases, Drawings,
    testing::Values(
        DrawingCase{"one blank joins, two divide", true, {"Account Number  Name"},
                    "T 1,0 'Account Number'\nT 1,16 'Name'\n"},
        DrawingCase{"a long run splits at a word end", true, {"The quick brown fox jumps over the lazy dog"},
                    "T 1,0 'The quick brown fox jumps'\nT 1,26 'over the lazy dog'\n"},
        DrawingCase{"a word longer than a text splits where it must", true, {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"},
                    "T 1,0 'ABCDEFGHIJKLMNOPQRSTUVWXY'\nT 1,25 'Z0123'\n"},
        DrawingCase{"a column of bars is a line, one bar is text", true, {" | Name |", " |      |", "   |"},
                    "T 1,3 'Name'\nT 3,3 '|'\nL 1,1-2,1 '|'\nL 1,8-2,8 '|'\n"},
        DrawingCase{"tildes make a horizontal line", true, {"~~~~ Total ~"},
                    "T 1,5 'Total ~'\nL 1,0-1,3 '~'\n"},
        DrawingCase{"layouts: three of a mark make a run", false, {"Page --  =====", "Name ..."},
                    "T 1,1 'Page --'\nT 2,1 'Name'\nL 1,10-1,14 '='\nL 2,6-2,8 '.'\n"},
        DrawingCase{"layouts: letters never make a run", false, {"AAAAA"}, "T 1,1 'AAAAA'\n"}),
    [](const testing::TestParamInfo<DrawingCase>& info) { return "case_" + std::to_string(info.index); });

// The field covers columns 5 to 7 of row 2, so the texts on both sides part there although no
// blank divides them, and "Name" keeps its own column, 8.
TEST(Drawing, FieldsBlockTheirCells) {
  qvdef::Drawing drawing;
  drawing.rows[2] = "Code:___Name";
  std::vector<qvdef::TextItem> texts;
  std::vector<qvdef::LineItem> lines;
  qvdef::Diagnostics d;
  ASSERT_TRUE(qvdef::items_from_drawing(drawing, {{2, 5, 3}}, {}, {0, 23, 0, 80, 25, true}, &texts, &lines, d));
  // The count is asserted before the elements are read, since indexing a shorter vector would be
  // undefined.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "Code:");
  EXPECT_EQ(texts[1].text, "Name");
  EXPECT_EQ(texts[1].column, 8);
}

}  // namespace

// Drawing forms on an xterm station: texts, lines and line marks, numbered
// rows, and data fields shown by type, show letter and display letter, read
// back from the screen's cells.
#include "lib/forms/form_drawing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "lib/console/screen.h"
#include "lib/forms/layout_control.h"
#include "lib/forms/screen_format.h"
#include "lib/forms/variables.h"
#include "lib/run/program.h"
#include "lib/run/settings.h"
#include "lib/text/heap.h"
#include "tests/support/console_station.h"
#include "tests/support/console_stub.h"
#include "tests/support/form_fixtures.h"
#include "tests/support/library_state.h"
#include "tests/support/test_env.h"

namespace {

const char kForms[] =
    "screens QVGL 5\n"
    "form 1 area 2,0 12,40\n"
    "text 2,2 \"Name\"\n"
    "text 3,2 \"|Total~\" highlight\n"
    "line 5,0 5,9 \"~\"\n"
    "line 6,20 8,20 \"|\"\n"
    "line 6,30 10,30 \"1\" every=2 width=2\n"
    "field 2,10 var 1 T8 entry=I show=D display=H\n"
    "field 3,10 var 2 D9.2 entry=I show=D\n"
    "field 4,10 var 3 J8 entry=I show=Z\n"
    "field 4,20 var 4 I4 entry=I show=D display=h\n"
    "field 4,30 var 5 Y3 entry=I\n"
    "form 2 area 14,0 18,40\n"
    "field 14,5 var 1 L6 entry=I show=D\n"
    "repeat 3 by 1,10\n";

const char V = static_cast<char>(qvtest::kTestVertical);
const char H = static_cast<char>(qvtest::kTestHorizontal);

// An 80-column row with the texts placed at their columns.
std::string row_of(std::initializer_list<std::pair<int, std::string>> parts) {
  std::string row(80, ' ');
  for (const auto& [column, text] : parts) row.replace(static_cast<std::size_t>(column), text.size(), text);
  return row;
}

class FormDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::reset_library_state();
    reset_memory();
    reset_layout_control_blocks();
    std::string errors;
    ASSERT_TRUE(qvtest::compile_definitions({{"s.def", kForms}}, dir_.path(), &errors)) << errors;
    setenv("TFILES", (dir_.path() + "files/").c_str(), 1);
    set_program_identity("QVGL", "03.01", 5, "Test");
    console_ = std::make_unique<qvtest::ConsoleStub>(qvtest::xterm_station_record());
    g_system.message_showing = 1;  // no message waits for a key here
    g_system.configured_date_order = 1;
    ASSERT_EQ(load_screen_format_file(), 0);
  }
  void TearDown() override {
    console_.reset();
    release_screen_formats();
    g_system.configured_date_order = 0;
    unsetenv("TFILES");
  }
  qvtest::TempDir dir_;
  std::unique_ptr<qvtest::ConsoleStub> console_;
};

TEST_F(FormDrawingTest, TextsLinesAndNumberedRows) {
  ASSERT_EQ(draw_screen_form(1), 0);
  EXPECT_EQ(console_->row(2), row_of({{2, "Name"}}));
  EXPECT_EQ(console_->row(3), row_of({{2, std::string(1, V) + "Total" + H}}));
  EXPECT_EQ(console_->row(5), row_of({{0, std::string(10, H)}}));
  EXPECT_EQ(console_->row(6), row_of({{20, std::string(1, V)}, {30, " 1"}}));
  EXPECT_EQ(console_->row(7), row_of({{20, std::string(1, V)}}));
  EXPECT_EQ(console_->row(8), row_of({{20, std::string(1, V)}, {30, " 2"}}));
  EXPECT_EQ(console_->row(9), row_of({}));
  EXPECT_EQ(console_->row(10), row_of({{30, " 3"}}));
  EXPECT_EQ(console_->attribute(3, 3) & 1, 1);  // the highlighted text
  EXPECT_EQ(console_->attribute(2, 3) & 1, 0);
  // The data fields are no part of the drawing.
  EXPECT_EQ(console_->row(4), row_of({}));
  // Drawn again, the converted texts show the same characters.
  ASSERT_EQ(draw_screen_form(1), 0);
  EXPECT_EQ(console_->row(3), row_of({{2, std::string(1, V) + "Total" + H}}));
}

TEST_F(FormDrawingTest, AFormWithoutAHeaderIsMessage44) {
  EXPECT_EQ(draw_screen_form(7), kFormatNotFound);
}

TEST_F(FormDrawingTest, ValuesByTypeShowLetterAndDisplayLetter) {
  char name[9] = "ALICE";
  double amount = -12.5;
  double day = 0;
  int16_t count = 7;
  uint8_t code = 3;
  ASSERT_EQ(bind_variable_storage('S', 1, 1, name), 0);
  ASSERT_EQ(bind_variable_storage('S', 1, 2, amount), 0);
  ASSERT_EQ(bind_variable_storage('S', 1, 3, day), 0);
  ASSERT_EQ(bind_variable_storage('S', 1, 4, count), 0);
  ASSERT_EQ(bind_variable_storage('S', 1, 5, code), 0);
  ASSERT_EQ(show_form_values(1, 1), 0);
  EXPECT_EQ(console_->row(2), row_of({{10, "ALICE   "}}));
  EXPECT_EQ(console_->row(3), row_of({{10, "   12.50-"}}));
  // A day number 0 shown 'Z' is blank; the byte field has no show letter.
  EXPECT_EQ(console_->row(4), row_of({{20, "  7 "}}));
  EXPECT_EQ(console_->attribute(2, 10) & 1, 1);  // 'H'
  EXPECT_EQ(console_->attribute(4, 22) & 1, 1);  // 'h'
  EXPECT_EQ(console_->attribute(3, 15) & 1, 0);
  day = 36525;
  ASSERT_EQ(show_form_values(1, 1), 0);
  EXPECT_EQ(console_->row(4), row_of({{10, "12/31/99"}, {20, "  7 "}}));
}

TEST_F(FormDrawingTest, RepetitionsShowAndClearAtTheirPlaces) {
  int32_t number = 42;
  ASSERT_EQ(bind_variable_storage('S', 2, 1, number), 0);
  for (int16_t r = 1; r <= 3; ++r) ASSERT_EQ(show_form_values(2, r), 0);
  EXPECT_EQ(console_->row(14), row_of({{5, "   42 "}}));
  EXPECT_EQ(console_->row(15), row_of({{15, "   42 "}}));
  EXPECT_EQ(console_->row(16), row_of({{25, "   42 "}}));
  ASSERT_EQ(clear_form_fields(2, 2), 0);
  EXPECT_EQ(console_->row(15), row_of({}));
  EXPECT_EQ(console_->attribute(15, 15) & 1, 1);
  EXPECT_EQ(show_form_values(3, 1), kFormNotFound);
}

}  // namespace

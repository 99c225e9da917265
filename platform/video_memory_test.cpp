/*
 * Checks the character screen that VideoMemory keeps and the escape sequences it renders for a
 * terminal. A cell is a 16-bit word, attribute in the high byte and character in the low byte, so
 * 0x0741 is an A in attribute 07. The tests write cells directly or through teletype, then compare
 * the stored words or the exact string from render. Since render sends only what changed, some
 * tests call it once beforehand to get the clearing sequence out of the way.
 */
#include "platform/video_memory.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using platform::VideoAdapter;
using platform::VideoMemory;

struct SgrCase {
  uint8_t attribute;
  VideoAdapter adapter;
  std::string sgr;
};

// GoogleTest finds this by the argument's type when it prints a parameter. The cast prints the
// byte as a number, 112 for 0x70, and not as a character.
void PrintTo(const SgrCase& c, std::ostream* os) { *os << static_cast<int>(c.attribute); }

class AttributeSgr : public testing::TestWithParam<SgrCase> {};

TEST_P(AttributeSgr, ShowsTheAttributeByte) {
  EXPECT_EQ(platform::attribute_sgr(GetParam().attribute, GetParam().adapter), GetParam().sgr);
}

// In the colour cases the low four bits pick the foreground, the next three the background and the
// top bit blinking: 0x9C gives 91, 44 and 5.
INSTANTIATE_TEST_SUITE_P(
    Attributes, AttributeSgr,
    testing::Values(SgrCase{0x07, VideoAdapter::Colour, "\x1b[0m"}, SgrCase{0x0F, VideoAdapter::Colour, "\x1b[0;97m"},
                    SgrCase{0x1F, VideoAdapter::Colour, "\x1b[0;97;44m"},
                    SgrCase{0x4F, VideoAdapter::Colour, "\x1b[0;97;41m"},
                    SgrCase{0x0B, VideoAdapter::Colour, "\x1b[0;96m"}, SgrCase{0x70, VideoAdapter::Colour, "\x1b[0;30;47m"},
                    SgrCase{0x30, VideoAdapter::Colour, "\x1b[0;30;46m"},
                    SgrCase{0x06, VideoAdapter::Colour, "\x1b[0;33m"},
                    SgrCase{0x9C, VideoAdapter::Colour, "\x1b[0;91;44;5m"},
                    SgrCase{0x07, VideoAdapter::Monochrome, "\x1b[0m"},
                    SgrCase{0x0F, VideoAdapter::Monochrome, "\x1b[0;1m"},
                    SgrCase{0x70, VideoAdapter::Monochrome, "\x1b[0;7m"},
                    SgrCase{0x01, VideoAdapter::Monochrome, "\x1b[0;4m"},
                    SgrCase{0x09, VideoAdapter::Monochrome, "\x1b[0;4;1m"},
                    SgrCase{0x00, VideoAdapter::Monochrome, "\x1b[0;8m"}));

TEST(VideoRender, FirstRenderClearsAndSendsOnlyWhatDiffersFromBlanks) {
  VideoMemory v;
  v.put_cell(0, 0, 0x0741);
  v.put_cell(0, 1, 0x0742);
  v.put_cell(2, 5, 0x1FC4);
  v.set_cursor(3, 4);
  // Cells count from 0 and the sequences from 1. B needs no cursor move of its own because it
  // directly follows A.
  EXPECT_EQ(v.render(25, 80, false),
            "\x1b[0m\x1b[H\x1b[2J"
            "\x1b[1;1HAB"
            "\x1b[3;6H\x1b[0;97;44m\xe2\x94\x80"
            "\x1b[0m\x1b[4;5H");
  EXPECT_EQ(v.render(25, 80, false), "");
}

TEST(VideoRender, SendsTheChangedCellsAndTheCursor) {
  VideoMemory v;
  v.render(25, 80, false);
  v.put_cell(10, 20, 0x0758);
  v.put_cell(10, 22, 0x0759);
  v.set_cursor(10, 23);
  // The unchanged blank between X and Y is skipped by a new cursor move. The attribute goes out
  // once, since Y shares it with X.
  EXPECT_EQ(v.render(25, 80, false), "\x1b[11;21H\x1b[0mX\x1b[11;23HY\x1b[11;24H");
  v.set_cursor(0, 0);
  EXPECT_EQ(v.render(25, 80, false), "\x1b[1;1H");
  // A full repaint clears and sends every cell that is not a normal blank.
  EXPECT_EQ(v.render(25, 80, true), "\x1b[0m\x1b[H\x1b[2J\x1b[11;21HX\x1b[11;23HY\x1b[1;1H");
}

TEST(VideoRender, CharacterZeroShowsAsABlankAndRowsBeyondTheTerminalAreNotSent) {
  VideoMemory v;
  v.render(25, 80, false);
  v.put_cell(0, 0, 0x7000);
  v.put_cell(24, 0, 0x0741);
  EXPECT_EQ(v.render(24, 80, false), "\x1b[1;1H\x1b[0;30;47m \x1b[0m\x1b[1;1H");
}

TEST(VideoMemoryTest, ScrollMovesRowsZeroTo23AndLeavesRow24) {
  VideoMemory v;
  v.put_cell(0, 0, 0x0741);
  v.put_cell(1, 0, 0x0742);
  v.put_cell(23, 0, 0x0743);
  v.put_cell(24, 0, 0x0744);
  v.scroll_up(0x1F);
  EXPECT_EQ(v.cell(0, 0), 0x0742);
  EXPECT_EQ(v.cell(22, 0), 0x0743);
  EXPECT_EQ(v.cell(23, 0), 0x1F20);
  EXPECT_EQ(v.cell(24, 0), 0x0744);
  v.clear(0x70);
  EXPECT_EQ(v.cell(24, 79), 0x7020);
  EXPECT_EQ(v.cell(0, 0), 0x7020);
}

TEST(VideoMemoryTest, OutsideTheScreenIsIgnored) {
  VideoMemory v;
  v.put_cell(25, 0, 0x0741);
  v.put_cell(0, 80, 0x0741);
  v.put_cell(-1, 0, 0x0741);
  EXPECT_EQ(v.cell(25, 0), 0);
  EXPECT_EQ(v.cell(0, 79), platform::kBlankCell);
}

TEST(Teletype, ActsOnControlsWrapsAndScrollsAtTheLastRow) {
  VideoMemory v;
  v.put_cell(5, 0, 0x1F20);
  v.set_cursor(5, 0);
  // Backspace lets c replace b in column 1, and CR lets d replace a in column 0, which leaves the
  // cursor in column 1 before LF.
  for (char c : std::string("ab\bc\rd\n")) v.teletype(static_cast<uint8_t>(c));
  EXPECT_EQ(v.cell(5, 0), 0x1F64);  // the attribute stays
  EXPECT_EQ(v.cell(5, 1), 0x0763);
  EXPECT_EQ(v.cursor_row(), 6);
  EXPECT_EQ(v.cursor_col(), 1);  // LF keeps the column, as a teletype does
  v.set_cursor(24, 79);
  v.teletype('z');
  EXPECT_EQ(v.cell(23, 79), 0x077A);  // wrapped at once and scrolled rows 0-24
  EXPECT_EQ(v.cursor_row(), 24);
  EXPECT_EQ(v.cursor_col(), 0);
}

TEST(Teletype, ScrollsAboveRow24OnATerminalOf24Rows) {
  VideoMemory v;
  v.set_teletype_rows(24);
  v.set_cursor(23, 0);
  v.teletype('q');
  v.teletype('\n');
  // The line feed in row 23 scrolled q up by one row.
  EXPECT_EQ(v.cell(22, 0), 0x0771);
  EXPECT_EQ(v.cursor_row(), 23);
  EXPECT_EQ(v.cell(24, 0), platform::kBlankCell);
}

}  // namespace

// Control sequences as caret text, both ways.
#include "suite/mainmenu/control_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One pair serves both directions: text is what sequence must show as, and sequence is what text
// must parse to.
struct ControlCase {
  const char* sequence;
  const char* text;
};

class ControlText : public testing::TestWithParam<ControlCase> {};

TEST_P(ControlText, ReadsBackWhatItShows) {
  char text[64];
  format_control_text(GetParam().sequence, text, sizeof text);
  EXPECT_STREQ(text, GetParam().text);
  // Room for 24 characters and the closing zero.
  char sequence[25];
  ASSERT_TRUE(parse_control_text(GetParam().text, sequence, sizeof sequence));
  EXPECT_STREQ(sequence, GetParam().sequence);
}

INSTANTIATE_TEST_SUITE_P(Station, ControlText,
                         testing::Values(ControlCase{"\x1b[5i", "^[[5i"}, ControlCase{"", ""},
                                         ControlCase{"a^b", "a^^b"}, ControlCase{"\x7f\x01", "^?^A"},
                                         ControlCase{"\x1b\x1b", "^[^["}));

TEST(ControlText, RefusesWhatDoesNotRead) {
  char sequence[25];
  // Covers a '^' at the end, alone or after other characters, and a '^' before characters outside
  // the accepted ranges.
  for (const char* bad : {"^", "abc^", "^@", "^1"}) EXPECT_FALSE(parse_control_text(bad, sequence, sizeof sequence)) << bad;
  // 25 characters do not fit a 24-character slot.
  EXPECT_FALSE(parse_control_text(std::string(25, 'x').c_str(), sequence, sizeof sequence));
  EXPECT_TRUE(parse_control_text(std::string(24, 'x').c_str(), sequence, sizeof sequence));
  // Lower case is accepted as well: 'c' - 96 is 3, the same as 'C' - 64.
  EXPECT_TRUE(parse_control_text("^c", sequence, sizeof sequence));
  EXPECT_STREQ(sequence, "\x03");
}

TEST(ControlText, ShowsOnlyWhatFits) {
  char text[4];
  // The first pair fills 2 of the 4 bytes; a second would leave no room for the zero, so it is
  // dropped whole.
  format_control_text("\x1b\x1b", text, sizeof text);
  EXPECT_STREQ(text, "^[");
}

}  // namespace

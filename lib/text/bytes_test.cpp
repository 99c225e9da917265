/*
 * Checks the byte and text primitives against literal results, mostly at their edges: zero counts,
 * overlaps, null, missing terminators and the run limit.
 */
#include "lib/text/bytes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(CompareBytes, UnsignedDifferenceOfTheFirstDifferingBytes) {
  struct Case {
    const char* a;
    const char* b;
    int32_t count;
    int expected;
  };
  const Case cases[] = {
      {"\x80", "\x7f", 1, 1},     // read as unsigned: 0x80 sorts after 0x7f
      {"\x7f", "\x80", 1, -1},
      {"\xff", "\x00", 1, 255},
      {"abc", "abc", 3, 0},
      {"abc", "abd", 3, -1},
      {"abX", "abY", 2, 0},       // only count bytes are compared
      {"a", "b", 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(compare_bytes(c.a, c.b, c.count), c.expected) << c.a;
}

TEST(CopyBytes, SourceFirstAndSafeForOverlap) {
  char text[] = "abcdefgh";
  // Puts abcd over cdef. A plain ascending loop would read back the a and b it had just written
  // and give abababgh.
  copy_bytes(text, text + 2, 4);  // forward overlap
  EXPECT_STREQ(text, "ababcdgh");
  char back[] = "abcdefgh";
  // The opposite case: here a descending loop would spoil the source and give efefefgh.
  copy_bytes(back + 2, back, 4);  // backward overlap
  EXPECT_STREQ(back, "cdefefgh");
  copy_bytes("zz", back, 0);
  EXPECT_STREQ(back, "cdefefgh");
}

TEST(Bytes, FillSwapAndCheck) {
  char a[] = "1234";
  char b[] = "abcd";
  // The steps below build on each other: the count of 3 leaves the fourth bytes, 4 and d, in
  // place, and that 4 later makes the check over four bytes fail.
  swap_bytes(a, b, 3);
  EXPECT_STREQ(a, "abc4");
  EXPECT_STREQ(b, "123d");
  fill_bytes(a, 3, ' ');
  EXPECT_STREQ(a, "   4");
  EXPECT_EQ(check_filled(a, 3, ' '), 0);
  EXPECT_EQ(check_filled(a, 4, ' '), -1);
  // With no byte to differ, an empty area counts as filled.
  EXPECT_EQ(check_filled(a, 0, 'x'), 0);
}

TEST(Texts, BlankTrimAndUpperCase) {
  EXPECT_EQ(is_blank(""), -1);
  EXPECT_EQ(is_blank("   "), -1);
  EXPECT_EQ(is_blank(nullptr), -1);
  EXPECT_EQ(is_blank("  x "), 0);
  char t[] = "ab c   ";
  EXPECT_STREQ(trim_right(t), "ab c");
  char blanks[] = "    ";
  EXPECT_STREQ(trim_right(blanks), "");
  char mixed[] = "qvGl-02z{";
  // In ASCII '{' comes right after 'z', so it would show a range test that is one too wide.
  EXPECT_STREQ(to_upper_string(mixed), "QVGL-02Z{");
  EXPECT_EQ(to_upper_char('a'), 'A');
  EXPECT_EQ(to_upper_char('{'), '{');
  EXPECT_EQ(to_upper_char(0xe4), 0xe4);
}

TEST(BoundedLength, StopsAtTheZeroByteOrTheLimit) {
  const char field[4] = {'a', 'b', 'c', 'd'};  // fills its field, no zero byte
  EXPECT_EQ(bounded_length(field, 4), 4u);
  EXPECT_EQ(bounded_length(field, 2), 2u);
  EXPECT_EQ(bounded_length("ab", 8), 2u);
  EXPECT_EQ(bounded_length("", 8), 0u);
}

TEST(RepeatChar, CopiesUpToItsLimit) {
  EXPECT_EQ(repeat_char('-', 5), "-----");
  EXPECT_EQ(repeat_char('-', 0), "");
  EXPECT_EQ(repeat_char('-', -3), "");
  EXPECT_EQ(repeat_char('=', 80).size(), 80u);
  // 30000 still fits int16_t, so the limit shortens the run, not the conversion of the argument.
  EXPECT_EQ(repeat_char('=', 30000).size(), static_cast<std::size_t>(kRepeatLimit));
}

}  // namespace

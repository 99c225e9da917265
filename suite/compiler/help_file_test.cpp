// Help files: the bytes of a small source.
#include "suite/compiler/help_file.h"

#include <gtest/gtest.h>

#include "suite/compiler/test_support.h"

namespace {

using namespace qvdef_test;

TEST(HelpFile, GivesItsRecordsSortedByKey) {
  Compiled c = compile({{"h.def",
                         "help QVGL\n"
                         "key 4 1 D 300\n"
                         "|Account number\n"
                         "|  seven digits\n"
                         "key 0 4 X 0\n"
                         "|Chart of accounts\n"}});
  ASSERT_TRUE(c.ok) << c.diagnostics.first_error();
  std::string expected =
      hex("00000004 00000003 00000003 00000003") + zeros(54) +
      // (0, 4, 'X', 0, number 0, line 1), 1 line.
      hex("00 04 58 00 0000 01 01") + slot("Chart of accounts", 60, ' ') + zeros(2) +
      // (4, 1, 'D', 0, number 300 = 0x012C, line 1), 2 lines; then line 2.
      hex("04 01 44 00 012C 01 02") + slot("Account number", 60, ' ') + zeros(2) +
      hex("04 01 44 00 012C 02 00") + slot("  seven digits", 60, ' ') + zeros(2);
  EXPECT_EQ(c.file("files/QVGLHELP.DAT"), expected);
}

TEST(HelpFile, GeneralKeysGoToTheUtilityFile) {
  Compiled c = compile({{"u.def", "help UTIL\nkey 0 0 Y 0\n|Sure?\n"}, {"g.def", "help QVGL\nkey 0 0 Y 0\n|Sure?\n"}});
  ASSERT_TRUE(c.ok);
  EXPECT_FALSE(c.file("files/UTILHELP.DAT").empty());
  // The module file's general key is never read: a warning says so.
  ASSERT_EQ(c.diagnostics.messages().size(), 1u);
  EXPECT_EQ(c.diagnostics.messages()[0], "g.def:2: warning: help key 0 0 Y 0 is read from UTILHELP.DAT, never from QVGLHELP.DAT");
}

}  // namespace

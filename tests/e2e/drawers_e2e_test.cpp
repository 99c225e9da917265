// Start and end cash drawer as a shop uses them at the start and the end of
// a day, from the point of sale's menu: a drawer's opening cash and its
// control bytes (the blank entry's wrap, a clerk without a salesperson, a
// byte that is no hexadecimal number, an empty byte), the count of a drawer
// with its totals, and the clear of a range of drawers. After each step the
// suite's dump and checker read the files back.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/files_sound.h"
#include "tests/support/ledger_installation.h"
#include "tests/support/ledger_station.h"
#include "tests/support/test_env.h"

namespace {

using qvtest::DumpedFile;
using qvtest::expect_files_sound;
using qvtest::LedgerInstallation;
using qvtest::LedgerStation;

constexpr int kDrawers = 6;
constexpr int kDrawerRecordLength = 172;
constexpr int kControlBytesAt = 26;  // after the 13 counts

const char kModuleMenu[] = "Select- Quit,Help,Date,New,#:";
const char kPostMenu[] = "Select- Quit,Post:";
const char kStartMenu[] = "Select- Quit,Post,Clear:";
const std::string kTab = "\t";
const std::string kClearToEnd = "\x1b[18~";  // F7 on the demo's terminal stations
constexpr int kSureRow = 22, kSureCol = 73;

// The ten control bytes of drawer n as stored.
std::string control_bytes(const LedgerInstallation& inst, int n) {
  return qvtest::read_file(inst.user() + "QVPS0106.DAT").substr(n * kDrawerRecordLength + kControlBytesAt, 10);
}

void start_program(LedgerStation& s, const char* number, const char* menu) {
  ASSERT_TRUE(s.menu(kModuleMenu));
  s.screen().send(std::string(number) + "\r");
  ASSERT_TRUE(s.menu(menu));
}

// Start cash drawer's places.
constexpr int kStartNumberRow = 3, kStartNumberCol = 24;
constexpr int kBytesRow = 5, kBytesCol = 24;
constexpr int kOpeningRow = 9, kOpeningCol = 24;

TEST(Drawers, TheDayStartsWithEachDrawersOpeningCashAndBytes) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  LedgerStation s(inst, 0, "QVPS0002.EXE");
  start_program(s, "3", kStartMenu);
  ASSERT_TRUE(s.screen().wait_for_row(kStartNumberRow, " Drawer Number                  (1-5)"));
  ASSERT_TRUE(s.type("P\r", kStartNumberRow, kStartNumberCol));
  // Drawer 5 has no clerk among the salespeople; a blank entry after it
  // takes drawer 1.
  ASSERT_TRUE(s.type("5\r", kStartNumberRow, kStartNumberCol));
  EXPECT_TRUE(s.screen().wait_for_row(23, "0/77I-Clerk Not On File - No Salesperson Record"));
  ASSERT_TRUE(s.type("\r", kBytesRow, kBytesCol));
  EXPECT_TRUE(s.screen().wait_for_row(kStartNumberRow, " Drawer Number              1"));
  EXPECT_TRUE(s.screen().wait_for_row(kBytesRow, " Drawer Opening Bytes   1B 70 00 19 FA 00 00 00 00 00"));
  ASSERT_TRUE(s.type(kTab, kStartNumberRow, kStartNumberCol));
  ASSERT_TRUE(s.type("6\r", kStartNumberRow, kStartNumberCol));  // 5 drawers
  EXPECT_TRUE(s.screen().wait_for_row(23, "0/62I-Invalid Entry - Try Again"));

  // Drawer 4: bytes 1B, then an empty one, and 1G refused.
  ASSERT_TRUE(s.type("4\r", kBytesRow, kBytesCol));
  ASSERT_TRUE(s.type("1G\r", kBytesRow, kBytesCol));
  EXPECT_TRUE(s.screen().wait_for_row(23, "0/62I-Invalid Entry - Try Again"));
  ASSERT_TRUE(s.type("1b\r", kBytesRow, kBytesCol + 3));
  ASSERT_TRUE(s.type(kClearToEnd + "\r", kBytesRow, kBytesCol + 6));
  EXPECT_TRUE(s.screen().wait_for_row(kBytesRow, " Drawer Opening Bytes   1B 00 00 19 FA"));
  for (int q = 3; q <= 9; ++q) ASSERT_TRUE(s.type("\r", kBytesRow, kBytesCol + 3 * q)) << q;
  ASSERT_TRUE(s.type("7\r", kOpeningRow, kOpeningCol));
  ASSERT_TRUE(s.type("150\r", kSureRow, kSureCol));
  ASSERT_TRUE(s.type("N\r", kOpeningRow, kOpeningCol));  // No: the opening cash again
  ASSERT_TRUE(s.type("\r", kSureRow, kSureCol));
  ASSERT_TRUE(s.type("Y\r", kStartNumberRow, kStartNumberCol));
  EXPECT_EQ(inst.dump("QVPS", kDrawers).field(4, 74), "150.0000");
  EXPECT_EQ(control_bytes(inst, 4), std::string("\x1B\x00\x00\x19\xFA\x00\x00\x00\x00\x07", 10));
  EXPECT_EQ(control_bytes(inst, 3), std::string("\x1Bp\x00\x19\xFA\x00\x00\x00\x00\x00", 10));
  expect_files_sound(inst, "QVPS", "post");
  ASSERT_TRUE(s.type(kTab, 22, 24));
  ASSERT_TRUE(s.menu(kStartMenu));
}

// End cash drawer's places.
constexpr int kEndNumberRow = 3, kEndNumberCol = 16;
constexpr int kFirstCountRow = 5, kCountCol = 16;
constexpr int kChecksRow = 4, kCountedCol = 62;
constexpr int kFirstCardRow = 6;

TEST(Drawers, TheDayEndsWithEachDrawerCountedAndADrawerClearStartsAfresh) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  LedgerStation s(inst, 0, "QVPS0002.EXE");
  start_program(s, "5", kPostMenu);
  ASSERT_TRUE(s.type("P\r", kEndNumberRow, kEndNumberCol));
  ASSERT_TRUE(s.type("1\r", kFirstCountRow, kCountCol));
  ASSERT_TRUE(s.type("2\r", kFirstCountRow + 1, kCountCol));  // 2 x 100.00
  for (int k = 2; k <= 10; ++k) ASSERT_TRUE(s.type("\r", kFirstCountRow + k, kCountCol)) << k;
  ASSERT_TRUE(s.type("3\r", kFirstCountRow + 11, kCountCol));  // 3 x 0.25
  ASSERT_TRUE(s.type("\r", kFirstCountRow + 12, kCountCol));
  ASSERT_TRUE(s.type("\r", kChecksRow, kCountedCol));
  EXPECT_TRUE(s.screen().wait_for_row(kFirstCountRow, "     100.00        2               200.00"));
  EXPECT_TRUE(s.screen().wait_for_row(kFirstCountRow + 10, "       0.25        3                 0.75"));
  ASSERT_TRUE(s.type("12.50\r", kFirstCardRow, kCountedCol));
  ASSERT_TRUE(s.type(";\r", kSureRow, kSureCol));
  EXPECT_TRUE(s.screen().wait_for_row(
      19, " Counted Cash       200.75      Cards                     Total       213.25"));
  ASSERT_TRUE(s.type("Y\r", kEndNumberRow, kEndNumberCol));
  {
    DumpedFile drawers = inst.dump("QVPS", kDrawers);
    EXPECT_EQ(drawers.field(1, 85), "2");
    EXPECT_EQ(drawers.field(1, 95), "3");
    EXPECT_EQ(drawers.field(1, 84), "12.5000");
    EXPECT_EQ(drawers.field(1, 75), "0.0000");
  }
  expect_files_sound(inst, "QVPS", "count");
  // A blank entry takes the next drawer.
  ASSERT_TRUE(s.type("\r", kFirstCountRow, kCountCol));
  EXPECT_TRUE(s.screen().wait_for_row(kEndNumberRow, " Drawer Number      2"));
  ASSERT_TRUE(s.type(kTab, kEndNumberRow, kEndNumberCol));
  ASSERT_TRUE(s.type(kTab, 22, 18));
  s.screen().send("Q\r");

  // The clear of drawers 1 to 99 (5 drawers): counts 0, opening cash kept.
  start_program(s, "3", kStartMenu);
  ASSERT_TRUE(s.type("C\r", 18, 25));
  ASSERT_TRUE(s.type("1\r", 18, 36));
  ASSERT_TRUE(s.type("99\r", kSureRow, kSureCol));
  EXPECT_TRUE(s.screen().wait_for_row(18, " Clear the drawers from     1   to     5"));
  s.screen().send("Y\r");
  ASSERT_TRUE(s.menu(kStartMenu));
  {
    DumpedFile drawers = inst.dump("QVPS", kDrawers);
    EXPECT_EQ(drawers.field(1, 85), "0");
    EXPECT_EQ(drawers.field(1, 95), "0");
    EXPECT_EQ(drawers.field(1, 84), "0.0000");
    EXPECT_EQ(control_bytes(inst, 1), std::string("\x1Bp\x00\x19\xFA\x00\x00\x00\x00\x00", 10));
  }
  expect_files_sound(inst, "QVPS", "clear");
}

}  // namespace

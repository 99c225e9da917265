/*
 * Checks the entry helpers and the cash arithmetic that the drawer programs share. These are plain
 * functions of their arguments, so the tests need no data files, forms or fixture.
 */
#include "pos/menu/drawers/drawer_entry.h"

#include <gtest/gtest.h>

#include "pos/invoicing/rounding.h"

namespace {

TEST(DrawerEntry, ABlankEntryTakesTheNextDrawerAndWrapsAfterTheLast) {
  struct Case {
    int32_t last, count, next;
  };
  // The pair 0 of 5 is the start of a Post, where no drawer has been handled yet; 5 of 5 and 12 of
  // 12 wrap to drawer 1.
  for (Case c : {Case{0, 5, 1}, Case{1, 5, 2}, Case{4, 5, 5}, Case{5, 5, 1}, Case{12, 12, 1}})
    EXPECT_EQ(next_drawer(c.last, c.count), c.next) << c.last << " of " << c.count;
}

TEST(DrawerEntry, TypedNumbers) {
  EXPECT_EQ(typed_drawer("     "), 0);
  EXPECT_EQ(typed_drawer(""), 0);
  EXPECT_EQ(typed_drawer("   3 "), 3);
  EXPECT_EQ(typed_drawer("12"), 12);
  EXPECT_EQ(typed_drawer("0"), -1);
  EXPECT_EQ(typed_drawer("-2"), -1);
  EXPECT_EQ(typed_drawer("3x"), -1);
}

TEST(DrawerEntry, HexadecimalControlBytes) {
  struct Case {
    const char* text;
    bool valid;
    uint8_t value;
  };
  const Case cases[] = {
      {"1b", true, 0x1B}, {"1B", true, 0x1B}, {"  \t70", true, 0x70}, {"", true, 0},   {"  ", true, 0},
      {"ff", true, 0xFF}, {"7", true, 0x07},  {"1G", false, 0},       {"1 b", false, 0}, {"-1", false, 0},
  };
  for (const Case& c : cases) {
    // Preset to a value no case expects, so an empty entry passes only if 0 is really stored.
    uint8_t value = 0xAA;
    EXPECT_EQ(parse_hex_byte_text(c.text, &value), c.valid) << '"' << c.text << '"';
    if (c.valid) {
      EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
  }
}

TEST(DrawerEntry, CountedCashRoundsEachLine) {
  // The array counts from 0 while denominations count from 1, so counts[10] is denomination 11,
  // the 0.25 piece: 200.00 + 0.75 = 200.75.
  int16_t counts[kDenominations] = {};
  counts[0] = 2;    // 2 x 100.00
  counts[10] = 3;   // 3 x 0.25
  EXPECT_DOUBLE_EQ(counted_cash(counts), 200.75);
  EXPECT_DOUBLE_EQ(denomination_amount(9, 3), 0.15);  // 3 x 0.05
  EXPECT_DOUBLE_EQ(denomination_amount(13, 7), 7.00);
  EXPECT_EQ(denomination_field(1), 85);
  EXPECT_EQ(denomination_field(13), 97);
}

TEST(DrawerEntry, CountingAddsTheDenominationLines) {
  EXPECT_EQ(cents(denomination_amount(9, 3)), 15);  // 3 x 0.05
  EXPECT_EQ(cents(denomination_amount(1, 2)), 20000);
  // Denominations with no pieces add nothing and are left out of the sum below.
  const int16_t counts[kDenominations] = {1, 1, 2, 0, 3, 0, 4, 7, 3, 0, 4, 1, 2};
  // 100 + 50 + 40 + 15 + 4 + 0.07 + 0.15 + 1.00 + 0.50 + 2.00
  EXPECT_EQ(cents(counted_cash(counts)), 21272);
}

}  // namespace

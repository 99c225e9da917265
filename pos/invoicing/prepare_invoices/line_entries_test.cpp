// A line's typed fields read as values: price, tax flag, form 18's
// percentage, the extension worked back.
#include "pos/invoicing/prepare_invoices/line_entries.h"

#include <gtest/gtest.h>

namespace {

using pos::PriceEntryKind;
using pos::TaxFlagKind;

// Checks kind, price and level in every row, so an invalid entry must also leave price and level
// at 0.
TEST(ReadPriceEntry, NumbersLevelsAndBreaks) {
  struct Case {
    const char* text;
    PriceEntryKind kind;
    double price;
    int level;
  };
  // The blanks in the first row and in "dv " are trimmed before the text is read. 255 and 256
  // stand on either side of the level limit, and "d0" shows that level 0 is valid.
  const Case cases[] = {
      {"  10.00   ", PriceEntryKind::kNumber, 10.00, 0},
      {"-3.5", PriceEntryKind::kNumber, -3.5, 0},
      {"7", PriceEntryKind::kNumber, 7.0, 0},
      {"D3", PriceEntryKind::kLevel, 0, 3},
      {"d0", PriceEntryKind::kLevel, 0, 0},
      {"D255", PriceEntryKind::kLevel, 0, 255},
      {"DV", PriceEntryKind::kPriceBreaks, 0, 0},
      {"dv ", PriceEntryKind::kPriceBreaks, 0, 0},
      {"D256", PriceEntryKind::kInvalid, 0, 0},
      {"D", PriceEntryKind::kInvalid, 0, 0},
      {"DX", PriceEntryKind::kInvalid, 0, 0},
      {"1.2.3", PriceEntryKind::kInvalid, 0, 0},
      {"", PriceEntryKind::kInvalid, 0, 0},
      {"12a", PriceEntryKind::kInvalid, 0, 0},
  };
  for (const Case& c : cases) {
    const pos::PriceEntry e = pos::read_price_entry(c.text);
    EXPECT_EQ(e.kind, c.kind) << "'" << c.text << "'";
    EXPECT_DOUBLE_EQ(e.price, c.price) << c.text;
    EXPECT_EQ(e.level, c.level) << c.text;
  }
}

// A jump or an invalid letter must leave the flag blank, and a flag must leave the jump at 0. 'n'
// comes back as 'N', and '0' is invalid because jumps start at 1.
TEST(ReadTaxFlag, LettersDigitsAndOthers) {
  struct Case {
    char letter;
    TaxFlagKind kind;
    char flag;
    int16_t jump;
  };
  const Case cases[] = {
      {'Y', TaxFlagKind::kFlag, 'Y', 0},   {'n', TaxFlagKind::kFlag, 'N', 0},
      {'I', TaxFlagKind::kFlag, 'I', 0},   {'P', TaxFlagKind::kFlag, 'P', 0},
      {'3', TaxFlagKind::kJump, ' ', 3},   {'9', TaxFlagKind::kJump, ' ', 9},
      {'0', TaxFlagKind::kInvalid, ' ', 0}, {'X', TaxFlagKind::kInvalid, ' ', 0},
      {' ', TaxFlagKind::kInvalid, ' ', 0}, {'\0', TaxFlagKind::kInvalid, ' ', 0},
  };
  for (const Case& c : cases) {
    const pos::TaxFlagEntry e = pos::read_tax_flag(c.letter);
    EXPECT_EQ(e.kind, c.kind) << c.letter;
    EXPECT_EQ(e.flag, c.flag) << c.letter;
    EXPECT_EQ(e.jump, c.jump) << c.letter;
  }
}

// Both bounds belong to the range, so 0 and 100 pass.
TEST(InvoiceDiscountPercent, ZeroToHundred) {
  EXPECT_TRUE(pos::is_invoice_discount_percent_valid(0));
  EXPECT_TRUE(pos::is_invoice_discount_percent_valid(10));
  EXPECT_TRUE(pos::is_invoice_discount_percent_valid(100));
  EXPECT_FALSE(pos::is_invoice_discount_percent_valid(150));
  EXPECT_FALSE(pos::is_invoice_discount_percent_valid(-5));
}

// An extension of 9.00 on a gross of 10.00 works back to 10 percent, and 12.00 to -20, which is
// accepted because only the lower limit is tested.
TEST(WorkBackDiscountPercent, WithinAndBelowTheField) {
  double percent = -1;
  ASSERT_TRUE(pos::work_back_discount_percent(9.00, 10.00, &percent));
  EXPECT_DOUBLE_EQ(percent, 10.0);
  ASSERT_TRUE(pos::work_back_discount_percent(12.00, 10.00, &percent));  // a mark-up
  EXPECT_DOUBLE_EQ(percent, -20.0);
  // Set to a known value so that the last check can tell that the refused call did not write to
  // it.
  percent = 5;
  // 100000.00 against 0.01 works back to about -1,000,000,000 percent, far below
  // kLowestDiscountPercent.
  EXPECT_FALSE(pos::work_back_discount_percent(100000.00, 0.01, &percent));  // message 81
  EXPECT_DOUBLE_EQ(percent, 5);
}

// At 10 percent the rate 0.10 needs no rounding, so only the second case shows the order of the
// steps.
TEST(PoleDiscountAmount, RateRoundedFirst) {
  EXPECT_DOUBLE_EQ(pos::pole_discount_amount(10.00, 2, 10), 2.00);
  EXPECT_DOUBLE_EQ(pos::pole_discount_amount(10.00, 1, 12.5), 1.30);  // 0.125 -> 0.13
}

}  // namespace

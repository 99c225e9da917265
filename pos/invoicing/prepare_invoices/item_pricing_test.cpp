// An item's price read from the demo company's inventory: dated prices by
// the working date, price levels and quantity breaks along the chain.
#include "pos/invoicing/prepare_invoices/item_pricing.h"

#include <gtest/gtest.h>

#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/text/dates.h"
#include "pos/invoicing/inventory_files.h"
#include "pos/invoicing/pos_files.h"
#include "tests/support/ledger_installation.h"
#include "tests/support/library_state.h"

namespace {

constexpr int32_t kNails = 16;       // NAILS-BOX: list 3.99; levels 1, 2; breaks at 10 and 50
constexpr int32_t kWhitePaint = 28;  // dated prices 3 (to 12/31/95) and 4 (from 01/01/96)

// Gives each test an installation with the four inventory files open. GoogleTest builds a new
// fixture object per test, so files_ starts again with slots of -1.
class ItemPricingTest : public ::testing::Test {
 protected:
  // A fatal assert here keeps the test body from running, so the bodies can rely on open slots.
  void SetUp() override {
    ASSERT_TRUE(installation_.compiled()) << installation_.messages();
    installation_.use_in_this_process(kPosModule);
    // The slots are filled in through these addresses; the empty entry ends the list.
    OpenFileRequest inventory[] = {{inventory_file::kItems, 0, 0, &files_.items},
                                   {inventory_file::kSubRecords, 0, 0, &files_.sub_records},
                                   {inventory_file::kDatedPrices, 0, 0, &files_.dated_prices},
                                   {inventory_file::kUnits, 0, 0, &files_.units},
                                   {}};
    ASSERT_EQ(open_data_files(kInventoryModule, "01", inventory), kOk);
  }
  // Runs after a failed SetUp too, so library state from one test is not left for the next.
  void TearDown() override { qvtest::reset_library_state(); }

  // price_item takes the item from the items buffer and not by number, so a test of it must call
  // this first.
  void read_item(int32_t item) {
    int32_t record = item;
    ASSERT_EQ(access_record(kDataRecord, &record, files_.items, kReadWaiting), kOk);
  }

  qvtest::LedgerInstallation installation_;
  pos::ItemPriceFiles files_;
};

// Follows the path from header level to break price: the dated price turns level 2 into a level
// code, and that code picks the break at 3.59. Quantity 60 still costs 3.59, although a quantity
// break starts at 50, because only code 255 looks at quantities.
TEST_F(ItemPricingTest, LevelsAndQuantityBreaksOfTheCurrentDatedPrice) {
  read_item(kNails);
  const int32_t day = date_text_to_days("06/15/95");
  struct Case {
    int level;
    double quantity;
    double price;
  };
  // Header level 1 takes break level 1, level 2 level 2; no level: list or
  // (level code 0) the list price.
  const Case cases[] = {{0, 1, 3.99}, {1, 1, 3.75}, {2, 1, 3.59}, {2, 60, 3.59}, {3, 1, 3.99}};
  for (const Case& c : cases) {
    const pos::ItemPrice p = pos::price_item(files_, c.level, c.quantity, day, 2);
    // The dated price is found by the day alone, so header levels 0 and 3 give record 1 as well.
    EXPECT_EQ(p.dated_price, 1) << c.level;
    EXPECT_DOUBLE_EQ(p.list_price, 3.99) << c.level;
    EXPECT_DOUBLE_EQ(p.unit_price, c.price) << c.level << " " << c.quantity;
  }
  const std::vector<pos::PriceBreak> breaks = pos::read_price_breaks(files_.sub_records, 25);
  // Fatal, because the checks below index up to entry 3.
  ASSERT_EQ(breaks.size(), 4u);
  EXPECT_EQ(breaks[2].level, 255);
  EXPECT_DOUBLE_EQ(breaks[3].minimum_quantity, 50.0);
  EXPECT_DOUBLE_EQ(pos::price_by_level(3.99, breaks, 255, 10), 3.49);
  EXPECT_DOUBLE_EQ(pos::price_by_level(3.99, breaks, 255, 50), 2.99);
}

// Searches a chain of record 3 and then 4 on the last day of one window and the first day of the
// next, then on a day before both.
TEST_F(ItemPricingTest, DatedPriceByTheWorkingDate) {
  read_item(kWhitePaint);
  const int32_t first = 3;
  EXPECT_EQ(pos::find_item_dated_price(files_.dated_prices, first, date_text_to_days("12/31/95")), 3);
  EXPECT_EQ(pos::find_item_dated_price(files_.dated_prices, first, date_text_to_days("01/01/96")), 4);
  int32_t item = 0;
  // Reads the buffer the search has just left, which must still hold record 4; another search in
  // between would replace it.
  ASSERT_EQ(get_field_value(kDataRecord, dated_price_field::kItem, &item, files_.dated_prices), kOk);
  EXPECT_EQ(item, kWhitePaint);
  EXPECT_EQ(pos::find_item_dated_price(files_.dated_prices, first, date_text_to_days("12/31/89")), 0);
  ASSERT_EQ(get_field_value(kDataRecord, dated_price_field::kItem, &item, files_.dated_prices), kOk);
  EXPECT_EQ(item, 0);  // none applies: the buffer is clear
  // A first record of 0 is an empty chain.
  EXPECT_EQ(pos::find_item_dated_price(files_.dated_prices, 0, date_text_to_days("01/01/96")), 0);
}

}  // namespace

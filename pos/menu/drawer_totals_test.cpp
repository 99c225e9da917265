// Drawer totals in the demo company's drawer file: the first sale into a
// drawer never started, the tender table, and the counting of the cash.
#include "pos/menu/drawer_totals.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/dispatch/start_up.h"
#include "lib/data/locks.h"
#include "pos/invoicing/pos_files.h"
#include "pos/invoicing/rounding.h"
#include "tests/support/ledger_installation.h"
#include "tests/support/library_state.h"

namespace {

// Opens just the drawer file of the demo company, through which the tests post and read back.
class DrawerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(installation_.compiled()) << installation_.messages();
    installation_.use_in_this_process(kPosModule);
    OpenFileRequest list[] = {{pos_file::kDrawers, 0, 0, &drawers_}, {}};
    ASSERT_EQ(open_data_files(kPosModule, "01", list), kOk);
  }
  void TearDown() override { qvtest::reset_library_state(); }

  // Reads the drawer from the file again, so a check sees what was written and not what
  // add_to_drawer left in the buffer.
  double field(int32_t drawer, int16_t number) {
    int32_t n = drawer;
    EXPECT_EQ(access_record(kDataRecord, &n, drawers_, kReadWaiting), kOk);
    double v = 0;
    EXPECT_EQ(get_field_value(kDataRecord, number, &v, drawers_), kOk);
    return v;
  }
  // Returned as a vector so that a test can compare the four header values at once or pick one by
  // its index.
  std::vector<int32_t> header() {
    int32_t h[4];
    EXPECT_EQ(read_file_header(h, drawers_), kOk);
    return {h[0], h[1], h[2], h[3]};
  }

  qvtest::LedgerInstallation installation_;
  int16_t drawers_ = -1;
};

TEST_F(DrawerTest, TheFirstSaleIntoAFreeDrawerMakesItInUseAndCountsIt) {
  // The demo seeds drawers 1-5; drawer 4 is freed, as if never started.
  int32_t n = 4;
  // Deleting the record makes it free, the same state as a drawer no clerk has used, and brings
  // the in-use count from 5 down to 4.
  ASSERT_EQ(access_record(kDataRecord, &n, drawers_, kDeleteRecord), kOk);
  EXPECT_EQ(header()[kHeaderInUse], 4);
  ASSERT_EQ(add_to_drawer(drawers_, 4, tender_code::kCash, 12.5, 4), kOk);
  EXPECT_EQ(check_file_record_free(4, drawers_), kRecordInUse);
  // The in-use count is back at 5, while capacity and highest record stay at 5, as drawer 4 was
  // filled in place and not added at the end.
  EXPECT_EQ(header(), (std::vector<int32_t>{5, 5, 5, 5}));  // hint, in use, capacity, highest
  EXPECT_EQ(cents(field(4, drawer_field::kCash)), 1250);
  EXPECT_EQ(cents(field(4, drawer_field::kChecks)), 0) << "the rest of the record starts cleared";
  EXPECT_EQ(held_lock_count(), 0);
  qvtest::ToolRun check = installation_.check("QVPS");
  EXPECT_EQ(check.exit_status, 0) << check.output;
}

// The cases post to drawer 2 one after another, but each to a field of its own, so every expected
// total is that single amount on top of a seeded zero.
TEST_F(DrawerTest, EachTenderGoesToItsField) {
  struct Case {
    int32_t code;
    double amount;
    int16_t field;
    double total;
  };
  // A paid out of 20.00 is stored negated as -20.00, while change already comes in negative and is
  // added as it is. Card codes run downwards, so kFirstCard - 2 belongs to the field kFirstCard +
  // 2.
  const Case cases[] = {
      {tender_code::kPaidOut, 20.00, drawer_field::kPaidOuts, -20.00},
      {tender_code::kChangeGiven, -5.00, drawer_field::kCash, -5.00},
      {tender_code::kCheck, 30.00, drawer_field::kChecks, 30.00},
      {tender_code::kFirstCard - 2, 7.25, drawer_field::kFirstCard + 2, 7.25},
      {tender_code::kMiscellaneous, 1.10, drawer_field::kMiscellaneous, 1.10},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(add_to_drawer(drawers_, 2, c.code, c.amount, 4), kOk);
    EXPECT_EQ(cents(field(2, c.field)), cents(c.total)) << c.code;
  }
  // On deposit is not counted, and drawer 0 is no drawer.
  std::string before = qvtest::read_file(installation_.user() + "QVPS0106.DAT");
  // Both calls report success although they post nothing, so the proof is that the whole file
  // stays the same byte for byte.
  ASSERT_EQ(add_to_drawer(drawers_, 2, tender_code::kOnDeposit, 50, 4), kOk);
  ASSERT_EQ(add_to_drawer(drawers_, 0, tender_code::kCash, 50, 4), kOk);
  EXPECT_EQ(qvtest::read_file(installation_.user() + "QVPS0106.DAT"), before);
}

}  // namespace

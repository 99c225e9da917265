// The clear of the year-to-date profit and loss on the demo company: the
// entries and their batch totals, and the refusals before anything is
// written.
#include "gl/masters/clear_profit_loss/clear_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "gl/ledger/postings_file.h"
#include "gl/ledger/ledger_files.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/dispatch/start_up.h"
#include "tests/support/ledger_installation.h"
#include "tests/support/library_state.h"

namespace {

// Each test calls install first, which opens the three files on a new demo installation and names
// the two accounts in the plan. It then sets the balances it needs and, where they do not sum to
// zero, profit_balance, which the program would take from the account typed.
class ClearRunTest : public ::testing::Test {
 protected:
  // Text passed in postings becomes an extra definition that seeds the postings file; without it
  // no definition is added.
  void install(const std::string& postings = "") {
    std::map<std::string, std::string> extra;
    if (!postings.empty()) extra["test/postings.def"] = "seed QVGL 01 5\n" + postings;
    installation_ = std::make_unique<qvtest::LedgerInstallation>(extra);
    ASSERT_TRUE(installation_->compiled()) << installation_->messages();
    installation_->use_in_this_process("QVGL");
    OpenFileRequest list[] = {{ledger_file::kAccounts, 0, 1, &files_.accounts},
                              {ledger_file::kAccountIndex, 0, 1, &files_.account_index},
                              {ledger_file::kPostings, 0, 1, &files_.postings},
                              {}};
    ASSERT_EQ(open_data_files("QVGL", "01", list), kOk);
    std::strcpy(plan_.profit_account, "3200000");
    std::strcpy(plan_.retained_earnings, "3100000");
  }
  // Runs before the members are destroyed, so the library's state is reset while the installation
  // still exists.
  void TearDown() override { qvtest::reset_library_state(); }

  void set_balance(const char* account, double balance) {
    int32_t n = find_account_exactly(account, files_.account_index);
    ASSERT_GT(n, 0);
    // The record is read before the balance is put, so that the write keeps the account's other
    // fields.
    ASSERT_EQ(access_record(kDataRecord, &n, files_.accounts, kReadWaiting), kOk);
    (void)put_field_value(kDataRecord, account_field::kBalance, &balance, files_.accounts);
    ASSERT_EQ(access_record(kDataRecord, &n, files_.accounts, kWriteRecord), kOk);
  }

  int32_t postings_in_use() {
    int32_t header[4];
    EXPECT_EQ(read_file_header(header, files_.postings), kOk);
    return header[kHeaderInUse];
  }

  // Changes only the count in the header, not the records: with a capacity of 100, asking for 3
  // free sets 97 in use.
  void set_free_postings(int32_t free) {
    int32_t header[4];
    ASSERT_EQ(read_file_header(header, files_.postings), kOk);
    header[kHeaderInUse] = header[kHeaderCapacity] - free;
    ASSERT_EQ(write_file_header(header, files_.postings), kOk);
  }

  std::unique_ptr<qvtest::LedgerInstallation> installation_;
  ClearFiles files_;
  ClearPlan plan_;
};

TEST_F(ClearRunTest, WithEveryProfitAndLossBalanceZeroThereIsNothingToWrite) {
  install();
  // The new plan's profit_balance of 0 agrees with a sum of 0, so the first check passes.
  ASSERT_EQ(plan_clear(files_, &plan_), kOk);
  EXPECT_EQ(plan_.entries, 0);
  ASSERT_EQ(write_clearing_entries(files_, plan_, "YE1996", 1), kOk);
  EXPECT_EQ(postings_in_use(), 0);
}

TEST_F(ClearRunTest, EachBalanceIsClearedAndTheProfitMovesIntoRetainedEarnings) {
  install();
  set_balance("4000000", -5000.00);
  set_balance("6000000", 3000.00);
  // -5000.00 + 3000.00 = -2000.00. The two accounts and the two entries that move the profit make
  // the 4 expected below.
  plan_.profit_balance = -2000.00;
  ASSERT_EQ(plan_clear(files_, &plan_), kOk);
  EXPECT_EQ(plan_.entries, 4);
  EXPECT_DOUBLE_EQ(plan_.profit, -2000.00);
  ASSERT_EQ(write_clearing_entries(files_, plan_, "YE1996", 36160), kOk);
  const struct {
    const char* account;
    double amount;
  } expected[] = {{"4000000", 5000.00}, {"6000000", -3000.00}, {"3200000", 2000.00}, {"3100000", -2000.00}};
  // The postings file starts empty, so the entries are records 1 to 4 in the order written: the
  // accounts as the walk meets them, then the profit account, then retained earnings.
  for (int i = 0; i < 4; ++i) {
    int32_t n = i + 1;
    ASSERT_EQ(access_record(kDataRecord, &n, files_.postings, kReadWaiting), kOk);
    char account[8] = {}, text[32] = {};
    double amount = 0;
    (void)get_field_value(kDataRecord, posting_field::kAccount, account, files_.postings);
    (void)get_field_value(kDataRecord, posting_field::kAmount, &amount, files_.postings);
    (void)get_field_value(kDataRecord, posting_field::kDescription, text, files_.postings);
    EXPECT_STREQ(account, expected[i].account);
    EXPECT_DOUBLE_EQ(amount, expected[i].amount);
    // Only the 19 characters of the text are compared, so whatever follows them in the field does
    // not matter.
    EXPECT_EQ(std::string(text).substr(0, 19), "Clear Profit & Loss");
    EXPECT_FALSE(posting_is_updated(files_.postings));
  }
  BatchTotals totals;
  ASSERT_EQ(read_batch_totals(files_.postings, &totals), kOk);
  // All four entries: 5000.00 - 3000.00 + 2000.00 - 2000.00 = 2000.00. The two profit-and-loss
  // entries alone, 5000.00 - 3000.00, give the same figure.
  EXPECT_DOUBLE_EQ(totals.batch, 2000.00);
  EXPECT_DOUBLE_EQ(totals.profit_and_loss, 2000.00);
}

TEST_F(ClearRunTest, TheRefusalsComeBeforeAnythingIsWritten) {
  install("record\n  posting-type \"J\" account \"1000000\" amount 1.00\n");
  set_balance("4000000", -5000.00);
  set_balance("6000000", 3000.00);
  // In cents this is -199999 against -200000. The posting not yet updated is in the file already,
  // so getting 117 also shows that the sums are compared first.
  plan_.profit_balance = -1999.99;  // a cent apart
  EXPECT_EQ(plan_clear(files_, &plan_), 117);
  plan_.profit_balance = -2000.00;
  EXPECT_EQ(plan_clear(files_, &plan_), 446);  // the posting not yet updated
}

TEST_F(ClearRunTest, TheEntriesNeedAsManyFreeRecords) {
  install();
  set_balance("4000000", -5000.00);
  set_balance("6000000", 3000.00);
  plan_.profit_balance = -2000.00;
  // The plan needs 4 records, so 3 and 4 free test both sides of the limit.
  set_free_postings(3);
  EXPECT_EQ(plan_clear(files_, &plan_), 122);
  set_free_postings(4);
  EXPECT_EQ(plan_clear(files_, &plan_), kOk);
}

}  // namespace

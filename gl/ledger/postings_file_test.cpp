// The batch totals of the postings file: each add and remove as a table,
// and two stations posting at once, on the demo company's files.
#include "gl/ledger/postings_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gl/ledger/ledger_files.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/dispatch/start_up.h"
#include "tests/support/child_process.h"
#include "tests/support/ledger_installation.h"
#include "tests/support/library_state.h"

namespace {

struct Slots {
  int16_t accounts = -1;
  int16_t index = -1;
  int16_t postings = -1;
};

// Every test starts with the three files open. The slots live in the fixture, so calling
// open_files again replaces them for the helpers as well.
class PostingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(installation_.compiled()) << installation_.messages();
    installation_.make_paths_absolute();
    open_files();
  }
  void TearDown() override { qvtest::reset_library_state(); }

  void open_files() {
    qvtest::reset_library_state();
    setenv("TUSER", installation_.user().c_str(), 1);
    setenv("TFILES", installation_.files().c_str(), 1);
    std::strcpy(g_program.module, "QVGL");
    std::strcpy(g_program.company, "01");
    slots_ = Slots{};
    OpenFileRequest list[] = {{ledger_file::kAccounts, 1, 0, &slots_.accounts},
                              {ledger_file::kAccountIndex, 1, 0, &slots_.index},
                              {ledger_file::kPostings, 0, 0, &slots_.postings},
                              {}};
    ASSERT_EQ(open_data_files("QVGL", "01", list), kOk);
  }

  // A journal posting in the buffer.
  void posting(const char* account, double amount, char updated = ' ') {
    (void)clear_record_fields(kDataRecord, slots_.postings);
    (void)put_field_value(kDataRecord, posting_field::kType, "J", slots_.postings);
    (void)put_field_value(kDataRecord, posting_field::kAccount, account, slots_.postings);
    (void)put_field_value(kDataRecord, posting_field::kAmount, &amount, slots_.postings);
    // The field is written as text, so the single character needs its ending zero.
    char flag[2] = {updated, 0};
    (void)put_field_value(kDataRecord, posting_field::kUpdated, flag, slots_.postings);
  }

  // Reads record 0 into the postings buffer and so wipes out a posting prepared there. Call it
  // before posting(), or after the add.
  BatchTotals totals() {
    BatchTotals t;
    EXPECT_EQ(read_batch_totals(slots_.postings, &t), kOk);
    return t;
  }

  // Overwrites the buffer with record 0 in the same way as totals().
  int32_t control_long(int16_t field) {
    int32_t zero = 0, value = 0;
    EXPECT_EQ(access_record(kControlRecord, &zero, slots_.postings, kReadWaiting), kOk);
    (void)get_field_value(kControlRecord, field, &value, slots_.postings);
    return value;
  }

  qvtest::LedgerInstallation installation_;
  Slots slots_;
};

TEST_F(PostingsFileTest, AnAccountTypeComesFromTheChartAndAMissingAccountCountsAsBalanceSheet) {
  EXPECT_EQ(account_type_of("1000000", slots_.accounts, slots_.index), 1);
  EXPECT_EQ(account_type_of("4000000", slots_.accounts, slots_.index), 4);
  EXPECT_EQ(account_type_of("9990000", slots_.accounts, slots_.index), 0);
  EXPECT_EQ(find_account_exactly("1000000", slots_.index), 1);
  // The key is '1', '0' and five zero bytes, so a number that merely begins with 10 does not
  // match.
  EXPECT_EQ(find_account_exactly("10", slots_.index), kSearchNotFound);
}

// The two changes are what the add should do to the totals; the remove should then undo exactly
// that.
struct TotalsCase {
  const char* account;
  double amount;
  char updated;
  double batch_change;
  double profit_and_loss_change;
};

TEST_F(PostingsFileTest, EachAddAndRemoveMovesTheTotalsOfPostingsNotYetUpdated) {
  const TotalsCase cases[] = {
      {"1000000", 100.00, ' ', 100.00, 0},       // balance sheet: 67 only
      {"4000000", -250.10, ' ', -250.10, -250.10},  // profit and loss: both
      {"6000000", 10.005, 'N', 10.01, 10.01},    // 'N' is not updated; stored rounded to 2 places
      {"4000000", 75.00, 'Y', 0, 0},             // born updated: neither
      {"9990000", 12.00, ' ', 12.00, 0},         // not on file: balance sheet
  };
  for (const TotalsCase& c : cases) {
    SCOPED_TRACE(std::string(c.account) + " " + c.updated);
    BatchTotals before = totals();
    posting(c.account, c.amount, c.updated);
    // Looks only at the accounts and index slots, so the prepared posting stays in its buffer.
    int16_t type = account_type_of(c.account, slots_.accounts, slots_.index);
    int32_t record = 0;
    ASSERT_EQ(add_posting_with_totals(slots_.postings, type, LastEntered::kKeep, &record), kOk);
    BatchTotals added = totals();
    // Differences are compared, so a case doesn't depend on what the batch held before. The small
    // tolerance covers the binary error of the subtraction.
    EXPECT_NEAR(added.batch - before.batch, c.batch_change, 1e-9);
    EXPECT_NEAR(added.profit_and_loss - before.profit_and_loss, c.profit_and_loss_change, 1e-9);
    // The same type must be given as for the add, or the profit-and-loss total would not return to
    // its old value.
    ASSERT_EQ(remove_posting_with_totals(slots_.postings, record, type), kOk);
    BatchTotals removed = totals();
    EXPECT_NEAR(removed.batch, before.batch, 1e-9);
    EXPECT_NEAR(removed.profit_and_loss, before.profit_and_loss, 1e-9);
    // Restored totals alone would not prove that the record itself was deleted.
    EXPECT_NE(check_file_record_free(record, slots_.postings), kRecordInUse);
  }
}

TEST_F(PostingsFileTest, AnAddOfPostingEntryBecomesTheLastEnteredAndLeavesThePostingInTheBuffer) {
  posting("1000000", 250.00);
  (void)put_field_value(kDataRecord, posting_field::kReference, "000100", slots_.postings);
  int32_t first = 0, second = 0;
  ASSERT_EQ(add_posting_with_totals(slots_.postings, 1, LastEntered::kSet, &first), kOk);
  EXPECT_EQ(control_long(posting_control_field::kLastEntered), first);
  posting("4000000", -250.00);
  BatchTotals after;
  // The second posting brings the batch from 250.00 to 0.00, while profit and loss gets only its
  // own -250.00. These exact values need both totals to be 0 when the test starts.
  ASSERT_EQ(add_posting_with_totals(slots_.postings, 4, LastEntered::kKeep, &second, &after), kOk);
  // Taken before control_long is called below, as that reads record 0 over the posting this check
  // is about.
  double amount = 0;
  (void)get_field_value(kDataRecord, posting_field::kAmount, &amount, slots_.postings);
  // kKeep must leave the first posting as the last entered, although a newer one is on file.
  EXPECT_EQ(control_long(posting_control_field::kLastEntered), first);
  EXPECT_DOUBLE_EQ(after.batch, 0.0);
  EXPECT_DOUBLE_EQ(after.profit_and_loss, -250.00);
  EXPECT_DOUBLE_EQ(amount, -250.00);
}

TEST_F(PostingsFileTest, TwoStationsPostingAtOnceKeepTheTotalsEqualToTheSumsOverTheFile) {
  constexpr int kStations = 2;
  constexpr int kEach = 60;
  qvtest::reset_library_state();  // each station opens its own files
  auto results = qvtest::run_in_children(kStations, [&](int station) {
    open_files();
    for (int i = 0; i < kEach; ++i) {
      const char* account = i % 3 == 0 ? "4000000" : "1000000";
      // Station 0 begins at 10.25 and station 1 ends at 20.50 + 0.59 = 21.09. As no amount is
      // zero, a lost update would leave the batch total short.
      posting(account, (station + 1) * 10.25 + i * 0.01);
      int32_t record = 0;
      int16_t type = account_type_of(account, slots_.accounts, slots_.index);
      // kSet makes each add write the last entered as well, so both stations keep changing record
      // 0.
      if (add_posting_with_totals(slots_.postings, type, LastEntered::kSet, &record) != kOk) std::_Exit(3);
    }
  });
  for (const auto& r : results) ASSERT_EQ(r.exit_status, 0) << r.output;
  open_files();
  double batch = 0, profit_and_loss = 0;
  int count = 0;
  int32_t header[4];
  ASSERT_EQ(read_file_header(header, slots_.postings), kOk);
  // Numbers up to the highest may include free records, which are skipped; record 0 is no posting,
  // so the count starts at 1.
  for (int32_t n = 1; n <= header[kHeaderHighest]; ++n) {
    if (check_file_record_free(n, slots_.postings) != kRecordInUse) continue;
    // access_record takes the number by pointer, so it gets a copy and the loop counter stays out
    // of its reach.
    int32_t record = n;
    ASSERT_EQ(access_record(kDataRecord, &record, slots_.postings, kReadWaiting), kOk);
    double amount = 0;
    // Seven characters of account number and the ending zero.
    char account[8] = {};
    (void)get_field_value(kDataRecord, posting_field::kAmount, &amount, slots_.postings);
    (void)get_field_value(kDataRecord, posting_field::kAccount, account, slots_.postings);
    batch += amount;
    // Stands in for the type test of the totals: of the two accounts posted to, only 4000000 is
    // profit and loss.
    if (std::strcmp(account, "4000000") == 0) profit_and_loss += amount;
    ++count;
  }
  // 2 x 60 = 120 postings, which also requires the file to hold none before the stations start.
  EXPECT_EQ(count, kStations * kEach);
  BatchTotals t = totals();
  // The sum here is never rounded while the totals are rounded at each change, so they may differ
  // slightly; half a cent still catches a single lost posting.
  EXPECT_NEAR(t.batch, batch, 0.005);
  EXPECT_NEAR(t.profit_and_loss, profit_and_loss, 0.005);
}

}  // namespace

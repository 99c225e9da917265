// The update to masters as a table of postings on the demo company, the
// month close with late postings and the generated year-end entries, and
// Clear Postings.
#include "gl/posting/update_masters/masters_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "gl/ledger/postings_file.h"
#include "gl/ledger/ledger_files.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/dispatch/start_up.h"
#include "lib/text/dates.h"
#include "tests/support/ledger_installation.h"
#include "tests/support/library_state.h"

namespace {

// Demo accounts: cash 1000000 (type 1, balance 12500.00), accounts payable
// 2000000 (2), retained earnings 3100000 and current-year profit 3200000
// (3), sales 4000000 (4), wages 6000000 (6).
const char kEmployees[] =
    "seed QVGL 01 7\n"
    "record\n"
    "  employee 1 name \"Ann Baker\" status \"A\" quarter-count 254 year-count 3\n"
    "record\n"
    "  employee 2 name \"Carl Dunn\" status \"C\"\n";

// Builds the definition of one posting; extra is added as it stands, for employee fields or the
// updated and posted marks.
std::string posting(const char* type, const char* account, const char* amount, const char* date,
                    const std::string& extra = "") {
  // The text 0 goes in without quotes and stands for no date; other dates are quoted.
  std::string when = std::strcmp(date, "0") == 0 ? date : std::string("\"") + date + "\"";
  return std::string("record\n  posting-type \"") + type + "\" account \"" + account + "\" amount " + amount +
         " date " + when + " reference \"000100\" description \"Test\"" + (extra.empty() ? "" : " " + extra) +
         "\n";
}

// Each test installs its own postings, so the fixture has no SetUp: install() must run before the
// other helpers, which read through the slots it fills.
class MastersRunTest : public ::testing::Test {
 protected:
  // The postings become records 1, 2, 3 and so on in the order given, which is how the tests name
  // them. A test that needs batch totals puts a control block before its first record.
  void install(const std::string& postings) {
    installation_ = std::make_unique<qvtest::LedgerInstallation>(std::map<std::string, std::string>{
        {"test/employees.def", kEmployees}, {"test/postings.def", "seed QVGL 01 5\n" + postings}});
    ASSERT_TRUE(installation_->compiled()) << installation_->messages();
    installation_->use_in_this_process("QVGL");
    // Each request names the slot its file is to fill, and the empty one ends the list. The two
    // index files serve the look-ups by account number and by employee.
    OpenFileRequest list[] = {{ledger_file::kAccounts, 0, 1, &files_.accounts},
                              {ledger_file::kAccountPeriods, 0, 1, &files_.periods},
                              {ledger_file::kAccountIndex, 1, 0, &files_.account_index},
                              {ledger_file::kPostings, 0, 1, &files_.postings},
                              {ledger_file::kEmployees, 0, 1, &files_.employees},
                              {ledger_file::kEmployeeIndex, 1, 0, &files_.employee_index},
                              {}};
    ASSERT_EQ(open_data_files("QVGL", "01", list), kOk);
  }
  void TearDown() override { qvtest::reset_library_state(); }

  static int32_t day(const char* text) { return date_text_to_days(text); }

  int32_t account_record(const char* number) { return find_account_exactly(number, files_.account_index); }

  // Reads one field of an account, choosing the file by the field number.
  double account(const char* number, int16_t field_number) {
    int32_t n = account_record(number);
    EXPECT_GT(n, 0) << number;
    // Fields 14 to 49 are the monthly ones, from the history of January (13 + 1) to the
    // accumulated balance of December (37 + 12), and live in the periods file. Both files are read
    // with the same record number, so an account and its months must share it.
    int16_t slot = field_number >= 14 && field_number <= 49 ? files_.periods : files_.accounts;
    EXPECT_EQ(access_record(kDataRecord, &n, slot, kReadWaiting), kOk);
    double value = 0;
    (void)get_field_value(kDataRecord, field_number, &value, slot);
    return value;
  }

  // T has to be the type the field is stored as, double for an amount and uint8_t for a count,
  // because the value is written straight into the variable.
  template <typename T>
  T employee(int32_t record, int16_t field_number) {
    int32_t n = record;
    EXPECT_EQ(access_record(kDataRecord, &n, files_.employees, kReadWaiting), kOk);
    T value{};
    (void)get_field_value(kDataRecord, field_number, &value, files_.employees);
    return value;
  }

  std::string posting_text(int32_t record, int16_t field_number) {
    int32_t n = record;
    EXPECT_EQ(access_record(kDataRecord, &n, files_.postings, kReadWaiting), kOk);
    // The buffer starts all zero, so the result is an empty string when nothing is written to it.
    char text[64] = {};
    (void)get_field_value(kDataRecord, field_number, text, files_.postings);
    return text;
  }

  template <typename T>
  T control(int16_t field_number) {
    // The control record is addressed as record 0 and read afresh on each call, so a value changed
    // by the run in between is seen.
    int32_t zero = 0;
    EXPECT_EQ(access_record(kControlRecord, &zero, files_.postings, kReadWaiting), kOk);
    T value{};
    (void)get_field_value(kControlRecord, field_number, &value, files_.postings);
    return value;
  }

  // The sums the batch totals must equal: the postings not yet updated.
  BatchTotals sums_over_file() {
    BatchTotals sums;
    int32_t header[4];
    EXPECT_EQ(read_file_header(header, files_.postings), kOk);
    // Records count from 1 up to the highest one used. Numbers in between may be free, as after
    // Clear Postings, and are skipped before they are read.
    for (int32_t n = 1; n <= header[kHeaderHighest]; ++n) {
      if (check_file_record_free(n, files_.postings) != kRecordInUse) continue;
      int32_t record = n;
      EXPECT_EQ(access_record(kDataRecord, &record, files_.postings, kReadWaiting), kOk);
      // An updated posting has already left the batch totals, even while its record is still in
      // the file.
      if (posting_is_updated(files_.postings)) continue;
      double amount = 0;
      char number[8] = {};
      (void)get_field_value(kDataRecord, posting_field::kAmount, &amount, files_.postings);
      (void)get_field_value(kDataRecord, posting_field::kAccount, number, files_.postings);
      // The account type decides whether the amount also counts towards profit and loss. For an
      // account not on file, such as 9990000, only the batch sum grows.
      sums = change_batch_totals(sums, amount, account_type_of(number, files_.accounts, files_.account_index), 1);
    }
    return sums;
  }

  // Every account's balance added up: posting a balanced batch keeps it.
  double sum_of_balances() {
    double sum = 0;
    int32_t header[4];
    EXPECT_EQ(read_file_header(header, files_.accounts), kOk);
    for (int32_t n = 1; n <= header[kHeaderHighest]; ++n) {
      if (check_file_record_free(n, files_.accounts) != kRecordInUse) continue;
      int32_t record = n;
      EXPECT_EQ(access_record(kDataRecord, &record, files_.accounts, kReadWaiting), kOk);
      double balance = 0;
      (void)get_field_value(kDataRecord, account_field::kBalance, &balance, files_.accounts);
      sum += balance;
    }
    // Rounding to whole cents removes the tiny errors of adding many doubles, so two sums can be
    // compared as equal whatever the order of the additions.
    return std::round(sum * 100) / 100;
  }

  // Makes the postings file look nearly full without adding records: only the in-use count in the
  // header changes. With a capacity of 100 and 5 free, 95 would be written.
  void set_free_postings(int32_t free) {
    int32_t header[4];
    ASSERT_EQ(read_file_header(header, files_.postings), kOk);
    header[kHeaderInUse] = header[kHeaderCapacity] - free;
    ASSERT_EQ(write_file_header(header, files_.postings), kOk);
  }

  // The plain update: the late-posting, profit and month-close options stay at their defaults, and
  // a test switches on what it needs. The entry date is the cut-off date, and the two accounts are
  // the demo company's current-year profit and retained earnings.
  UpdateOptions options(const char* cut_off, int16_t fiscal_month = 12) {
    UpdateOptions o;
    o.cut_off = day(cut_off);
    o.fiscal_month = fiscal_month;
    o.entry_date = day(cut_off);
    std::strcpy(o.reference, "YE0001");
    std::strcpy(o.profit_account, "3200000");
    std::strcpy(o.retained_earnings, "3100000");
    return o;
  }

  std::unique_ptr<qvtest::LedgerInstallation> installation_;
  UpdateFiles files_;
};

TEST_F(MastersRunTest, EachPostingGoesIntoItsAccountAndEmployeeOrWaitsForALaterRun) {
  // The seed's batch totals: the sums of postings 1-9.
  install("control\n  batch-total 90.00 profit-and-loss-total 785.00\n" +
          posting("J", "1000000", "250.00", "03/15/99") +                 // 1 balance sheet
          posting("J", "4000000", "-250.00", "03/15/99") +                // 2 profit and loss
          posting("J", "1000000", "50.00", "04/01/99") +                  // 3 after the cut-off
          posting("J", "9990000", "10.00", "03/10/99") +                  // 4 no such account
          posting("C", "6000000", "30.00", "03/10/99", "employee 7 payroll-type 1") +  // 5 no such employee
          posting("C", "6000000", "1000.00", "03/12/99", "employee 1 payroll-type 1 count 3") +  // 6 pay
          posting("C", "2000000", "-25.00", "03/12/99", "employee 1 payroll-type 3") +  // 7 a deduction
          posting("C", "6000000", "5.00", "03/12/99", "employee 2 count 2") +          // 8 no payroll type
          posting("C", "1000000", "-980.00", "03/12/99") +                              // 9
          posting("J", "4000000", "-99.00", "03/01/99", "updated \"Y\" posted \"Y\""));  // 10 updated
  // Cash has an opening balance, so it is noted before the run and the checks work on the change.
  double cash = account("1000000", account_field::kBalance);
  UpdateResult r = update_masters_run(files_, options("03/31/99"));
  ASSERT_EQ(r.status, kOk);
  // Posted are 1, 2, 6, 7, 8 and 9. Posting 3 lies after the cut-off and is not reported as
  // waiting, and posting 10 was updated before the run.
  EXPECT_EQ(r.posted, 6);
  ASSERT_EQ(r.waiting.size(), 2u);
  EXPECT_EQ(r.waiting[0].record, 4);
  EXPECT_EQ(r.waiting[0].why, Waits::kAccountMissing);
  EXPECT_EQ(r.waiting[1].record, 5);
  EXPECT_EQ(r.waiting[1].why, Waits::kEmployeeMissing);

  // The 50.00 of posting 3 must not show here: 250.00 - 980.00 gives -730.00.
  EXPECT_DOUBLE_EQ(account("1000000", account_field::kCurrentPeriod), 250.00 - 980.00);
  EXPECT_DOUBLE_EQ(account("1000000", account_field::kBalance), cash + 250.00 - 980.00);
  EXPECT_DOUBLE_EQ(account("4000000", account_field::kCurrentPeriod), -250.00);
  // Postings 6 and 8 give 1000.00 + 5.00. The 30.00 of posting 5 is absent, so a posting whose
  // employee is missing does not reach its account either.
  EXPECT_DOUBLE_EQ(account("6000000", account_field::kBalance), 1005.00);
  EXPECT_DOUBLE_EQ(account("2000000", account_field::kCurrentPeriod), -25.00);

  // Pay adds, a deduction (a credit) adds its amount positive; the one-byte
  // counts stop at 255.
  EXPECT_DOUBLE_EQ(employee<double>(1, employee_field::quarter_amount(1)), 1000.00);
  EXPECT_DOUBLE_EQ(employee<double>(1, employee_field::year_amount(1)), 1000.00);
  EXPECT_DOUBLE_EQ(employee<double>(1, employee_field::quarter_amount(3)), 25.00);
  EXPECT_DOUBLE_EQ(employee<double>(1, employee_field::year_amount(3)), 25.00);
  // 254 + 3 would be 257, which wraps to 1 in one byte; the count is held at 255 instead. The year
  // count has room and goes from 3 to 6.
  EXPECT_EQ(employee<uint8_t>(1, employee_field::kQuarterCount), 255);
  EXPECT_EQ(employee<uint8_t>(1, employee_field::kYearCount), 6);
  // Posting 8 has a count but no payroll type, so the count is added while the amounts of the
  // employee stay as they were.
  EXPECT_EQ(employee<uint8_t>(2, employee_field::kQuarterCount), 2);
  EXPECT_DOUBLE_EQ(employee<double>(2, employee_field::quarter_amount(1)), 0.0);

  for (int32_t n : {1, 2, 6, 7, 8, 9}) {
    EXPECT_EQ(posting_text(n, posting_field::kPosted), "Y") << n;
    EXPECT_EQ(posting_text(n, posting_field::kUpdated), "Y") << n;
  }
  // All three reasons for staying behind leave the mark blank, which lets a later run take the
  // posting up.
  for (int32_t n : {3, 4, 5}) EXPECT_EQ(posting_text(n, posting_field::kUpdated), " ") << n;

  // The run keeps the totals by taking out what it posts, and the sums are worked out
  // independently from the records. The six posted amounts add up to 0.00, so the batch total
  // stays at 90.00, while profit and loss falls from 785.00 by 755.00 to 30.00.
  BatchTotals sums = sums_over_file();
  EXPECT_NEAR(control<double>(posting_control_field::kBatchTotal), sums.batch, 1e-9);
  EXPECT_NEAR(control<double>(posting_control_field::kProfitAndLossTotal), sums.profit_and_loss, 1e-9);
  EXPECT_EQ(control<int32_t>(posting_control_field::kLastEntered), 0);
  EXPECT_DOUBLE_EQ(control<double>(posting_control_field::kNetProfit), 0.0);
  char present[2] = {};
  int32_t zero = 0;
  ASSERT_EQ(access_record(kControlRecord, &zero, files_.postings, kReadWaiting), kOk);
  (void)get_field_value(kControlRecord, posting_control_field::kUpdatedPresent, present, files_.postings);
  EXPECT_STREQ(present, "Y");

  // Clear Postings: the updated ones go, the totals are the sums of the rest.
  ASSERT_EQ(clear_updated_postings(files_), kOk);
  // Record 10 goes as well: clearing looks at the updated mark, not at which run set it.
  for (int32_t n : {1, 2, 6, 7, 8, 9, 10}) EXPECT_NE(check_file_record_free(n, files_.postings), kRecordInUse);
  for (int32_t n : {3, 4, 5}) EXPECT_EQ(check_file_record_free(n, files_.postings), kRecordInUse);
  // What is left is 50.00 + 10.00 + 30.00.
  EXPECT_NEAR(control<double>(posting_control_field::kBatchTotal), 90.00, 1e-9);
  // Only posting 5 is on a profit-and-loss account; posting 3 is on cash and the account of
  // posting 4 has no type.
  EXPECT_NEAR(control<double>(posting_control_field::kProfitAndLossTotal), 30.00, 1e-9);
  ASSERT_EQ(access_record(kControlRecord, &zero, files_.postings, kReadWaiting), kOk);
  (void)get_field_value(kControlRecord, posting_control_field::kUpdatedPresent, present, files_.postings);
  EXPECT_STREQ(present, "N");
}

TEST_F(MastersRunTest, AnUndatedPostingWaitsAndARerunPostsNothingTwice) {
  install("control\n  batch-total 30.00\n" + posting("J", "1000000", "10.00", "0") +
          posting("J", "1000000", "20.00", "03/01/99"));
  double cash = account("1000000", account_field::kBalance);
  UpdateResult first = update_masters_run(files_, options("03/31/99"));
  ASSERT_EQ(first.status, kOk);
  // The undated posting is listed with its reason, unlike one that is merely after the cut-off.
  ASSERT_EQ(first.waiting.size(), 1u);
  EXPECT_EQ(first.waiting[0].why, Waits::kNoDate);
  UpdateResult again = update_masters_run(files_, options("03/31/99"));
  // The dated posting now carries the updated mark and the other still has no date, so the second
  // run finds nothing to post and cash holds the 20.00 once.
  EXPECT_EQ(again.posted, 0);
  EXPECT_DOUBLE_EQ(account("1000000", account_field::kBalance), cash + 20.00);
}

// Fiscal month 12, cut-off 06/30/95: an expense of November 1994 belongs to
// the previous fiscal year.
TEST_F(MastersRunTest, ALatePostingOfLastYearGoesIntoTheHistoryAndRetainedEarningsWithItsEntries) {
  // In month indexes November 1994 is 1139, the cut-off month 1146 and the end of the previous
  // fiscal year 1140. The postings are thus inside the 12-month window, which starts at 1134, but
  // in an earlier fiscal year.
  install(posting("J", "6000000", "100.00", "11/15/94") + posting("J", "1000000", "-100.00", "11/15/94"));
  double balances = sum_of_balances();
  double cash = account("1000000", account_field::kBalance);
  double retained = account("3100000", account_field::kBalance);
  UpdateOptions o = options("06/30/95");
  o.earlier_months = true;
  o.profit = true;
  // Room for exactly the entries needed: the net-profit entry, an
  // adjustment and a year-end group of three.
  RunPeriods periods = run_periods(o.cut_off, o.fiscal_month);
  // One net-profit entry is counted for the run, and the wages posting adds 1 + 3. The cash
  // posting is on a balance-sheet account and adds none.
  ASSERT_EQ(count_records_needed(files_, o, periods), 5);
  // Exactly enough room must be accepted; a later test takes one place away and expects a refusal.
  set_free_postings(5);
  UpdateResult r = update_masters_run(files_, o);
  ASSERT_EQ(r.status, kOk);
  EXPECT_EQ(r.posted, 2);
  EXPECT_EQ(r.generated, 4);  // no net-profit entry: nothing of the cut-off month

  // The wages account is walked only to the end of its own fiscal year, indexes 1139 and 1140.
  // January and the balance, which is the year to date, stay untouched.
  EXPECT_DOUBLE_EQ(account("6000000", period_field::history(11)), 100.00);
  EXPECT_DOUBLE_EQ(account("6000000", period_field::accumulated(11)), 100.00);
  EXPECT_DOUBLE_EQ(account("6000000", period_field::accumulated(12)), 100.00);
  EXPECT_DOUBLE_EQ(account("6000000", period_field::accumulated(1)), 0.0);
  EXPECT_DOUBLE_EQ(account("6000000", account_field::kBalance), 0.0);
  // The current-year profit account follows the same walk as the expense it sums up.
  EXPECT_DOUBLE_EQ(account("3200000", period_field::history(11)), 100.00);
  EXPECT_DOUBLE_EQ(account("3200000", period_field::accumulated(12)), 100.00);
  // Retained earnings carry the amount on from the new year, indexes 1141 to 1145. The cut-off
  // month itself is not in the history, so month 6 stays zero.
  for (int16_t m = 1; m <= 5; ++m) EXPECT_DOUBLE_EQ(account("3100000", period_field::accumulated(m)), 100.00) << m;
  EXPECT_DOUBLE_EQ(account("3100000", period_field::accumulated(6)), 0.0);
  EXPECT_DOUBLE_EQ(account("3100000", account_field::kBalance), retained + 100.00);
  // A balance-sheet account does not stop at the year end: it runs from November through May and
  // then into its balance.
  EXPECT_DOUBLE_EQ(account("1000000", period_field::history(11)), -100.00);
  EXPECT_DOUBLE_EQ(account("1000000", period_field::accumulated(5)), -100.00);
  EXPECT_DOUBLE_EQ(account("1000000", account_field::kBalance), cash - 100.00);
  // The expense never reaches the balance of 6000000; its 100.00 lands in retained earnings and
  // offsets the -100.00 of cash.
  EXPECT_DOUBLE_EQ(sum_of_balances(), balances);

  // The generated entries, born updated, at records 3-6.
  const struct {
    const char* text;
    const char* account;
    const char* date;
  } entries[] = {{"Net Profit Adjustment", "3200000", "11/30/94"},
                 {"Retained Earnings Adj", "3100000", "12/31/94"},
                 {"Year End Clear", "6000000", "12/31/94"},
                 {"Year End Clear", "3200000", "12/31/94"}};
  // The seed holds two postings, so the entries follow from record 3 in the order of the table.
  // The adjustment is dated at the end of the posting's month, the other three at the end of its
  // fiscal year.
  for (int i = 0; i < 4; ++i) {
    int32_t n = 3 + i;
    // Only the start of the description is compared, over the length of the expected text.
    EXPECT_EQ(posting_text(n, posting_field::kDescription).substr(0, std::strlen(entries[i].text)), entries[i].text);
    EXPECT_EQ(posting_text(n, posting_field::kAccount), entries[i].account);
    EXPECT_EQ(posting_text(n, posting_field::kUpdated), "Y");
    // posting_text has just read record n, so the date comes from that same record without another
    // read.
    int32_t date = 0;
    (void)get_field_value(kDataRecord, posting_field::kDate, &date, files_.postings);
    EXPECT_EQ(days_to_date_text(date), entries[i].date);
  }
  EXPECT_NEAR(control<double>(posting_control_field::kBatchTotal), 0.0, 1e-9);
}

TEST_F(MastersRunTest, TheProfitOptionIsRefusedWithoutRoomForItsEntriesBeforeAnythingChanges) {
  install(posting("J", "6000000", "100.00", "11/15/94") + posting("J", "1000000", "-100.00", "11/15/94"));
  UpdateOptions o = options("06/30/95");
  o.earlier_months = true;
  o.profit = true;
  // A month close is asked for in the same run, so the test also shows that the refusal comes
  // before the close.
  o.history = 'Y';
  o.clear = 'Y';
  o.history_month = 6;
  double period = account("1000000", account_field::kCurrentPeriod);
  // One place fewer than the five that these postings and options need.
  set_free_postings(4);
  UpdateResult r = update_masters_run(files_, o);
  EXPECT_EQ(r.status, 119);
  EXPECT_EQ(r.posted, 0);
  EXPECT_DOUBLE_EQ(account("1000000", account_field::kCurrentPeriod), period);  // not closed
}

// Without the profit option last year's profit still moves into retained
// earnings, so the balances stay in balance.
TEST_F(MastersRunTest, HistoryWithoutTheProfitOptionKeepsTheLedgerInBalance) {
  // Sales are credits and so negative: a profit of 300.00 is the amount -300.00, and retained
  // earnings move by -300.00 as well.
  install(posting("J", "4000000", "-300.00", "11/15/94") + posting("J", "1000000", "300.00", "11/15/94"));
  double balances = sum_of_balances();
  double retained = account("3100000", account_field::kBalance);
  UpdateOptions o = options("06/30/95");
  o.earlier_months = true;
  UpdateResult r = update_masters_run(files_, o);
  ASSERT_EQ(r.status, kOk);
  // The profit option governs only the generated entries; the move into retained earnings happens
  // without them.
  EXPECT_EQ(r.generated, 0);
  EXPECT_DOUBLE_EQ(account("3100000", account_field::kBalance), retained - 300.00);
  EXPECT_DOUBLE_EQ(sum_of_balances(), balances);
}

// The month is posted in one run and closed in a second, so the close has current-period amounts
// to copy and clear.
TEST_F(MastersRunTest, AMonthClosedAndClearedIsNotCopiedIntoItsHistoryAgain) {
  install(posting("J", "1000000", "40.00", "03/10/99") + posting("J", "4000000", "-40.00", "03/10/99"));
  UpdateOptions post = options("03/31/99");
  ASSERT_EQ(update_masters_run(files_, post).status, kOk);
  UpdateOptions close = options("03/31/99");
  close.history = 'Y';
  close.clear = 'Y';
  close.history_month = 3;
  ASSERT_EQ(update_masters_run(files_, close).status, kOk);
  EXPECT_DOUBLE_EQ(account("4000000", period_field::history(3)), -40.00);
  // The history must be copied before the period is cleared, or the month would be stored as 0.00.
  EXPECT_DOUBLE_EQ(account("4000000", account_field::kCurrentPeriod), 0.0);
  // Again: refused, the history kept.
  EXPECT_EQ(update_masters_run(files_, close).status, 120);
  // A second copy would have put the cleared 0.00 over the -40.00.
  EXPECT_DOUBLE_EQ(account("4000000", period_field::history(3)), -40.00);
  // The next month closes.
  UpdateOptions april = options("04/30/99");
  // The refusal is tied to the month already closed, so the same options with April's date and
  // number go through.
  april.history = 'Y';
  april.clear = 'Y';
  april.history_month = 4;
  EXPECT_EQ(update_masters_run(files_, april).status, kOk);
}

TEST(ClosedMonthTest, TheMonthClosedIsTheLatestOfItsNumberUpToTheCutOff) {
  // This is index 1191. Month 2 is the month before it, while month 12 goes back to December 1998
  // (1188) and month 4 to April 1998 (1180), as neither has come yet in 1999.
  int32_t march_1999 = 3 + 12 * 99;
  EXPECT_EQ(closed_month_index(march_1999, 3), march_1999);
  EXPECT_EQ(closed_month_index(march_1999, 2), march_1999 - 1);
  EXPECT_EQ(closed_month_index(march_1999, 12), march_1999 - 3);
  EXPECT_EQ(closed_month_index(march_1999, 4), march_1999 - 11);
}

}  // namespace

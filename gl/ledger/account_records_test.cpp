// The account and its months as one: adds, deletes and the refusals of a
// delete, on the demo company's files.
#include "gl/ledger/account_records.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "gl/ledger/ledger_files.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/run/program.h"
#include "platform/fault.h"
#include "tests/support/ledger_installation.h"
#include "tests/support/library_state.h"

namespace {

constexpr int32_t kReceivablesRecord = 4;   // 1100000, balance 8200.00, no chains
constexpr int32_t kPayrollCashRecord = 2;   // 1010000, no amounts
constexpr int32_t kSeededAccounts = 46;

// Opens the chart of accounts of a test installation for each test. The tests share the pattern of
// the programs: fill or read the two record buffers, then call the account routines, which work on
// those buffers.
class AccountRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(installation_.compiled()) << installation_.messages();
    installation_.make_paths_absolute();
    open_files(installation_);
  }
  void TearDown() override { qvtest::reset_library_state(); }

  // Takes the installation as a parameter because the failed-write test opens a new one for each
  // round. The library state is dropped first, so that no slot or buffer of the files opened
  // before is carried over.
  void open_files(const qvtest::LedgerInstallation& installation) {
    qvtest::reset_library_state();
    setenv("TUSER", installation.user().c_str(), 1);
    setenv("TFILES", installation.files().c_str(), 1);
    std::strcpy(g_program.module, "QVGL");
    std::strcpy(g_program.company, "01");
    files_ = AccountFiles{};
    OpenFileRequest list[] = {{ledger_file::kAccounts, 0, 0, &files_.accounts},
                              {ledger_file::kAccountPeriods, 0, 0, &files_.periods},
                              {ledger_file::kAccountIndex, 0, 0, &files_.index},
                              {ledger_file::kDistributionMasterIndex, 0, 0, &files_.distribution_index},
                              {}};
    ASSERT_EQ(open_data_files("QVGL", "01", list), kOk);
  }

  // A new account in the buffers, as the add's forms leave it.
  void new_account(const char* number) {
    (void)clear_record_fields(kDataRecord, files_.accounts);
    (void)clear_record_fields(kDataRecord, files_.periods);
    // Both buffers have just been cleared, so every field not set here is blank or zero in the new
    // account.
    put_account_number(files_, number);
    uint8_t type = 6;
    (void)put_field_value(kDataRecord, account_field::kType, &type, files_.accounts);
    (void)put_field_value(kDataRecord, account_field::kDescription, "Freight Out", files_.accounts);
    // One amount in the months lets a test tell from the dump that the period buffer was written,
    // and not merely a blank record.
    double budget = 250;
    (void)put_field_value(kDataRecord, period_field::budget(3), &budget, files_.periods);
  }

  // Fills both buffers from the same record number; account_deletion_refusal looks at the two of
  // them.
  void read(int32_t record) {
    int32_t n = record;
    ASSERT_EQ(access_record(kDataRecord, &n, files_.accounts, kReadWaiting), kOk);
    ASSERT_EQ(access_record(kDataRecord, &n, files_.periods, kReadWaiting), kOk);
  }

  // Reads the header from the file at each call, so that the counts compared are those after the
  // operation under test.
  int32_t header_word(int16_t slot, int word) {
    int32_t header[4];
    EXPECT_EQ(read_file_header(header, slot), kOk);
    return header[word];
  }

  qvtest::LedgerInstallation installation_;
  AccountFiles files_;
};

TEST_F(AccountRecordsTest, AnAddWritesTheAccountAndItsMonthsAtOneRecordNumber) {
  new_account("6050000");
  int32_t record = 0;
  ASSERT_EQ(add_account(files_, &record), kOk);
  // The seeded accounts take records 1 to 46, so the new one gets 47.
  EXPECT_EQ(record, kSeededAccounts + 1);
  // The library lets go of the files before the dump and the checker look at them.
  qvtest::reset_library_state();

  qvtest::DumpedFile accounts = installation_.dump(ledger_file::kAccounts);
  qvtest::DumpedFile periods = installation_.dump(ledger_file::kAccountPeriods);
  EXPECT_EQ(accounts.field(record, account_field::kMain), "\"605\"");
  // The dump shows the text field at its full width, with the blanks that pad it.
  EXPECT_EQ(accounts.field(record, account_field::kDescription), "\"Freight Out                   \"");
  EXPECT_EQ(periods.field(record, period_field::kAccount), "\"6050000\"");
  EXPECT_EQ(periods.field(record, period_field::budget(3)), "250.0000");
  // Both headers count the new record.
  EXPECT_EQ(accounts.field(0, header_field::kInUse), std::to_string(kSeededAccounts + 1));
  // The months are written at a given record number and not added, so this count shows that such a
  // write to a free record is counted too.
  EXPECT_EQ(periods.field(0, header_field::kInUse), std::to_string(kSeededAccounts + 1));
  EXPECT_EQ(periods.field(0, header_field::kHighest), std::to_string(kSeededAccounts + 1));
  qvtest::ToolRun check = installation_.check();
  EXPECT_EQ(check.exit_status, 0) << check.output;
}

TEST_F(AccountRecordsTest, AnAddOfANumberOnFileChangesNothing) {
  new_account("1000000");
  int32_t record = 0;
  // The search under the add's locks finds 1000000 before anything is written, so both headers
  // still count 46 records.
  EXPECT_EQ(add_account(files_, &record), 100);
  EXPECT_EQ(header_word(files_.accounts, kHeaderInUse), kSeededAccounts);
  EXPECT_EQ(header_word(files_.periods, kHeaderInUse), kSeededAccounts);
}

// Whichever write of the add fails, the account never stands without its
// months, nor its months without the account.
TEST_F(AccountRecordsTest, AFailedWriteNeverLeavesHalfAnAccount) {
  new_account("6050000");
  platform::clear_faults();
  int32_t record = 0;
  // This run without a fault only finds out how many writes an add makes; the loop then lets each
  // of them fail in turn.
  ASSERT_EQ(add_account(files_, &record), kOk);
  const int writes = platform::fault_call_count(platform::FaultPoint::kWrite);
  ASSERT_GT(writes, 2);
  for (int n = 1; n <= writes; ++n) {
    // Every round needs its own installation: after an add that succeeded, 6050000 would be on
    // file and the next add would be refused as a duplicate.
    qvtest::LedgerInstallation fresh;
    ASSERT_TRUE(fresh.compiled());
    fresh.make_paths_absolute();
    open_files(fresh);
    new_account("6050000");
    // Set after the files are open and the buffers filled, so that write n is counted from the
    // start of the add.
    platform::fail_nth_call(platform::FaultPoint::kWrite, n, ENOSPC);
    int16_t status = add_account(files_, &record);
    // Cleared before the checks below, which must see the files as the add left them and not meet
    // the fault themselves.
    platform::clear_faults();
    // The search takes its number from the accounts buffer, where new_account put it.
    bool account = search_account(files_) > 0;
    bool account_record = check_file_record_free(kSeededAccounts + 1, files_.accounts) == kRecordInUse;
    bool months = check_file_record_free(kSeededAccounts + 1, files_.periods) == kRecordInUse;
    // The index entry, the account record and the months must agree: all three there or all three
    // absent.
    EXPECT_EQ(account, account_record) << "write " << n << " failing, status " << status;
    EXPECT_EQ(account_record, months) << "write " << n << " failing, status " << status;
    // The status must tell the truth as well: kOk exactly when the account is on file. A failing
    // write is not required to make the add fail.
    EXPECT_EQ(status == kOk, account) << "write " << n << " failing, status " << status;
  }
}

TEST_F(AccountRecordsTest, ADeleteTakesTheAccountAndItsMonths) {
  read(kPayrollCashRecord);
  // The refusal is a separate question that delete_account does not ask, so a caller has to put it
  // first, with both buffers read.
  ASSERT_EQ(account_deletion_refusal(files_), 0);
  ASSERT_EQ(delete_account(files_, kPayrollCashRecord), kOk);
  // kOk means here that the record is free; a record in use gives kRecordInUse.
  EXPECT_EQ(check_file_record_free(kPayrollCashRecord, files_.accounts), kOk);
  EXPECT_EQ(check_file_record_free(kPayrollCashRecord, files_.periods), kOk);
  EXPECT_EQ(header_word(files_.periods, kHeaderInUse), kSeededAccounts - 1);
  qvtest::reset_library_state();
  qvtest::ToolRun check = installation_.check();
  EXPECT_EQ(check.exit_status, 0) << check.output;
}

// One field that alone must stop a delete, and the message number expected for it.
struct RefusalCase {
  const char* what;
  int16_t field;  // of the account (file 1) or, when months, of its months
  bool months;
  int16_t refusal;
};

// Both ends of every chain are listed, since a link at either end is enough for a refusal. The
// months are sampled with one field each of history, budget and balance, including the first and
// the last month.
const RefusalCase kRefusalCases[] = {
    {"first autopost entry", account_field::kFirstAutopost, false, 105},
    {"last autopost entry", account_field::kLastAutopost, false, 105},
    {"format line before", account_field::kFirstLineBefore, false, 124},
    {"last format line before", account_field::kLastLineBefore, false, 124},
    {"format line after", account_field::kFirstLineAfter, false, 124},
    {"last format line after", account_field::kLastLineAfter, false, 124},
    {"current period", account_field::kCurrentPeriod, false, 126},
    {"balance", account_field::kBalance, false, 126},
    {"history of January", period_field::history(1), true, 126},
    {"budget of June", period_field::budget(6), true, 126},
    {"balance of December", period_field::accumulated(12), true, 126},
};

TEST_F(AccountRecordsTest, AnAccountThatOwnsChainsOrAmountsIsNotDeleted) {
  for (const RefusalCase& c : kRefusalCases) {
    // Read afresh for each case, so that the field set by the case before is gone and only one is
    // not zero. The changes stay in the buffers and are never written.
    read(kPayrollCashRecord);
    // Refusal 126 is about amounts, which are doubles; the other fields are links, which are
    // 32-bit record numbers. The pointer passed on must match the field's type.
    const bool link = c.refusal != 126;
    int32_t one = 1;
    // A negative cent shows that any amount other than zero counts, not just a positive one.
    double amount = -0.01;
    (void)put_field_value(kDataRecord, c.field, link ? static_cast<const void*>(&one) : &amount,
                    c.months ? files_.periods : files_.accounts);
    EXPECT_EQ(account_deletion_refusal(files_), c.refusal) << c.what;
  }
  // Autopost entries are named first, then format lines.
  read(kPayrollCashRecord);
  int32_t one = 1;
  (void)put_field_value(kDataRecord, account_field::kFirstLineAfter, &one, files_.accounts);
  (void)put_field_value(kDataRecord, account_field::kLastAutopost, &one, files_.accounts);
  // Both links are set, and 105 comes back because the autopost chain is looked at before the
  // format lines.
  EXPECT_EQ(account_deletion_refusal(files_), 105);
  read(kReceivablesRecord);
  // This account owns no chains, so the check goes on to the amounts and stops at its balance of
  // 8200.00, here with the data as seeded.
  EXPECT_EQ(account_deletion_refusal(files_), 126);
}

}  // namespace

// The chart of accounts killed at every write of a short sequence (two
// adds, a change, a delete): each account is whole or absent, the checker
// passes, and the next add, change and delete work.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "gl/ledger/account_records.h"
#include "gl/ledger/ledger_files.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/record_lock.h"
#include "lib/data/record_manager.h"
#include "lib/run/program.h"
#include "tests/support/crash_harness.h"
#include "tests/support/ledger_installation.h"
#include "tests/support/library_state.h"

namespace {

constexpr int32_t kPayrollCashRecord = 2;  // 1010000, no amounts

// Runs the account routines on the files of a test installation. The helpers return plain success
// or failure, because the crash script runs them as its operations.
class AccountCrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(installation_.compiled()) << installation_.messages();
    installation_.make_paths_absolute();
  }
  void TearDown() override { qvtest::reset_library_state(); }

  // Acts as a fresh program start: library state dropped, environment and company set, the four
  // files opened. It serves as the script's opening step and is called again after each kill, so
  // it must not depend on anything an earlier run left in memory.
  bool open_files() {
    qvtest::reset_library_state();
    setenv("TUSER", installation_.user().c_str(), 1);
    setenv("TFILES", installation_.files().c_str(), 1);
    std::strcpy(g_program.module, "QVGL");
    std::strcpy(g_program.company, "01");
    g_system.message_showing = 1;  // a failure is told by its status, with no key to wait for
    // Sets the slots back to -1, so that no slot number of an earlier opening survives a failed
    // one.
    files_ = AccountFiles{};
    OpenFileRequest list[] = {{ledger_file::kAccounts, 0, 0, &files_.accounts},
                              {ledger_file::kAccountPeriods, 0, 0, &files_.periods},
                              {ledger_file::kAccountIndex, 0, 0, &files_.index},
                              {ledger_file::kDistributionMasterIndex, 0, 0, &files_.distribution_index},
                              {}};
    return open_data_files("QVGL", "01", list) == kOk;
  }

  bool add(const char* number, double budget) {
    (void)clear_record_fields(kDataRecord, files_.accounts);
    (void)clear_record_fields(kDataRecord, files_.periods);
    // The buffers are cleared first, because fields left over from an earlier add or change would
    // be written with the new account.
    put_account_number(files_, number);
    uint8_t type = 6;
    (void)put_field_value(kDataRecord, account_field::kType, &type, files_.accounts);
    (void)put_field_value(kDataRecord, account_field::kDescription, "Freight Out", files_.accounts);
    (void)put_field_value(kDataRecord, period_field::budget(3), &budget, files_.periods);
    int32_t record = 0;
    return add_account(files_, &record) == kOk;
  }

  // The search builds its key from the accounts buffer, so looking a number up overwrites the
  // number held there. A caller that wants the record itself must read it afterwards, as change
  // does.
  int32_t find(const char* number) {
    put_account_number(files_, number);
    return search_account(files_);
  }

  // The change's road: the account and its months read, a new description
  // and budget, both written.
  bool change(const char* number) {
    int32_t n = find(number);
    // The lock is taken before the account and its months are read, and held until both are
    // written.
    if (n <= 0 || lock_record_waiting(n, files_.accounts) != kOk) return false;
    int32_t m = n;
    bool ok = access_record(kDataRecord, &m, files_.accounts, kReadWaiting) == kOk &&
              access_record(kDataRecord, &m, files_.periods, kReadWaiting) == kOk;
    double budget = 975;
    (void)put_field_value(kDataRecord, account_field::kDescription, "Freight In", files_.accounts);
    (void)put_field_value(kDataRecord, period_field::budget(5), &budget, files_.periods);
    // Nothing is written unless both reads succeeded; the unlock below runs either way.
    ok = ok && write_account(files_, n) == kOk;
    unlock_file_record(n, files_.accounts);
    return ok;
  }

  bool remove(int32_t record) {
    if (lock_record_waiting(record, files_.accounts) != kOk) return false;
    bool ok = delete_account(files_, record) == kOk;
    unlock_file_record(record, files_.accounts);
    return ok;
  }

  // File 2 gives QVGL0102.DAT in the installation's user directory; a number below 10 gets a
  // leading zero.
  std::string data_path(int file) const {
    return installation_.user() + "QVGL01" + (file < 10 ? "0" : "") + std::to_string(file) + ".DAT";
  }

  qvtest::LedgerInstallation installation_;
  AccountFiles files_;
};

// The sequence is first recorded to learn how many writes it makes, then killed once at each of
// them. After every kill the files must match the state before or after the interrupted operation,
// pass the checker and still take new work.
TEST_F(AccountCrashTest, AKillAtAnyWriteLeavesEveryAccountWholeOrAbsent) {
  qvtest::CrashScript script;
  script.directories = {installation_.user()};
  script.files = {data_path(ledger_file::kAccounts), data_path(ledger_file::kAccountPeriods)};
  script.open = [&] { return open_files(); };
  // The order matters: the change at the end needs the account 6050000 that the first operation
  // adds.
  script.operations = {
      [&] { return add("6050000", 250); },
      [&] { return add("6060000", 125); },
      [&] { return remove(kPayrollCashRecord); },
      [&] { return change("6050000"); },
  };
  script.recover = [&] {
    EXPECT_TRUE(open_files());  // the roll-back runs here
    qvtest::reset_library_state();
  };
  qvtest::CrashHarness harness(script);
  ASSERT_TRUE(harness.record());
  // Each of the four operations touches an account record and its months, which makes eight writes
  // at the least; fewer would mean that the recording missed some.
  ASSERT_GE(harness.write_count(), 8);
  for (int n = 1; n <= harness.write_count(); ++n) {
    qvtest::CrashOutcome o = harness.crash_at(n);
    ASSERT_TRUE(o.died) << "write " << n;
    // A kill during operation 2 may leave state 2, as if it had not begun, or state 3, as if it
    // had finished. Anything else is a change done by half.
    EXPECT_TRUE(o.state == o.operation || o.state == o.operation + 1)
        << "write " << n << " of operation " << o.operation << " left state " << o.state;
    qvtest::ToolRun check = installation_.check();
    EXPECT_EQ(check.exit_status, 0) << "write " << n << "\n" << check.output;
    // The chart works on: an add, a change and a delete of the new account.
    ASSERT_TRUE(open_files());
    // The script never uses 6070000, so this add cannot meet a number already on file, whatever
    // state the kill left.
    EXPECT_TRUE(add("6070000", 10)) << "write " << n;
    EXPECT_TRUE(change("6070000")) << "write " << n;
    int32_t added = find("6070000");
    EXPECT_GT(added, 0) << "write " << n;
    // The first condition keeps a failed search's negative status from being used as a record
    // number.
    EXPECT_TRUE(added > 0 && remove(added)) << "write " << n;
    // The number must be gone from the index too, not only from the accounts file.
    EXPECT_EQ(find("6070000"), kSearchNotFound) << "write " << n;
    qvtest::reset_library_state();
  }
  harness.restore();
}

// The checker finds half of a pair: months without their account.
TEST_F(AccountCrashTest, TheCheckerReportsAnAccountWithoutItsMonths) {
  ASSERT_TRUE(open_files());
  int32_t n = kPayrollCashRecord;
  // The record manager is called directly, without delete_account and its joint change, so that
  // the months at record 2 stay behind.
  ASSERT_EQ(access_record(kDataRecord, &n, files_.accounts, kDeleteRecord), kOk);
  qvtest::reset_library_state();
  qvtest::ToolRun check = installation_.check();
  // Both the exit status and the text are checked: a failure for some other reason would not prove
  // that the half pair was noticed.
  EXPECT_NE(check.exit_status, 0);
  EXPECT_NE(check.output.find("files 1 and 2: record 2 is in use in file 2 but free in file 1: half of a pair"),
            std::string::npos)
      << check.output;
}

}  // namespace

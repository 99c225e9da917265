// The update to masters killed at every write of a run over 20 postings,
// then run again: the accounts, their months, the employees and the
// postings equal those of a run that was never stopped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "gl/ledger/ledger_files.h"
#include "gl/posting/update_masters/masters_run.h"
#include "lib/data/dictionary.h"
#include "lib/data/file_table.h"
#include "lib/dispatch/start_up.h"
#include "lib/text/dates.h"
#include "tests/support/crash_harness.h"
#include "tests/support/ledger_installation.h"
#include "tests/support/library_state.h"
#include "tests/support/test_env.h"

namespace {

// Twenty postings: cash and sales, wages of an employee, one on an account
// that is not on file (it waits), one after the cut-off.
std::string twenty_postings() {
  // The text opens with a control block and then holds the postings as records in loop order, so i
  // = 0 becomes record 1 and i = 19 record 20.
  std::string text = "seed QVGL 01 5\ncontrol\n  batch-total 0.00 profit-and-loss-total 0.00\n";
  const char* const kAccounts[] = {"1000000", "4000000", "6000000", "2000000"};
  for (int i = 0; i < 20; ++i) {
    // The accounts take turns by i % 4, so 1000000, 4000000 and 6000000 get five postings each,
    // and only the wages ones carry an employee.
    const char* account = kAccounts[i % 4];
    std::string extra;
    if (i % 4 == 2) extra = " posting-type \"C\" employee 1 payroll-type 1 count 1";
    // Both exceptions, i = 7 and i = 11, fall on turns of account 2000000, which is left with
    // three postings that can go in. Eighteen of the twenty are therefore due in one run.
    if (i == 7) account = "9990000";
    const char* date = i == 11 ? "04/02/96" : "03/10/96";
    text += std::string("record\n  account \"") + account + "\" amount " + std::to_string(10 + i) + ".25 date \"" + date +
            "\" reference \"000" + std::to_string(100 + i) + "\"" + (extra.empty() ? " posting-type \"J\"" : extra) +
            "\n";
  }
  return text;
}

// Every open starts from reset slots and every use ends with the library state dropped, so no step
// works with state left over from the step before it.
class MastersRunCrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    installation_ = std::make_unique<qvtest::LedgerInstallation>(std::map<std::string, std::string>{
        {"test/employees.def", "seed QVGL 01 7\nrecord\n  employee 1 name \"Ann Baker\" status \"A\"\n"},
        {"test/postings.def", twenty_postings()}});
    ASSERT_TRUE(installation_->compiled()) << installation_->messages();
    installation_->make_paths_absolute();
  }
  void TearDown() override { qvtest::reset_library_state(); }

  bool open_files() {
    installation_->use_in_this_process("QVGL");
    // The slots of an earlier open mean nothing after the library state has been reset, so they
    // are blanked before open_data_files fills them through the pointers in the list. The empty
    // request marks the end of the list.
    files_ = UpdateFiles{};
    OpenFileRequest list[] = {{ledger_file::kAccounts, 0, 1, &files_.accounts},
                              {ledger_file::kAccountPeriods, 0, 1, &files_.periods},
                              {ledger_file::kAccountIndex, 1, 0, &files_.account_index},
                              {ledger_file::kPostings, 0, 1, &files_.postings},
                              {ledger_file::kEmployees, 0, 1, &files_.employees},
                              {ledger_file::kEmployeeIndex, 1, 0, &files_.employee_index},
                              {}};
    return open_data_files("QVGL", "01", list) == kOk;
  }

  bool update() {
    UpdateOptions o;
    // The cut-off lies between the two dates used in the postings, so 03/10/96 goes in and
    // 04/02/96 stays for later.
    o.cut_off = date_text_to_days("03/31/96");
    o.fiscal_month = 12;
    return update_masters_run(files_, o).status == kOk;
  }

  std::string data_path(int file) const {
    // The file number is padded to two digits: file 5 gives QVGL0105.DAT, file 12 QVGL0112.DAT.
    return installation_->user() + "QVGL01" + (file < 10 ? "0" : "") + std::to_string(file) + ".DAT";
  }

  std::unique_ptr<qvtest::LedgerInstallation> installation_;
  UpdateFiles files_;
};

TEST_F(MastersRunCrashTest, ARerunAfterAKillAtAnyWritePostsEachPostingExactlyOnce) {
  qvtest::CrashScript script;
  script.directories = {installation_->user()};
  // The order matters: the comparison below pairs script.files[f] with entry f of the recorded
  // state.
  script.files = {data_path(ledger_file::kAccounts), data_path(ledger_file::kAccountPeriods),
                  data_path(ledger_file::kPostings), data_path(ledger_file::kEmployees)};
  script.open = [&] { return open_files(); };
  script.operations = {[&] { return update(); }};
  script.recover = [&] {
    EXPECT_TRUE(open_files());  // the roll-back runs here
    qvtest::reset_library_state();
  };
  qvtest::CrashHarness harness(script);
  // The uninterrupted run comes first, because it supplies the number of writes to kill at and the
  // file contents every rerun is measured against.
  ASSERT_TRUE(harness.record());
  // Without a lower bound a run that wrote nothing would give a loop of no turns, and the test
  // would pass without a single kill.
  ASSERT_GE(harness.write_count(), 20);
  // Writes are counted from 1, and the last one is included, so a kill at the very end of the run
  // is covered too.
  for (int n = 1; n <= harness.write_count(); ++n) {
    qvtest::CrashOutcome o = harness.crash_at(n);
    // A run that got through unharmed would make the comparison below prove nothing.
    ASSERT_TRUE(o.died) << "write " << n;
    // This open meets the files as the killed run left them; only then is the whole update asked
    // for again.
    ASSERT_TRUE(open_files()) << "write " << n;
    EXPECT_TRUE(update()) << "write " << n;
    qvtest::reset_library_state();
    // The script has one operation, so state(1) is what the files hold after it. Comparing inside
    // EXPECT_TRUE keeps whole file contents out of the failure message.
    for (std::size_t f = 0; f < script.files.size(); ++f)
      EXPECT_TRUE(qvtest::read_file(script.files[f]) == harness.state(1)[f])
          << "write " << n << ": " << script.files[f] << " differs from a clean run's";
  }
  harness.restore();
}

}  // namespace

// The employee purge on a small employee file: inactive employees go, the
// others start the year at 0, and the purge waits while postings not yet
// updated name an employee it would delete.
#include "gl/posting/employee_purge/purge_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "gl/ledger/employee_records.h"
#include "gl/ledger/ledger_files.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/dispatch/start_up.h"
#include "tests/support/ledger_installation.h"
#include "tests/support/library_state.h"

namespace {

// Only employee 4 carries 'I'. The others cover the statuses that must survive: 'A', 'C' and none
// at all. Together they seed counts and amounts in both the quarter and the year.
const char kEmployees[] =
    "seed QVGL 01 7\n"
    "record\n  employee 1 name \"Active\" status \"A\" quarter-count 4 quarter-pay-1 100.00 year-count 9\n"
    "  year-deduction-9 7.50\n"
    "record\n  employee 2 name \"Contractor\" status \"C\" year-pay-2 50.00\n"
    "record\n  employee 3 name \"No Status\" quarter-deduction-3 3.00\n"
    "record\n  employee 4 name \"Gone\" status \"I\" year-pay-1 900.00\n";

class PurgeRunTest : public ::testing::Test {
 protected:
  // The employees are the same for both tests, so a test supplies only its postings. The
  // installation has to be compiled and put in use before open_data_files can fill the slots.
  void install(const std::string& postings) {
    installation_ = std::make_unique<qvtest::LedgerInstallation>(std::map<std::string, std::string>{
        {"test/employees.def", kEmployees}, {"test/postings.def", "seed QVGL 01 5\n" + postings}});
    ASSERT_TRUE(installation_->compiled()) << installation_->messages();
    installation_->use_in_this_process("QVGL");
    OpenFileRequest list[] = {{ledger_file::kEmployees, 0, 1, &files_.employees},
                              {ledger_file::kEmployeeIndex, 0, 1, &files_.employee_index},
                              {ledger_file::kPostings, 1, 0, &files_.postings},
                              {}};
    ASSERT_EQ(open_data_files("QVGL", "01", list), kOk);
  }
  void TearDown() override { qvtest::reset_library_state(); }

  // Looks through the index, so a delete that left the index entry behind would be noticed.
  bool on_file(int16_t number) { return find_employee_exactly(number, files_.employee_index) > 0; }

  double amount(int32_t record, int16_t field) {
    int32_t n = record;
    EXPECT_EQ(access_record(kDataRecord, &n, files_.employees, kReadWaiting), kOk);
    // Starts at -1, so a field that was not filled in cannot pass for the expected 0.
    double value = -1;
    (void)get_field_value(kDataRecord, field, &value, files_.employees);
    return value;
  }

  std::unique_ptr<qvtest::LedgerInstallation> installation_;
  PurgeFiles files_;
};

TEST_F(PurgeRunTest, InactiveEmployeesGoAndTheOthersStartTheYearAtZero) {
  // The posting names the inactive employee but is already updated, so it must not hold the purge
  // back.
  install("record\n  posting-type \"C\" account \"6000000\" amount 900.00 employee 4 updated \"Y\"\n");
  EXPECT_EQ(count_postings_of_inactive_employees(files_), 0);
  ASSERT_EQ(purge_employees(files_), kOk);
  EXPECT_TRUE(on_file(1));
  EXPECT_TRUE(on_file(2));
  EXPECT_TRUE(on_file(3));
  EXPECT_FALSE(on_file(4));
  // The survivors keep their record numbers, since the purge writes each one back in place.
  for (int32_t record : {1, 2, 3}) {
    // The quarter amounts, then the year amounts. The counts are one byte, not doubles, and are
    // read separately below.
    for (int16_t f = 79; f <= 87; ++f) EXPECT_EQ(amount(record, f), 0.0) << record << " " << f;
    for (int16_t f = 89; f <= 97; ++f) EXPECT_EQ(amount(record, f), 0.0) << record << " " << f;
    int32_t n = record;
    ASSERT_EQ(access_record(kDataRecord, &n, files_.employees, kReadWaiting), kOk);
    // Both start at 1, so a 0 can only come from the record.
    uint8_t quarter = 1, year = 1;
    (void)get_field_value(kDataRecord, employee_field::kQuarterCount, &quarter, files_.employees);
    (void)get_field_value(kDataRecord, employee_field::kYearCount, &year, files_.employees);
    EXPECT_EQ(quarter, 0);
    EXPECT_EQ(year, 0);
  }
}

TEST_F(PurgeRunTest, PostingsNotYetUpdatedOfAnInactiveEmployeeAreCounted) {
  // Two of the three postings name employee 4 and one names the active employee 1, so the result
  // is 2: postings are counted, not employees.
  install("record\n  posting-type \"C\" account \"6000000\" amount 900.00 employee 4\n"
          "record\n  posting-type \"C\" account \"6000000\" amount 10.00 employee 1\n"
          "record\n  posting-type \"C\" account \"6000000\" amount 5.00 employee 4\n");
  EXPECT_EQ(count_postings_of_inactive_employees(files_), 2);
}

}  // namespace

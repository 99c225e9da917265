// The employee add every program uses: two stations adding one number at
// once add it once.
#include "gl/ledger/employee_records.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "gl/ledger/ledger_files.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/dispatch/start_up.h"
#include "lib/text/message.h"
#include "tests/support/child_process.h"
#include "tests/support/ledger_installation.h"
#include "tests/support/library_state.h"

namespace {

// Files are opened by the test bodies and not in SetUp, because each station of the two-station
// test has to open its own.
class EmployeeRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(installation_.compiled()) << installation_.messages();
    installation_.make_paths_absolute();
  }
  void TearDown() override { qvtest::reset_library_state(); }

  // Can be called again in one process, since it resets the library first. The environment and
  // g_program must be set before open_data_files looks for the files.
  void open_files() {
    qvtest::reset_library_state();
    setenv("TUSER", installation_.user().c_str(), 1);
    setenv("TFILES", installation_.files().c_str(), 1);
    std::strcpy(g_program.module, "QVGL");
    std::strcpy(g_program.company, "01");
    files_ = EmployeeFiles{};
    // Each entry names the slot variable to fill; the empty entry ends the list.
    OpenFileRequest list[] = {{ledger_file::kEmployees, 0, 0, &files_.employees},
                              {ledger_file::kEmployeeIndex, 0, 0, &files_.index},
                              {ledger_file::kDistributionMasterIndex, 0, 0, &files_.distribution_index},
                              {}};
    ASSERT_EQ(open_data_files("QVGL", "01", list), kOk);
  }

  // Fills the buffer that add_employee takes the number from, so it is called before each add.
  void new_employee(int16_t number) {
    ASSERT_EQ(clear_record_fields(kDataRecord, files_.employees), kOk);
    ASSERT_EQ(put_field_value(kDataRecord, employee_field::kNumber, &number, files_.employees), kOk);
    ASSERT_EQ(put_field_value(kDataRecord, employee_field::kName, "New Hire", files_.employees), kOk);
  }

  qvtest::LedgerInstallation installation_;
  EmployeeFiles files_;
};

TEST_F(EmployeeRecordsTest, AnAddIsFoundByItsNumberAndASecondAddOfItIsRefused) {
  open_files();
  new_employee(12);
  int32_t record = 0;
  ASSERT_EQ(add_employee(files_, &record), kOk);
  EXPECT_EQ(find_employee_exactly(12, files_.index), record);
  new_employee(12);
  int32_t again = 0;
  EXPECT_EQ(add_employee(files_, &again), kAlreadyOnFile);
  // With 12 on file, a search that settled for a neighbouring key would show here.
  EXPECT_EQ(find_employee_exactly(13, files_.index), kSearchNotFound);
}

TEST_F(EmployeeRecordsTest, TwoStationsAddingOneNumberAtOnceAddItOnce) {
  constexpr int kStations = 2;
  constexpr int kNumbers = 30;
  auto results = qvtest::run_in_children(kStations, [&](int) {
    open_files();
    int added = 0;
    for (int16_t number = 1; number <= kNumbers; ++number) {
      new_employee(number);
      int32_t record = 0;
      int16_t status = add_employee(files_, &record);
      // Either station may get a number first, so a refusal is a normal outcome; exit status 3
      // marks a real failure.
      if (status == kOk) ++added;
      else if (status != kAlreadyOnFile) std::_Exit(3);
    }
    // The children are separate processes, so the count travels back as printed text.
    std::printf("%d\n", added);
  });
  int added = 0;
  for (const auto& r : results) {
    ASSERT_EQ(r.exit_status, 0) << r.output;
    added += std::atoi(r.output.c_str());
  }
  // 60 tries must give 30 adds in total, however the stations share them.
  EXPECT_EQ(added, kNumbers);
  open_files();
  int32_t header[4];
  ASSERT_EQ(read_file_header(header, files_.employees), kOk);
  // The header count would also show a doubled record that the look-up by number can't reveal.
  EXPECT_EQ(header[kHeaderInUse], kNumbers);
  for (int16_t number = 1; number <= kNumbers; ++number) EXPECT_GT(find_employee_exactly(number, files_.index), 0);
}

}  // namespace

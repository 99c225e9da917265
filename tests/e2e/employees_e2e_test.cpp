// Employees (QVGL03) as a bookkeeper keeps them: an employee added with the
// quarter's pay, whose empty year takes the quarter's figures, shown with
// its gross and net pay and viewed; a number below 1 refused; the file read
// back.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ledger_installation.h"
#include "tests/support/ledger_station.h"

namespace {

using qvtest::DumpedFile;
using qvtest::LedgerInstallation;
using Station = qvtest::LedgerStation;

constexpr int kEmployees = 7;
const char kMenu[] = "Select- Quit,Add,Change,View,Turn Sure Off:";
constexpr int kNumberRow = 3, kNumberCol = 21;

TEST(Employees, AnEmployeeAddedWithTheQuartersPayTakesItIntoAnEmptyYear) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  Station s(inst, 0, "QVGL0002.EXE", {"QVGL0302.OVR"});
  ASSERT_TRUE(s.menu(kMenu));
  ASSERT_TRUE(s.type("A\r", kNumberRow, kNumberCol));
  ASSERT_TRUE(s.type("0\r", kNumberRow, kNumberCol));
  EXPECT_TRUE(s.screen().wait_for_row(23, "Invalid Entry - Try Again"));
  ASSERT_TRUE(s.type("7\r", 4, 21));
  ASSERT_TRUE(s.type("Ann Baker\r", 4, 66));
  ASSERT_TRUE(s.type("A\r", 3, 62));
  ASSERT_TRUE(s.type("123-45-6789\r", 5, 21));
  ASSERT_TRUE(s.type("1 Main Street\r", 6, 21));
  ASSERT_TRUE(s.type("\r", 7, 21));
  ASSERT_TRUE(s.type("Springfield, IL\r", 9, 33));
  ASSERT_TRUE(s.type("2\r", 10, 33));
  ASSERT_TRUE(s.type("1000\r", 11, 33));
  ASSERT_TRUE(s.type("200\r", 12, 33));
  ASSERT_TRUE(s.type("150\r", 13, 33));
  ASSERT_TRUE(s.type("50\r", 14, 33));
  for (int row = 14; row < 18; ++row) ASSERT_TRUE(s.type("\r", row + 1, 33));
  ASSERT_TRUE(s.type("\r", 9, 54));  // the year, taken from the quarter
  EXPECT_TRUE(s.screen().wait_for_row(10, " Pay 1                               1000.00              1000.00"));
  EXPECT_TRUE(s.screen().wait_for_row(19, " Gross Pay                           1200.00              1200.00"));
  EXPECT_TRUE(s.screen().wait_for_row(20, " Net Pay                             1000.00              1000.00"));
  for (int field = 0; field < 10; ++field) s.screen().send("\r");  // the year's ten fields
  ASSERT_TRUE(s.screen().wait_for_row(22, "ARE YOU SURE"));
  ASSERT_TRUE(s.type("Y\r", kNumberRow, kNumberCol));
  s.screen().send("\t");
  ASSERT_TRUE(s.menu(kMenu));

  // View: RTN on the empty number shows the first employee, then the end.
  ASSERT_TRUE(s.type("V\r", kNumberRow, kNumberCol));
  ASSERT_TRUE(s.type("\r", kNumberRow, kNumberCol));
  EXPECT_TRUE(s.screen().wait_for_row(4, " Name                Ann Baker"));
  EXPECT_TRUE(s.screen().wait_for_row(20, " Net Pay                             1000.00              1000.00"));
  ASSERT_TRUE(s.type("\r", kNumberRow, kNumberCol));
  EXPECT_TRUE(s.screen().wait_for_row(23, "End Of File Reached In QVGL0107.DAT"));
  s.screen().send("\t");
  ASSERT_TRUE(s.menu(kMenu));

  DumpedFile employees = inst.dump(kEmployees);
  ASSERT_TRUE(employees.has(1));
  EXPECT_EQ(employees.field(1, 55), "7");
  EXPECT_EQ(employees.field(1, 68).substr(0, 10), "\"Ann Baker");
  EXPECT_EQ(employees.field(1, 77), "\"A\"");
  EXPECT_EQ(employees.field(1, 78), "2");
  EXPECT_EQ(employees.field(1, 88), "2");
  EXPECT_EQ(employees.field(1, 79), "1000.0000");
  EXPECT_EQ(employees.field(1, 89), "1000.0000");
  EXPECT_EQ(employees.field(1, 92), "50.0000");
  qvtest::ToolRun check = inst.check();
  EXPECT_EQ(check.exit_status, 0) << check.output;
}

}  // namespace

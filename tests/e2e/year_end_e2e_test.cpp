// The year's end as a bookkeeper runs it: the clear of the year-to-date
// profit and loss (QVGL24) writes the closing entries, and the employee
// purge (QVGL25) starts a new payroll year, refused while a posting not yet
// updated names an employee it would delete. The files are read back.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/support/ledger_installation.h"
#include "tests/support/ledger_station.h"

namespace {

using qvtest::DumpedFile;
using qvtest::LedgerInstallation;
using Station = qvtest::LedgerStation;

// File numbers within QVGL, the same ones the seed lines end with: "seed QVGL 01 7" fills the file
// that kEmployees dumps.
constexpr int kAccounts = 1;
constexpr int kPostings = 5;
constexpr int kEmployees = 7;

// A dump shows text fields in double quotes and numbers bare, so an account is compared with its
// quotes and an amount without.
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// A revenue and an expense account with balances, and a current-year profit
// account that holds their sum.
const std::map<std::string, std::string> kYearSources = {
    {"test/accounts.def",
     "seed QVGL 01 1\n"
     "record\n  main-account \"330\" sub-account \"00\" department \"00\" account-type 3\n"
     "  description \"Profit This Year\" balance -2000.00\n"
     "record\n  main-account \"450\" sub-account \"00\" department \"00\" account-type 4\n"
     "  description \"Service Revenue\" balance -5000.00\n"
     "record\n  main-account \"650\" sub-account \"01\" department \"00\" account-type 6\n"
     "  description \"Service Expense\" balance 3000.00\n"},
    {"test/periods.def",
     "seed QVGL 01 2\n"
     "record\n  account \"3300000\"\nrecord\n  account \"4500000\"\nrecord\n  account \"6500100\"\n"},
};

// Credits are negative. Each profit and loss balance is closed by an entry of the opposite sign:
// the revenue's -5000 gets 5000, the expense's 3000 gets -3000. The year's profit of -2000 then
// moves by two more entries, 2000 to account 3300000 and -2000 to 3100000.
TEST(YearEnd, TheClearOfTheYearsProfitAndLossWritesTheClosingEntries) {
  LedgerInstallation inst(kYearSources);
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  Station s(inst, 0, "QVGL0002.EXE", {"QVGL2402.OVR"});
  ASSERT_TRUE(s.menu("Select- Quit,Clear:"));
  ASSERT_TRUE(s.type("C\r", 5, 30));
  EXPECT_TRUE(s.screen().wait_for_row(5, " Current-year profit account  3200000"));
  // The position passed to type is where the cursor goes after the entry, so this account is typed
  // on row 5. It replaces the 3200000 offered there, and the control record of the accounts must
  // hold the new choice afterwards.
  ASSERT_TRUE(s.type("3300000\r", 6, 30));
  ASSERT_TRUE(s.type("\r", 8, 30));
  ASSERT_TRUE(s.type("YE1996\r", 9, 30));
  s.screen().send("123196\r");
  ASSERT_TRUE(s.screen().wait_for_row(22, "ARE YOU SURE"));
  // Two profit and loss accounts and the two sides of the profit's transfer make 4, shown before
  // the Y that writes them.
  EXPECT_TRUE(s.screen().wait_for_row(11, " Entries to be written             4"));
  s.screen().send("Y\r");
  ASSERT_TRUE(s.menu("Select- Quit,Clear:"));
  s.screen().send("Q\r");
  ASSERT_TRUE(s.menu("Select- Quit,Help,Date,New,#:"));

  DumpedFile postings = inst.dump(kPostings);
  const struct {
    const char* account;
    const char* amount;
  } expected[] = {{"4500000", "5000.0000"}, {"6500100", "-3000.0000"}, {"3300000", "2000.0000"},
                  {"3100000", "-2000.0000"}};
  // Record 0 is the control record, so the entries are records 1 to 4, in the table's order.
  for (int i = 0; i < 4; ++i) {
    int32_t n = i + 1;
    EXPECT_EQ(postings.field(n, 62), quoted(expected[i].account)) << n;
    EXPECT_EQ(postings.field(n, 58), expected[i].amount) << n;
    EXPECT_EQ(postings.field(n, 60), quoted("YE1996")) << n;
    // The 20 characters are the opening quote and the 19 of the text; the rest of the field is not
    // compared.
    EXPECT_EQ(postings.field(n, 54).substr(0, 20), "\"Clear Profit & Loss") << n;
  }
  // Both fields equal the sum of the four amounts: 5000 - 3000 + 2000 - 2000 = 2000.
  EXPECT_EQ(postings.field(0, 67), "2000.0000");
  EXPECT_EQ(postings.field(0, 66), "2000.0000");
  EXPECT_EQ(inst.dump(kAccounts).field(0, 114), quoted("3300000"));
  qvtest::ToolRun check = inst.check();
  EXPECT_EQ(check.exit_status, 0) << check.output;
}

// Employee 2 is inactive, so a purge deletes that record. Employee 1 stays, and starts with
// nonzero figures so that the zeros expected later show the purge's work.
const char kEmployeeSeeds[] =
    "seed QVGL 01 7\n"
    "record\n  employee 1 name \"Ann Baker\" status \"A\" quarter-count 3 quarter-pay-1 900.00 year-pay-1 2700.00\n"
    "record\n  employee 2 name \"Carl Dunn\" status \"I\" year-pay-1 400.00\n";

// The posting of 40.00 names employee 2, whom the purge would delete, so the message counts 1 and
// a return leads back to the menu with the employee still on file.
TEST(YearEnd, ThePurgeWaitsForTheUpdateThenStartsANewPayrollYear) {
  LedgerInstallation inst(std::map<std::string, std::string>{
      {"test/employees.def", kEmployeeSeeds},
      {"test/postings.def",
                            "seed QVGL 01 5\nrecord\n  posting-type \"C\" account \"6000000\" amount 40.00 employee 2\n"}});
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  {
    Station s(inst, 0, "QVGL0302.EXE", {"QVGL2502.OVR"});
    ASSERT_TRUE(s.menu("Select- Quit,Purge:"));
    s.screen().send("P\r");
    ASSERT_TRUE(s.screen().wait_for_text("Postings Not Yet Updated Name Employees: 1"));
    s.screen().send("\r");
    ASSERT_TRUE(s.menu("Select- Quit,Purge:"));
    s.screen().send("Q\r");
    ASSERT_TRUE(s.menu("Select- Quit,Help,Date,New,#:"));
  }
  EXPECT_TRUE(inst.dump(kEmployees).has(2));
}

TEST(YearEnd, ThePurgeDeletesInactiveEmployeesAndZerosTheOthers) {
  LedgerInstallation inst(std::map<std::string, std::string>{{"test/employees.def", kEmployeeSeeds}});
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  Station s(inst, 0, "QVGL0302.EXE", {"QVGL2502.OVR"});
  ASSERT_TRUE(s.menu("Select- Quit,Purge:"));
  s.screen().send("P\r");
  ASSERT_TRUE(s.screen().wait_for_row(22, "ARE YOU SURE"));
  s.screen().send("Y\r");
  ASSERT_TRUE(s.menu("Select- Quit,Purge:"));
  s.screen().send("Q\r");
  ASSERT_TRUE(s.menu("Select- Quit,Help,Date,New,#:"));
  DumpedFile employees = inst.dump(kEmployees);
  ASSERT_TRUE(employees.has(1));
  EXPECT_FALSE(employees.has(2));
  EXPECT_EQ(employees.field(1, 78), "0");
  EXPECT_EQ(employees.field(1, 79), "0.0000");
  EXPECT_EQ(employees.field(1, 89), "0.0000");
  qvtest::ToolRun check = inst.check();
  EXPECT_EQ(check.exit_status, 0) << check.output;
}

}  // namespace

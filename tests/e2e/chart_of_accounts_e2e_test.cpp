// The general ledger's chart of accounts as a bookkeeper uses it: from the
// main menu to the module menu and the chart, through every form of an add,
// the view, a change, the deletes and their refusals, Turn Sure Off; two
// stations adding one number at once; and the module menu's program numbers.
// After each step the suite's dump and checker read the files back.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tests/support/files_sound.h"
#include "tests/support/ledger_installation.h"
#include "tests/support/ledger_station.h"
#include "tests/support/screen_session.h"
#include "tests/support/test_env.h"

namespace {

using qvtest::DumpedFile;
using qvtest::expect_files_sound;
using qvtest::LedgerInstallation;

constexpr int kAccounts = 1;
constexpr int kPeriods = 2;
constexpr int32_t kSeeded = 48;  // the demo's 46 accounts and the two below

// Two accounts the demo chart lacks: one with an autopost entry, one with a
// line of the statement format (each after the demo's own: 6 autopost
// entries, 22 format lines).
const std::map<std::string, std::string> kTestSources = {
    {"test/accounts.def",
     "seed QVGL 01 1\n"
     "record\n"
     "  main-account \"900\" sub-account \"00\" department \"00\" account-type 6\n"
     "  description \"Monthly Charges\" first-autopost 7 last-autopost 7\n"
     "record\n"
     "  main-account \"910\" sub-account \"00\" department \"00\" account-type 6\n"
     "  description \"Other Expenses\" first-line-before 23 last-line-before 23\n"},
    {"test/periods.def",
     "seed QVGL 01 2\n"
     "record\n"
     "  account \"9000000\"\n"
     "record\n"
     "  account \"9100000\"\n"},
    {"test/autopost.def",
     "seed QVGL 01 4\n"
     "record\n"
     "  account \"9000000\" journal-code \"MONTHLY\" description \"Alarm Service\" amount 45.00\n"},
    {"test/format.def",
     "seed QVGL 01 6\n"
     "record\n"
     "  account \"9100000\" position 1 line-kind \"H\" line-text \"OTHER EXPENSES\"\n"},
};

const std::string kTab = "\t";

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// The record number of the account with that number, 0 when none.
int32_t record_of(const DumpedFile& accounts, const std::string& number) {
  for (const auto& [n, fields] : accounts.records)
    if (n != 0 && accounts.field(n, 5) == quoted(number.substr(0, 3)) &&
        accounts.field(n, 6) == quoted(number.substr(3, 2)) && accounts.field(n, 7) == quoted(number.substr(5, 2)))
      return n;
  return 0;
}

using Station = qvtest::LedgerStation;

const char kChartMenu[] = "Select- Quit,Add,Change,Delete,View,Turn Sure Off:";
const char kChartMenuSureOn[] = "Select- Quit,Add,Change,Delete,View,Turn Sure On:";
const char kModuleMenu[] = "Select- Quit,Help,Date,New,#:";

// The cursor's places on the chart's screen.
constexpr int kNumberRow = 3, kNumberCol = 17;
constexpr int kTypeRow = 4;
constexpr int kDescriptionRow = 5;
constexpr int kAmountsRow = 6;
constexpr int kStyleRow = 7;
constexpr int kPercentCol = 49;
constexpr int kJanuaryRow = 9;
constexpr int kDecemberRow = 20;
constexpr int kSureRow = 22, kSureCol = 73;

// Both records of the account at one record number: its number in the
// accounts file and in its months.
int32_t expect_account_pair(const LedgerInstallation& inst, const std::string& number, const char* step) {
  DumpedFile accounts = inst.dump(kAccounts);
  DumpedFile periods = inst.dump(kPeriods);
  int32_t n = record_of(accounts, number);
  EXPECT_NE(n, 0) << step << ": no account " << number;
  EXPECT_EQ(periods.field(n, 62), "\"" + number + "\"") << step << ": record " << n;
  EXPECT_EQ(accounts.records.size(), periods.records.size()) << step;
  return n;
}

TEST(ChartOfAccounts, ABookkeeperKeepsTheChartFromTheMainMenu) {
  LedgerInstallation inst(kTestSources);
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  expect_files_sound(inst, "QVGL", "installed");
  Station s(inst, 0, "QVORN.EXE");
  ASSERT_TRUE(s.menu("Select- Quit,Point of Sale,General Ledger,"));
  s.screen().send("2\r");
  ASSERT_TRUE(s.menu(kModuleMenu));
  ASSERT_TRUE(s.screen().wait_for_text("1 Chart of Accounts"));
  s.screen().send("1\r");
  ASSERT_TRUE(s.menu(kChartMenu));
  ASSERT_TRUE(s.screen().wait_for_row(0, "Chart of Accounts"));

  // Add 6050100 (a sub-account: every form is asked).
  ASSERT_TRUE(s.type("A\r", kNumberRow, kNumberCol));
  ASSERT_TRUE(s.type("60501\r", kTypeRow, 17));
  EXPECT_TRUE(s.screen().wait_for_row(kNumberRow, " Account Number  6050100"));
  ASSERT_TRUE(s.type("6\r", kDescriptionRow, 17));
  ASSERT_TRUE(s.type("Freight Out\r", kAmountsRow, 17));
  ASSERT_TRUE(s.type("\r", kAmountsRow, 49));
  ASSERT_TRUE(s.type("\r", kStyleRow, 17));        // form 7
  ASSERT_TRUE(s.type(kTab, kAmountsRow, 49));      // back: form 4 at its field 3
  ASSERT_TRUE(s.type("\r", kStyleRow, 17));
  ASSERT_TRUE(s.type("0\r", kStyleRow, kPercentCol));  // form 6
  ASSERT_TRUE(s.type("25\r", kJanuaryRow, 17));   // form 5
  ASSERT_TRUE(s.type("100\r", kJanuaryRow, 33));
  ASSERT_TRUE(s.type("150\r", kJanuaryRow, 49));
  ASSERT_TRUE(s.type(";\r", kSureRow, kSureCol));
  ASSERT_TRUE(s.screen().wait_for_row(kSureRow, "ARE YOU SURE"));
  ASSERT_TRUE(s.type("N\r", kDecemberRow, 49));    // No: form 5 at its field 35
  EXPECT_EQ(inst.dump(kAccounts).records.size(), static_cast<std::size_t>(kSeeded + 1));
  ASSERT_TRUE(s.type(";\r", kSureRow, kSureCol));
  ASSERT_TRUE(s.type("Y\r", kNumberRow, kNumberCol));
  int32_t added = expect_account_pair(inst, "6050100", "add");
  EXPECT_EQ(added, kSeeded + 1);
  {
    DumpedFile accounts = inst.dump(kAccounts);
    DumpedFile periods = inst.dump(kPeriods);
    EXPECT_EQ(accounts.field(added, 8), "6");
    EXPECT_EQ(accounts.field(added, 9), "\"Freight Out                   \"");
    EXPECT_EQ(accounts.field(added, 125), "25.0000");
    EXPECT_EQ(periods.field(added, 14), "100.0000");
    EXPECT_EQ(periods.field(added, 26), "150.0000");
    EXPECT_EQ(periods.field(0, 2), std::to_string(kSeeded + 1));
  }
  expect_files_sound(inst, "QVGL", "add");

  // A number that is too short, and one on file.
  ASSERT_TRUE(s.type("12\r", kNumberRow, kNumberCol));
  EXPECT_TRUE(s.screen().wait_for_row(23, "0/62I-Invalid Entry - Try Again"));
  ASSERT_TRUE(s.type("6050100\r", kNumberRow, kNumberCol));
  EXPECT_TRUE(s.screen().wait_for_row(23, "0/100I-Already On File"));
  ASSERT_TRUE(s.type(kTab, 22, 50));
  ASSERT_TRUE(s.menu(kChartMenu));

  // View it, then step with blank entries past the end of the chart.
  ASSERT_TRUE(s.type("V\r", kNumberRow, kNumberCol));
  ASSERT_TRUE(s.type("605\r", kNumberRow, kNumberCol));
  EXPECT_TRUE(s.screen().wait_for_row(kDescriptionRow, " Description     Freight Out"));
  EXPECT_TRUE(s.screen().wait_for_row(kStyleRow, "25.00"));
  EXPECT_TRUE(s.screen().wait_for_row(kJanuaryRow, " January              100.00          150.00"));
  const char* const kFollowing[] = {"6100000", "6100100", "6100200", "6200000", "6300000",
                                    "6400000", "6500000", "6600000", "6700000", "6800000",
                                    "6900000", "6950000", "6990000", "9000000", "9100000"};
  for (const char* number : kFollowing) {
    s.screen().send("\r");
    ASSERT_TRUE(s.screen().wait_for_row(kNumberRow, std::string(" Account Number  ") + number)) << number;
  }
  s.screen().send("\r");
  EXPECT_TRUE(s.screen().wait_for_row(23, "0/5E-End Of File Reached In QVGL0101.DAT"));
  s.screen().send("\r");
  EXPECT_TRUE(s.screen().wait_for_row(kNumberRow, " Account Number  1000000"));
  EXPECT_TRUE(s.screen().wait_for_row(kDescriptionRow, " Description     Cash - Checking"));
  ASSERT_TRUE(s.type(kTab, 22, 50));
  ASSERT_TRUE(s.menu(kChartMenu));

  // Change its description.
  ASSERT_TRUE(s.type("C\r", kNumberRow, kNumberCol));
  ASSERT_TRUE(s.type("6050100\r", kTypeRow, 17));
  ASSERT_TRUE(s.type("\r", kDescriptionRow, 17));
  ASSERT_TRUE(s.type("Freight Outward\r", kAmountsRow, 17));
  ASSERT_TRUE(s.type(";\r", kStyleRow, 17));
  ASSERT_TRUE(s.type(";\r", kStyleRow, kPercentCol));
  ASSERT_TRUE(s.type(";\r", kJanuaryRow, 17));
  ASSERT_TRUE(s.type(";\r", kSureRow, kSureCol));
  ASSERT_TRUE(s.type("Y\r", kNumberRow, kNumberCol));
  EXPECT_EQ(expect_account_pair(inst, "6050100", "change"), added);
  EXPECT_EQ(inst.dump(kAccounts).field(added, 9), "\"Freight Outward               \"");
  EXPECT_EQ(inst.dump(kPeriods).field(added, 26), "150.0000");
  expect_files_sound(inst, "QVGL", "change");
  ASSERT_TRUE(s.type(kTab, 22, 50));
  ASSERT_TRUE(s.menu(kChartMenu));

  // Delete: the access code first, then the refusals and one delete.
  s.screen().send("D\r");
  ASSERT_TRUE(s.screen().wait_for_row(22, "Enter QVGL Company 01's Authorization For Delete:"));
  ASSERT_TRUE(s.type("1234\r", kNumberRow, kNumberCol));
  ASSERT_TRUE(s.type("9000000\r", kNumberRow, kNumberCol));
  EXPECT_TRUE(s.screen().wait_for_row(23, "0/105I-Account Has Autopost Entries - Delete Refused"));
  ASSERT_TRUE(s.type("9100000\r", kNumberRow, kNumberCol));
  EXPECT_TRUE(s.screen().wait_for_row(23, "0/124I-Account Has Statement Format Lines - Delete Refused"));
  ASSERT_TRUE(s.type("6050100\r", kNumberRow, kNumberCol));
  EXPECT_TRUE(s.screen().wait_for_row(23, "0/126I-Account Has Amounts - Delete Refused"));
  ASSERT_TRUE(s.type("1100000\r", kNumberRow, kNumberCol));
  EXPECT_TRUE(s.screen().wait_for_row(23, "0/126I-Account Has Amounts - Delete Refused"));
  {
    DumpedFile accounts = inst.dump(kAccounts);
    EXPECT_EQ(accounts.records.size(), static_cast<std::size_t>(kSeeded + 2));  // the control record too
  }
  ASSERT_TRUE(s.type("1010000\r", kSureRow, kSureCol));
  EXPECT_TRUE(s.screen().wait_for_row(kDescriptionRow, " Description     Cash - Payroll Account"));
  ASSERT_TRUE(s.type("Y\r", kNumberRow, kNumberCol));
  {
    DumpedFile accounts = inst.dump(kAccounts);
    DumpedFile periods = inst.dump(kPeriods);
    EXPECT_EQ(record_of(accounts, "1010000"), 0);
    EXPECT_FALSE(periods.has(2));
    EXPECT_EQ(accounts.field(0, 2), std::to_string(kSeeded));
    EXPECT_EQ(periods.field(0, 2), std::to_string(kSeeded));
  }
  expect_files_sound(inst, "QVGL", "delete");
  ASSERT_TRUE(s.type(kTab, 22, 50));
  ASSERT_TRUE(s.menu(kChartMenu));

  // Turn Sure Off: the adds that follow ask no question.
  s.screen().send("T\r");
  ASSERT_TRUE(s.menu(kChartMenuSureOn));
  ASSERT_TRUE(s.type("A\r", kNumberRow, kNumberCol));
  for (const char* number : {"700", "701"}) {
    ASSERT_TRUE(s.type(std::string(number) + "\r", kTypeRow, 17));
    ASSERT_TRUE(s.type("6\r", kDescriptionRow, 17));
    ASSERT_TRUE(s.type("Travel\r", kAmountsRow, 17));
    ASSERT_TRUE(s.type(";\r", kStyleRow, 17));
    ASSERT_TRUE(s.type(";\r", kJanuaryRow, 17));  // a main account: no distribution percent
    ASSERT_TRUE(s.type(";\r", kNumberRow, kNumberCol));
  }
  expect_account_pair(inst, "7000000", "add without the question");
  expect_account_pair(inst, "7010000", "add without the question");
  expect_files_sound(inst, "QVGL", "adds without the question");
  ASSERT_TRUE(s.type(kTab, 22, 49));
  ASSERT_TRUE(s.menu(kChartMenuSureOn));
  s.screen().send("Q\r");
  ASSERT_TRUE(s.menu(kModuleMenu));
  s.screen().send("Q\r");
  ASSERT_TRUE(s.menu("Select- Quit,Point of Sale,General Ledger,"));
}

TEST(ChartOfAccounts, TwoStationsAddingOneNumberAtOnceAddItOnce) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  Station first(inst, 0, "QVGL0002.EXE", {"QVGL0102.OVR"});
  Station second(inst, 1, "QVGL0002.EXE", {"QVGL0102.OVR"});
  for (Station* s : {&first, &second}) {
    ASSERT_TRUE(s->menu(kChartMenu));
    ASSERT_TRUE(s->type("A\r", kNumberRow, kNumberCol));
    ASSERT_TRUE(s->type("800\r", kTypeRow, 17));
    ASSERT_TRUE(s->type("6\r", kDescriptionRow, 17));
    ASSERT_TRUE(s->type("Race Entry\r", kAmountsRow, 17));
    ASSERT_TRUE(s->type(";\r", kStyleRow, 17));
    ASSERT_TRUE(s->type(";\r", kJanuaryRow, 17));
    ASSERT_TRUE(s->type(";\r", kSureRow, kSureCol));
  }
  // Both have passed the first look-up; now both confirm.
  long first_mark = first.mark();
  long second_mark = second.mark();
  first.screen().send("Y\r");
  second.screen().send("Y\r");
  ASSERT_TRUE(first.wait_at(first_mark, kNumberRow, kNumberCol));
  ASSERT_TRUE(second.wait_at(second_mark, kNumberRow, kNumberCol));
  auto refused = [](Station& s) { return s.screen().row(23).find("0/100I-Already On File") != std::string::npos; };
  EXPECT_NE(refused(first), refused(second)) << "exactly one station is told 100";
  DumpedFile accounts = inst.dump(kAccounts);
  int found = 0;
  for (const auto& [n, fields] : accounts.records)
    if (n != 0 && fields.at(5) == "\"800\"") ++found;
  EXPECT_EQ(found, 1);
  expect_account_pair(inst, "8000000", "two stations");
  expect_files_sound(inst, "QVGL", "two stations");
}

// From the chart's menu, the account in hand for a change (at form 4).
bool hold_in_change(Station& s, const std::string& number) {
  return s.menu(kChartMenu) && s.type("C\r", kNumberRow, kNumberCol) && s.type(number + "\r", kTypeRow, 17);
}

TEST(ChartOfAccounts, AnAccountInChangeOnOneStationIsLockedForTheOther) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  Station first(inst, 0, "QVGL0002.EXE", {"QVGL0102.OVR"});
  Station second(inst, 1, "QVGL0002.EXE", {"QVGL0102.OVR"});
  ASSERT_TRUE(hold_in_change(first, "1000000"));
  ASSERT_TRUE(second.menu(kChartMenu));
  ASSERT_TRUE(second.type("C\r", kNumberRow, kNumberCol));
  ASSERT_TRUE(second.type("1000000\r", kNumberRow, kNumberCol));
  EXPECT_TRUE(second.screen().wait_for_row(23, "0/6I-Record Of QVGL0101.DAT Locked By Another Station"));
  // Backing out of form 4 lets the account go.
  ASSERT_TRUE(first.type(kTab, kNumberRow, kNumberCol));
  ASSERT_TRUE(second.type("1000000\r", kTypeRow, 17));
  EXPECT_TRUE(second.screen().wait_for_row(kDescriptionRow, " Description     Cash - Checking"));
}

// Blank entries step onto an account that another station has in hand for
// a change: the view shows message 6 and a cleared form, never that
// account's number beside the values of the account shown before it.
TEST(ChartOfAccounts, ViewSteppingOntoAnAccountInChangeElsewhereShowsNoOtherAccountsValues) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  Station first(inst, 0, "QVGL0002.EXE", {"QVGL0102.OVR"});
  Station second(inst, 1, "QVGL0002.EXE", {"QVGL0102.OVR"});
  ASSERT_TRUE(hold_in_change(first, "1010000"));
  ASSERT_TRUE(second.menu(kChartMenu));
  ASSERT_TRUE(second.type("V\r", kNumberRow, kNumberCol));
  ASSERT_TRUE(second.type("1000000\r", kNumberRow, kNumberCol));
  ASSERT_TRUE(second.screen().wait_for_row(kDescriptionRow, " Description     Cash - Checking"));
  ASSERT_TRUE(second.type("\r", kNumberRow, kNumberCol));
  EXPECT_TRUE(second.screen().wait_for_row(23, "0/6I-Record Of QVGL0101.DAT Locked By Another Station"));
  EXPECT_NE(second.screen().row(kNumberRow).find("1010000"), std::string::npos) << second.screen().row(kNumberRow);
  EXPECT_EQ(second.screen().row(kDescriptionRow).find("Cash"), std::string::npos)
      << second.screen().row(kDescriptionRow);
  EXPECT_EQ(second.screen().row(kJanuaryRow).find("."), std::string::npos) << second.screen().row(kJanuaryRow);
  // The walk goes on past the account held.
  second.screen().send("\r");
  EXPECT_TRUE(second.screen().wait_for_row(kNumberRow, " Account Number  1020000"));
}

// The demo chart's accounts file with no free record left: its header
// counts every record as in use.
void fill_accounts_header(const LedgerInstallation& inst) {
  std::string path = inst.user() + "QVGL0101.DAT";
  std::string bytes = qvtest::read_file(path);
  ASSERT_GE(bytes.size(), 16u);
  bytes.replace(4, 4, bytes.substr(8, 4));  // records in use := capacity
  qvtest::write_file(path, bytes);
}

// While one station's "File Is Full" waits for its key, the station holds
// none of the add's locks: another station's add is told the same at once
// instead of waiting for them.
TEST(ChartOfAccounts, AFullChartIsToldWithTheAddsLocksGivenBack) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  fill_accounts_header(inst);
  Station first(inst, 0, "QVGL0002.EXE", {"QVGL0102.OVR"});
  Station second(inst, 1, "QVGL0002.EXE", {"QVGL0102.OVR"});
  for (Station* s : {&first, &second}) {
    ASSERT_TRUE(s->menu(kChartMenu));
    ASSERT_TRUE(s->type("A\r", kNumberRow, kNumberCol));
    ASSERT_TRUE(s->type(s == &first ? "800\r" : "801\r", kTypeRow, 17));
    ASSERT_TRUE(s->type("6\r", kDescriptionRow, 17));
    ASSERT_TRUE(s->type("Race Entry\r", kAmountsRow, 17));
    ASSERT_TRUE(s->type(";\r", kStyleRow, 17));
    ASSERT_TRUE(s->type(";\r", kJanuaryRow, 17));
    ASSERT_TRUE(s->type(";\r", kSureRow, kSureCol));
  }
  first.screen().send("Y\r");
  ASSERT_TRUE(first.screen().wait_for_text("File QVGL0101.DAT Is Full"));
  second.screen().send("Y\r");
  EXPECT_TRUE(second.screen().wait_for_text("File QVGL0101.DAT Is Full"));
  // Both go on once the message is read; nothing was added.
  EXPECT_TRUE(first.type("\r", kNumberRow, kNumberCol));
  EXPECT_EQ(record_of(inst.dump(kAccounts), "8000000"), 0);
  EXPECT_EQ(record_of(inst.dump(kAccounts), "8010000"), 0);
}

// ---- The module menu ---------------------------------------------------------

struct Handover {
  int number;
  const char* executable;  // "00" for a program held by the menu's own executable
};

const Handover kHandovers[] = {
    {10, "04"}, {11, "01"}, {12, "01"}, {13, "01"}, {14, "01"}, {15, "04"}, {16, "03"},
    {17, "02"}, {18, "02"}, {19, "02"}, {20, "02"}, {21, "02"}, {22, "02"}, {23, "04"},
    {25, "03"}, {26, "03"}, {27, "03"}, {28, "03"}, {29, "03"}, {50, "03"}, {51, "03"},
};

class ModuleMenuHandover : public ::testing::TestWithParam<Handover> {};

TEST_P(ModuleMenuHandover, AProgramOfAnotherExecutableGoesThroughTheChainLoader) {
  const Handover& h = GetParam();
  LedgerInstallation inst({}, qvtest::Loader::kLogging);
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  Station s(inst, 0, "QVGL0002.EXE");
  ASSERT_TRUE(s.menu(kModuleMenu));
  s.screen().send(std::to_string(h.number) + "\r");
  ASSERT_TRUE(s.screen().wait_for_exit());
  char expected[96];
  std::snprintf(expected, sizeof expected, "programs/QVGL%s02.EXE\nprograms/QVGL%02d02.OVR\n", h.executable,
                h.number);
  EXPECT_EQ(qvtest::read_file(inst.loader_log()), expected);
}

INSTANTIATE_TEST_SUITE_P(Programs, ModuleMenuHandover, ::testing::ValuesIn(kHandovers),
                         [](const ::testing::TestParamInfo<Handover>& i) { return std::to_string(i.param.number); });

TEST(ModuleMenu, ProgramsOfItsOwnExecutableRunInProcessAndOtherNumbersAreRefused) {
  LedgerInstallation inst({}, qvtest::Loader::kLogging);
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  Station s(inst, 0, "QVGL0002.EXE");
  ASSERT_TRUE(s.menu(kModuleMenu));
  struct Built {
    const char* keys;
    const char* title;
    const char* menu;
  };
  const Built kBuilt[] = {{"1\r", "Chart of Accounts", kChartMenu},
                          {"2\r", "Financial Format", kChartMenu},
                          {"3\r", "Employee", "Select- Quit,Add,Change,View,Turn Sure Off:"},
                          {"4\r", "Stmt. of Cash Flows", "Select- Quit,Edit,Turn Sure Off:"},
                          {"5\r", "Autopost Journal", kChartMenu}};
  for (const Built& b : kBuilt) {
    s.screen().send(b.keys);
    ASSERT_TRUE(s.screen().wait_for_row(0, b.title)) << b.keys;
    ASSERT_TRUE(s.menu(b.menu)) << b.keys;
    s.screen().send("Q\r");
    ASSERT_TRUE(s.menu(kModuleMenu));
  }
  for (int n : {6, 7, 8, 9}) {
    s.screen().send(std::to_string(n) + "\r");
    char text[40];
    std::snprintf(text, sizeof text, "Program QVGL%02d is not built yet.", n);
    ASSERT_TRUE(s.screen().wait_for_text(text)) << n;
    s.screen().send("\r");
    ASSERT_TRUE(s.menu(kModuleMenu)) << n;
  }
  for (int n : {0, 30, 97}) {
    ASSERT_TRUE(s.type(std::to_string(n) + "\r", 22, 29)) << n;
    EXPECT_TRUE(s.screen().wait_for_row(23, "0/62I-Invalid Entry - Try Again")) << n;
  }
  EXPECT_EQ(qvtest::read_file(inst.loader_log()), "");
}

}  // namespace

// The financial format as a bookkeeper uses it: from the general ledger's
// menu, lines added to an empty chain (first and last), to the end, into a
// full page (it scrolls), at row 1 of a later page and of the first page;
// changed; deleted, down to an account's only line (first and last 0);
// viewed without a write. After each step the chain on file (walked from
// the account through the dump) is compared with the rows on the screen,
// and the checker reads the files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ledger_installation.h"
#include "tests/support/ledger_station.h"

namespace {

using qvtest::DumpedFile;
using qvtest::LedgerInstallation;
using Station = qvtest::LedgerStation;

constexpr int kAccounts = 1;
constexpr int kLines = 6;
constexpr int32_t kPayrollCash = 2;    // 1010000: no format lines in the demo
constexpr int32_t kFixedAssets = 8;    // 1500000: one heading before its line

const char kMenu[] = "Select- Quit,Add,Change,Delete,View,Turn Sure Off:";
const char kMenuSureOff[] = "Select- Quit,Add,Change,Delete,View,Turn Sure On:";
constexpr int kAccountRow = 2, kAccountCol = 13;
constexpr int kPositionRow = 3, kPositionCol = 13;
constexpr int kRowRow = 19, kRowCol = 13;
constexpr int kKindCol = 6, kTextCol = 11, kLevelCol = 53, kStyleCol = 60, kPrintCol = 67;
constexpr int kSureRow = 22, kSureCol = 73;
int screen_row(int row) { return 5 + row; }

std::string trimmed(std::string text) {
  std::size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? "" : text.substr(0, end + 1);
}

std::string unquoted(const std::string& text) { return trimmed(text.size() >= 2 ? text.substr(1, text.size() - 2) : text); }

// The texts of the chain the account's fields name, walked on file, and
// whether the last field names the chain's last line.
std::vector<std::string> chain_on_file(const LedgerInstallation& inst, int32_t account, int first_field,
                                       bool* last_right) {
  DumpedFile accounts = inst.dump(kAccounts);
  DumpedFile lines = inst.dump(kLines);
  std::vector<std::string> texts;
  int32_t last = 0;
  for (int32_t n = std::stoi(accounts.field(account, first_field)); n != 0 && texts.size() < 100;
       n = std::stoi(lines.field(n, 117))) {
    texts.push_back(unquoted(lines.field(n, 103)));
    last = n;
  }
  *last_right = std::to_string(last) == accounts.field(account, first_field + 1);
  return texts;
}

// The texts on the screen's rows 1-12 (empty rows left out).
std::vector<std::string> rows_shown(const Station& s) {
  std::vector<std::string> texts;
  for (int r = 1; r <= 12; ++r) {
    std::string line = s.screen().row(screen_row(r));
    std::string text = line.size() > kTextCol ? trimmed(line.substr(kTextCol, 40)) : "";
    if (!text.empty()) texts.push_back(text);
  }
  return texts;
}

std::vector<std::string> numbered(const char* prefix, int from, int to) {
  std::vector<std::string> texts;
  for (int i = from; i <= to; ++i) texts.push_back(prefix + std::to_string(i));
  return texts;
}

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void expect_files_sound(const LedgerInstallation& inst, const char* step) {
  qvtest::ToolRun check = inst.check();
  EXPECT_EQ(check.exit_status, 0) << step << ":\n" << check.output;
}

// The chain on file, whole, and the part of it the page shows.
void expect_chain(const LedgerInstallation& inst, const Station& s, int32_t account,
                  const std::vector<std::string>& chain, const std::vector<std::string>& shown, const char* step) {
  bool last_right = false;
  EXPECT_EQ(chain_on_file(inst, account, 109, &last_right), chain) << step;
  EXPECT_TRUE(last_right) << step << ": the account's last is not the chain's last";
  EXPECT_EQ(rows_shown(s), shown) << step;
}

// A heading line typed at the row (the question is off).
bool type_heading(Station& s, int row, const std::string& text) {
  return s.type("H\r", screen_row(row), kTextCol) && s.type(text + "\r", kRowRow, kRowCol);
}

TEST(FinancialFormat, ABookkeeperLaysOutTheLinesBeforeAnAccount) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  Station s(inst, 0, "QVORN.EXE");
  ASSERT_TRUE(s.menu("Select- Quit,Point of Sale,General Ledger,"));
  s.screen().send("2\r");
  ASSERT_TRUE(s.screen().wait_for_text("2 Financial Format"));
  s.screen().send("2\r");
  ASSERT_TRUE(s.menu(kMenu));
  ASSERT_TRUE(s.screen().wait_for_row(0, "Financial Format"));

  // A total line with the question asked: its level, style and print style.
  ASSERT_TRUE(s.type("A\r", kAccountRow, kAccountCol));
  ASSERT_TRUE(s.type("101\r", kPositionRow, kPositionCol));
  EXPECT_TRUE(s.screen().wait_for_row(kAccountRow, "1010000  Cash - Payroll Account"));
  ASSERT_TRUE(s.type("B\r", kRowRow, kRowCol));
  ASSERT_TRUE(s.type("\r", screen_row(1), kKindCol));  // the first empty row
  ASSERT_TRUE(s.type("T\r", screen_row(1), kTextCol));
  ASSERT_TRUE(s.type("Payroll Total\r", screen_row(1), kLevelCol));
  ASSERT_TRUE(s.type("3\r", screen_row(1), kStyleCol));
  ASSERT_TRUE(s.type("4\r", screen_row(1), kPrintCol));
  EXPECT_TRUE(s.screen().wait_for_row(screen_row(1), "Payroll Total"));
  ASSERT_TRUE(s.type("\r", kSureRow, kSureCol));  // the usual print style, 1
  ASSERT_TRUE(s.type("Y\r", kRowRow, kRowCol));
  expect_chain(inst, s, kPayrollCash, {"Payroll Total"}, {"Payroll Total"}, "first line of an empty chain");
  {
    DumpedFile lines = inst.dump(kLines);
    int32_t n = std::stoi(inst.dump(kAccounts).field(kPayrollCash, 109));
    EXPECT_EQ(lines.field(n, 101), "\"T\"");
    EXPECT_EQ(lines.field(n, 102), "3");
    EXPECT_EQ(lines.field(n, 116), "4");
    EXPECT_EQ(lines.field(n, 124), "1");
    EXPECT_EQ(lines.field(n, 50), "1");
    EXPECT_EQ(lines.field(n, 98), "\"1010000\"");
  }
  // Delete it again (the only line): first and last 0.
  ASSERT_TRUE(s.type("\t", kAccountRow, kAccountCol));
  ASSERT_TRUE(s.type("\t", 22, 50));
  s.screen().send("D\r");
  ASSERT_TRUE(s.screen().wait_for_row(22, "Enter QVGL Company 01's Authorization For Delete:"));
  ASSERT_TRUE(s.type("1234\r", kAccountRow, kAccountCol));
  ASSERT_TRUE(s.type("101\r", kPositionRow, kPositionCol));
  ASSERT_TRUE(s.type("B\r", kRowRow, kRowCol));
  ASSERT_TRUE(s.type("1\r", kSureRow, kSureCol));
  ASSERT_TRUE(s.type("Y\r", kRowRow, kRowCol));
  ASSERT_TRUE(s.type("\t", kAccountRow, kAccountCol));
  EXPECT_EQ(inst.dump(kAccounts).field(kPayrollCash, 109), "0");
  EXPECT_EQ(inst.dump(kAccounts).field(kPayrollCash, 110), "0");
  ASSERT_TRUE(s.type("\t", 22, 50));

  // Without the question: twelve headings, one after the other.
  s.screen().send("T\r");
  ASSERT_TRUE(s.menu(kMenuSureOff));
  ASSERT_TRUE(s.type("A\r", kAccountRow, kAccountCol));
  ASSERT_TRUE(s.type("101\r", kPositionRow, kPositionCol));
  ASSERT_TRUE(s.type("B\r", kRowRow, kRowCol));
  for (int i = 1; i <= 12; ++i) {
    ASSERT_TRUE(s.type("\r", screen_row(i), kKindCol)) << i;
    ASSERT_TRUE(type_heading(s, i, "L" + std::to_string(i))) << i;
  }
  expect_chain(inst, s, kPayrollCash, numbered("L", 1, 12), numbered("L", 1, 12), "appends");
  // A full page and a blank row: row 12 becomes row 1, the line goes to row 2.
  ASSERT_TRUE(s.type("\r", screen_row(2), kKindCol));
  ASSERT_TRUE(type_heading(s, 2, "L13"));
  expect_chain(inst, s, kPayrollCash, numbered("L", 1, 13), {"L12", "L13"}, "a full page scrolled");
  // Row 1 of this later page: after the line before it, L11.
  ASSERT_TRUE(s.type("1\r", screen_row(1), kKindCol));
  ASSERT_TRUE(type_heading(s, 1, "L11b"));
  const std::vector<std::string> with_11b = joined(joined(numbered("L", 1, 11), {"L11b"}), {"L12", "L13"});
  expect_chain(inst, s, kPayrollCash, with_11b, {"L11b", "L12", "L13"}, "row 1 of a later page");
  // R after the last page: the first page; its row 1 makes a new first line.
  ASSERT_TRUE(s.type("R\r", kRowRow, kRowCol));
  EXPECT_EQ(rows_shown(s), joined(numbered("L", 1, 11), {"L11b"}));
  ASSERT_TRUE(s.type("1\r", screen_row(1), kKindCol));
  ASSERT_TRUE(type_heading(s, 1, "L0"));
  const std::vector<std::string> all = joined({"L0"}, with_11b);
  expect_chain(inst, s, kPayrollCash, all, std::vector<std::string>(all.begin(), all.begin() + 12),
               "row 1 of the first page");
  // A row after the first empty one is refused.
  ASSERT_TRUE(s.type("R\r", kRowRow, kRowCol));
  EXPECT_EQ(rows_shown(s), (std::vector<std::string>{"L11b", "L12", "L13"}));
  ASSERT_TRUE(s.type("5\r", kRowRow, kRowCol));
  EXPECT_TRUE(s.screen().wait_for_row(23, "0/62I-Invalid Entry - Try Again"));
  ASSERT_TRUE(s.type("\t", kAccountRow, kAccountCol));
  expect_files_sound(inst, "adds");
  ASSERT_TRUE(s.type("\t", 22, 49));

  // Change row 2's text; delete row 1 and a middle row.
  ASSERT_TRUE(s.type("C\r", kAccountRow, kAccountCol));
  ASSERT_TRUE(s.type("101\r", kPositionRow, kPositionCol));
  ASSERT_TRUE(s.type("B\r", kRowRow, kRowCol));
  ASSERT_TRUE(s.type("2\r", screen_row(2), kKindCol));
  ASSERT_TRUE(s.type("\r", screen_row(2), kTextCol));
  ASSERT_TRUE(s.type("Cash On Hand\r", kRowRow, kRowCol));
  ASSERT_TRUE(s.type("\t", kAccountRow, kAccountCol));
  std::vector<std::string> changed = all;
  changed[1] = "Cash On Hand";
  {
    bool last_right = false;
    EXPECT_EQ(chain_on_file(inst, kPayrollCash, 109, &last_right), changed);
  }
  ASSERT_TRUE(s.type("\t", 22, 49));
  s.screen().send("D\r");
  ASSERT_TRUE(s.screen().wait_for_row(22, "Enter QVGL Company 01's Authorization For Delete:"));
  ASSERT_TRUE(s.type("1234\r", kAccountRow, kAccountCol));
  ASSERT_TRUE(s.type("101\r", kPositionRow, kPositionCol));
  ASSERT_TRUE(s.type("B\r", kRowRow, kRowCol));
  ASSERT_TRUE(s.type("1\r", kRowRow, kRowCol));  // L0: the first line
  ASSERT_TRUE(s.type("3\r", kRowRow, kRowCol));  // L3, in the middle
  EXPECT_EQ(rows_shown(s), (std::vector<std::string>{"Cash On Hand", "L2", "L4", "L5", "L6", "L7", "L8", "L9",
                                                     "L10", "L11", "L11b", "L12"}));
  ASSERT_TRUE(s.type("\t", kAccountRow, kAccountCol));
  {
    bool last_right = false;
    std::vector<std::string> left = {"Cash On Hand", "L2"};
    left = joined(joined(left, numbered("L", 4, 11)), {"L11b", "L12", "L13"});
    EXPECT_EQ(chain_on_file(inst, kPayrollCash, 109, &last_right), left);
    EXPECT_TRUE(last_right);
  }
  // The only heading of the fixed assets.
  ASSERT_TRUE(s.type("150\r", kPositionRow, kPositionCol));
  ASSERT_TRUE(s.type("B\r", kRowRow, kRowCol));
  EXPECT_TRUE(s.screen().wait_for_row(screen_row(1), "Fixed Assets"));
  ASSERT_TRUE(s.type("1\r", kRowRow, kRowCol));
  ASSERT_TRUE(s.type("\t", kAccountRow, kAccountCol));
  EXPECT_EQ(inst.dump(kAccounts).field(kFixedAssets, 109), "0");
  EXPECT_EQ(inst.dump(kAccounts).field(kFixedAssets, 110), "0");
  expect_files_sound(inst, "deletes");
  ASSERT_TRUE(s.type("\t", 22, 49));

  // View: the pages, and nothing written.
  const std::string accounts_before = inst.run_tool("dump", {"user/QVGL0101.DAT"}).output;
  const std::string lines_before = inst.run_tool("dump", {"user/QVGL0106.DAT"}).output;
  ASSERT_TRUE(s.type("V\r", kAccountRow, kAccountCol));
  ASSERT_TRUE(s.type("159\r", kPositionRow, kPositionCol));
  ASSERT_TRUE(s.type("A\r", kRowRow, kRowCol));
  EXPECT_EQ(rows_shown(s), (std::vector<std::string>{"Total Fixed Assets", "TOTAL ASSETS"}));
  EXPECT_TRUE(s.screen().wait_for_row(screen_row(2), "TOTAL ASSETS                              2      0      2"));
  ASSERT_TRUE(s.type("\r", kRowRow, kRowCol));
  ASSERT_TRUE(s.type("\t", kAccountRow, kAccountCol));
  EXPECT_EQ(inst.run_tool("dump", {"user/QVGL0101.DAT"}).output, accounts_before);
  EXPECT_EQ(inst.run_tool("dump", {"user/QVGL0106.DAT"}).output, lines_before);
  ASSERT_TRUE(s.type("\t", 22, 49));
  s.screen().send("Q\r");
  ASSERT_TRUE(s.screen().wait_for_text("Select- Quit,Help,Date,New,#:"));
}

// One station lays out the lines of an account while another changes the
// account's description in the chart of accounts: each line stores only
// the chain into the account, so both changes stay.
TEST(FinancialFormat, LinesAddedKeepADescriptionChangedMeanwhileAtAnotherStation) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  Station format(inst, 0, "QVGL0002.EXE", {"QVGL0202.OVR"});
  Station chart(inst, 1, "QVGL0002.EXE", {"QVGL0102.OVR"});
  ASSERT_TRUE(format.menu(kMenu));
  format.screen().send("T\r");
  ASSERT_TRUE(format.menu(kMenuSureOff));
  ASSERT_TRUE(format.type("A\r", kAccountRow, kAccountCol));
  ASSERT_TRUE(format.type("101\r", kPositionRow, kPositionCol));
  ASSERT_TRUE(format.type("B\r", kRowRow, kRowCol));
  ASSERT_TRUE(format.type("\r", screen_row(1), kKindCol));
  ASSERT_TRUE(type_heading(format, 1, "PAYROLL"));

  ASSERT_TRUE(chart.menu(kMenu));
  ASSERT_TRUE(chart.type("C\r", 3, 17));
  ASSERT_TRUE(chart.type("101\r", 4, 17));
  ASSERT_TRUE(chart.type("\r", 5, 17));
  ASSERT_TRUE(chart.type("Payroll Bank Account\r", 6, 17));
  ASSERT_TRUE(chart.type(";\r", 7, 17));
  ASSERT_TRUE(chart.type(";\r", 9, 17));
  ASSERT_TRUE(chart.type(";\r", kSureRow, kSureCol));
  ASSERT_TRUE(chart.type("Y\r", 3, 17));

  ASSERT_TRUE(format.type("\r", screen_row(2), kKindCol));
  ASSERT_TRUE(type_heading(format, 2, "Payroll Cash"));
  ASSERT_TRUE(format.type("\t", kAccountRow, kAccountCol));
  EXPECT_EQ(inst.dump(kAccounts).field(kPayrollCash, 9), "\"Payroll Bank Account          \"");
  bool last_right = false;
  EXPECT_EQ(chain_on_file(inst, kPayrollCash, 109, &last_right), (std::vector<std::string>{"PAYROLL", "Payroll Cash"}));
  EXPECT_TRUE(last_right);
  expect_files_sound(inst, "both stations");
}

}  // namespace

// The cash-flow format as a bookkeeper uses it: from the general ledger's
// menu, an account line added at row 3 of the operating activities (the
// lines from there move down), text lines after it up to the eleventh line,
// which is row 1 of the second page; a text line refused in section 4; a
// change; a delete of line 1 of the investing activities (the others move
// up). After each step the (section, line) pairs are read back through the
// dump and the checker reads the index.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/ledger_installation.h"
#include "tests/support/ledger_station.h"

namespace {

using qvtest::DumpedFile;
using qvtest::LedgerInstallation;
using Station = qvtest::LedgerStation;

constexpr int kLines = 8;
const char kMenu[] = "Select- Quit,Edit,Turn Sure Off:";
constexpr int kSectionRow = 2, kEntryCol = 13;
constexpr int kActionRow = 4;
constexpr int kRowRow = 18;
constexpr int kAccountCol = 5, kDescriptionCol = 14, kAmountCol = 52;
constexpr int kSureRow = 22, kSureCol = 73;
int screen_row(int row) { return 6 + row; }

std::string trimmed(const std::string& text) {
  std::size_t end = text.find_last_not_of(" \"");
  return end == std::string::npos ? "" : text.substr(1, end);
}

// section -> the descriptions of its lines by line number, from the dump.
std::map<int, std::vector<std::string>> sections(const LedgerInstallation& inst) {
  DumpedFile file = inst.dump(kLines);
  std::map<int, std::map<int, std::string>> numbered;
  for (const auto& [n, fields] : file.records) {
    if (n == 0) continue;
    int section = std::stoi(file.field(n, 98));
    int line = std::stoi(file.field(n, 100));
    EXPECT_EQ(numbered[section].count(line), 0u) << "two lines " << line << " in section " << section;
    numbered[section][line] = trimmed(file.field(n, 127));
  }
  std::map<int, std::vector<std::string>> lines;
  for (const auto& [section, by_line] : numbered) {
    int expected = 1;
    for (const auto& [line, text] : by_line) {
      EXPECT_EQ(line, expected++) << "section " << section << " has a gap before " << text;
      lines[section].push_back(text);
    }
  }
  return lines;
}

void expect_files_sound(const LedgerInstallation& inst, const char* step) {
  qvtest::ToolRun check = inst.check();
  EXPECT_EQ(check.exit_status, 0) << step << ":\n" << check.output;
}

// A text line typed at the row (the question answered Y).
bool type_text_line(Station& s, int row, const std::string& text, const std::string& amount, int next_row) {
  return s.type(";\r", screen_row(row), kDescriptionCol) && s.type(text + "\r", screen_row(row), kAmountCol) &&
         s.type(amount + "\r", kSureRow, kSureCol) && s.type("Y\r", screen_row(next_row), kAccountCol);
}

TEST(CashFlowFormat, ABookkeeperKeepsTheFourSectionsNumbered) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  const std::vector<std::string> operating = sections(inst)[1];
  ASSERT_EQ(operating.size(), 7u);
  Station s(inst, 0, "QVORN.EXE");
  ASSERT_TRUE(s.menu("Select- Quit,Point of Sale,General Ledger,"));
  s.screen().send("2\r");
  ASSERT_TRUE(s.screen().wait_for_text("4 Cash Flow Format"));
  s.screen().send("4\r");
  ASSERT_TRUE(s.menu(kMenu));
  ASSERT_TRUE(s.screen().wait_for_row(0, "Stmt. of Cash Flows"));
  ASSERT_TRUE(s.type("E\r", kSectionRow, kEntryCol));
  ASSERT_TRUE(s.type("1\r", kActionRow, kEntryCol));
  EXPECT_TRUE(s.screen().wait_for_row(kSectionRow, "OPERATING ACTIVITIES"));
  EXPECT_TRUE(s.screen().wait_for_row(screen_row(3), "1200000  Inventory"));

  // An account line at row 3: lines 3-7 become 4-8.
  ASSERT_TRUE(s.type("A\r", kRowRow, kEntryCol));
  ASSERT_TRUE(s.type("3\r", screen_row(3), kAccountCol));
  EXPECT_TRUE(s.screen().wait_for_row(screen_row(4), "1200000  Inventory"));
  ASSERT_TRUE(s.type("152\r", kSureRow, kSureCol));
  EXPECT_TRUE(s.screen().wait_for_row(screen_row(3), "1520000  Vehicles"));
  ASSERT_TRUE(s.type("Y\r", screen_row(4), kAccountCol));
  std::vector<std::string> expected = operating;
  expected.insert(expected.begin() + 2, "Vehicles");
  EXPECT_EQ(sections(inst)[1], expected);
  // Text lines at rows 4, 9 and 10; the next goes to row 1 of page 2.
  ASSERT_TRUE(s.type("\t", kActionRow, kEntryCol));
  ASSERT_TRUE(s.type("A\r", kRowRow, kEntryCol));
  ASSERT_TRUE(s.type("9\r", screen_row(9), kAccountCol));
  ASSERT_TRUE(type_text_line(s, 9, "Gain On Sale", "-120", 10));
  ASSERT_TRUE(type_text_line(s, 10, "Other Items", "5", 1));
  EXPECT_TRUE(s.screen().wait_for_row(screen_row(1), ""));
  ASSERT_TRUE(type_text_line(s, 1, "Eleventh Line", "1", 2));
  ASSERT_TRUE(s.type("\t", kActionRow, kEntryCol));
  EXPECT_TRUE(s.screen().wait_for_row(screen_row(1), "Eleventh Line"));
  expected.insert(expected.end(), {"Gain On Sale", "Other Items", "Eleventh Line"});
  EXPECT_EQ(sections(inst)[1], expected);
  {
    DumpedFile file = inst.dump(kLines);
    for (const auto& [n, fields] : file.records)
      if (n != 0 && trimmed(file.field(n, 127)) == "Gain On Sale") {
        EXPECT_EQ(file.field(n, 128), "-120.0000");
        EXPECT_EQ(file.field(n, 99), "\"       \"");
      }
  }
  expect_files_sound(inst, "adds");
  // R on the last page: the first page again.
  ASSERT_TRUE(s.type("C\r", kRowRow, kEntryCol));
  ASSERT_TRUE(s.type("R\r", kRowRow, kEntryCol));
  EXPECT_TRUE(s.screen().wait_for_row(screen_row(1), "1590000  Depreciation"));
  // Change row 9, a text line: straight to its description.
  ASSERT_TRUE(s.type("9\r", screen_row(9), kDescriptionCol));
  ASSERT_TRUE(s.type("Gain On Equipment Sold\r", screen_row(9), kAmountCol));
  ASSERT_TRUE(s.type("\r", kSureRow, kSureCol));
  ASSERT_TRUE(s.type("Y\r", kActionRow, kEntryCol));
  expected[8] = "Gain On Equipment Sold";
  EXPECT_EQ(sections(inst)[1], expected);

  // Section 4 takes no text line.
  ASSERT_TRUE(s.type("\t", kSectionRow, kEntryCol));
  ASSERT_TRUE(s.type("4\r", kActionRow, kEntryCol));
  EXPECT_TRUE(s.screen().wait_for_row(kSectionRow, "CASH AND CASH EQUIVALENTS"));
  ASSERT_TRUE(s.type("A\r", kRowRow, kEntryCol));
  ASSERT_TRUE(s.type("1\r", screen_row(1), kAccountCol));
  ASSERT_TRUE(s.type(";\r", screen_row(1), kAccountCol));
  EXPECT_TRUE(s.screen().wait_for_row(23, "0/175I-Account Not On File - QVGL0101.DAT"));
  ASSERT_TRUE(s.type("999\r", screen_row(1), kAccountCol));
  EXPECT_TRUE(s.screen().wait_for_row(23, "0/175I-Account Not On File"));
  ASSERT_TRUE(s.type("\t", kActionRow, kEntryCol));
  EXPECT_EQ(sections(inst)[4].size(), 3u);

  // Delete line 1 of the investing activities: 2 and 3 become 1 and 2.
  ASSERT_TRUE(s.type("\t", kSectionRow, kEntryCol));
  ASSERT_TRUE(s.type("2\r", kActionRow, kEntryCol));
  s.screen().send("D\r");
  ASSERT_TRUE(s.screen().wait_for_row(22, "Enter QVGL Company 01's Authorization For Delete:"));
  ASSERT_TRUE(s.type("1234\r", kRowRow, kEntryCol));
  ASSERT_TRUE(s.type("1\r", kSureRow, kSureCol));
  ASSERT_TRUE(s.type("Y\r", kActionRow, kEntryCol));
  EXPECT_TRUE(s.screen().wait_for_row(screen_row(1), "1510000  Equipment"));
  EXPECT_EQ(sections(inst)[2], (std::vector<std::string>{"Equipment", "Vehicles"}));
  EXPECT_EQ(sections(inst)[1], expected);
  expect_files_sound(inst, "delete");
  ASSERT_TRUE(s.type("\t", kSectionRow, kEntryCol));
  ASSERT_TRUE(s.type("\t", 22, 32));
  ASSERT_TRUE(s.menu(kMenu));
}

}  // namespace

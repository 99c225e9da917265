// The cash-flow lines on the demo company's files: adds and deletes keep
// every section numbered 1 upwards without a gap and leave the other
// sections alone; pages of ten; the 256th line of a section refused; a
// delete of a line renumbered meanwhile refused. The (section, line) pairs
// are read back through the dump after each operation, and the checker
// finds the index part in step with the records.
#include "gl/masters/cash_flow_formats/cash_flow_lines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "gl/ledger/ledger_files.h"
#include "lib/data/dictionary.h"
#include "lib/text/file_status.h"
#include "tests/support/ledger_installation.h"
#include "tests/support/ledger_program.h"
#include "tests/support/library_state.h"

namespace {

constexpr int kSection = 2;

class CashFlowLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(installation_.compiled()) << installation_.messages();
    OpenFileRequest list[] = {{ledger_file::kCashFlowLines, 0, 0, &files_.lines},
                              {ledger_file::kCashFlowLineIndex, 0, 0, &files_.index},
                              {}};
    ASSERT_EQ(qvtest::open_as_ledger_program(installation_, list), kOk);
    other_sections_ = sections_except(kSection);
    // The section starts empty.
    for (int32_t r; (r = find_cash_flow_line(files_, kSection, 1)) > 0;)
      ASSERT_EQ(delete_cash_flow_line(files_, kSection, 1, r), kOk);
  }
  void TearDown() override { qvtest::reset_library_state(); }

  int32_t add(int line, const char* text) {
    CashFlowLine values;
    std::strcpy(values.description, text);
    values.amount = 10;
    int32_t record = 0;
    EXPECT_EQ(add_cash_flow_line(files_, kSection, line, values, &record), kOk) << text;
    return record;
  }

  void add_lines(int count) {
    for (int i = 1; i <= count; ++i) add(i, ("line " + std::to_string(i)).c_str());
  }

  // line number -> description of every line of the sections, from the dump.
  using Lines = std::map<int, std::map<int, std::string>>;
  Lines dumped() const {
    qvtest::DumpedFile file = installation_.dump(ledger_file::kCashFlowLines);
    Lines lines;
    for (const auto& [n, fields] : file.records) {
      if (n == 0) continue;
      std::string text = file.field(n, cash_flow_field::kDescription);
      text = text.substr(1, text.find_last_not_of(" \"") );
      int section = std::stoi(file.field(n, cash_flow_field::kSection));
      int line = std::stoi(file.field(n, cash_flow_field::kLine));
      EXPECT_EQ(lines[section].count(line), 0u) << "section " << section << " has two lines " << line;
      lines[section][line] = text;
    }
    return lines;
  }
  Lines sections_except(int section) const {
    Lines all = dumped();
    all.erase(section);
    return all;
  }

  // The section's descriptions in line order, numbered 1 upwards; the other
  // sections as they were; the index in step.
  void expect_section(const std::vector<std::string>& expected, const char* step) {
    Lines all = dumped();
    std::map<int, std::string> want;
    for (std::size_t i = 0; i < expected.size(); ++i) want[static_cast<int>(i) + 1] = expected[i];
    EXPECT_EQ(all[kSection], want) << step;
    all.erase(kSection);
    EXPECT_EQ(all, other_sections_) << step;
    qvtest::ToolRun check = installation_.check();
    EXPECT_EQ(check.exit_status, 0) << step << "\n" << check.output;
    int count = -1;
    EXPECT_EQ(count_cash_flow_lines(files_, kSection, &count), kOk);
    EXPECT_EQ(count, static_cast<int>(expected.size())) << step;
  }

  qvtest::LedgerInstallation installation_;
  CashFlowFiles files_;
  Lines other_sections_;
};

TEST_F(CashFlowLinesTest, AnAddMovesTheLinesFromItsNumberUp) {
  add_lines(5);
  add(3, "new");
  expect_section({"line 1", "line 2", "new", "line 3", "line 4", "line 5"}, "added at 3 of 1-5");
  add(1, "first");
  expect_section({"first", "line 1", "line 2", "new", "line 3", "line 4", "line 5"}, "added at 1");
  add(20, "past the end");  // taken as the next number
  expect_section({"first", "line 1", "line 2", "new", "line 3", "line 4", "line 5", "past the end"},
                 "added past the end");
}

TEST_F(CashFlowLinesTest, ADeleteClosesTheGap) {
  add_lines(3);
  ASSERT_EQ(delete_cash_flow_line(files_, kSection, 1, find_cash_flow_line(files_, kSection, 1)), kOk);
  expect_section({"line 2", "line 3"}, "deleted 1 of 1-3");
  ASSERT_EQ(delete_cash_flow_line(files_, kSection, 2, find_cash_flow_line(files_, kSection, 2)), kOk);
  expect_section({"line 2"}, "deleted the last");
  ASSERT_EQ(delete_cash_flow_line(files_, kSection, 1, find_cash_flow_line(files_, kSection, 1)), kOk);
  expect_section({}, "deleted the only line");
}

TEST_F(CashFlowLinesTest, TheEleventhLineIsRowOneOfTheSecondPage) {
  add_lines(11);
  int32_t rows[kCashFlowPageRows];
  int shown = -1;
  ASSERT_EQ(load_cash_flow_page(files_, kSection, 0, rows, &shown), kOk);
  EXPECT_EQ(shown, 10);
  for (int r = 0; r < kCashFlowPageRows; ++r) EXPECT_EQ(rows[r], find_cash_flow_line(files_, kSection, r + 1));
  ASSERT_EQ(load_cash_flow_page(files_, kSection, 1, rows, &shown), kOk);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(rows[0], find_cash_flow_line(files_, kSection, 11));
  EXPECT_GT(rows[0], 0);
  EXPECT_EQ(rows[1], 0);
  ASSERT_EQ(load_cash_flow_page(files_, kSection, 2, rows, &shown), kOk);
  EXPECT_EQ(shown, 0);
}

TEST_F(CashFlowLinesTest, TheTwoHundredFiftySixthLineOfASectionIsRefused) {
  add_lines(kMostCashFlowLines);
  CashFlowLine values;
  std::strcpy(values.description, "one too many");
  int32_t record = 0;
  EXPECT_EQ(add_cash_flow_line(files_, kSection, 1, values, &record), kSectionFull);
  EXPECT_EQ(add_cash_flow_line(files_, kSection, kMostCashFlowLines + 1, values, &record), kSectionFull);
  Lines all = dumped();
  EXPECT_EQ(all[kSection].size(), static_cast<std::size_t>(kMostCashFlowLines));
  EXPECT_EQ(all[kSection][1], "line 1");
  EXPECT_EQ(all[kSection][kMostCashFlowLines], "line 255");
  // A delete makes room again.
  ASSERT_EQ(delete_cash_flow_line(files_, kSection, 7, find_cash_flow_line(files_, kSection, 7)), kOk);
  EXPECT_EQ(add_cash_flow_line(files_, kSection, 7, values, &record), kOk);
}

TEST_F(CashFlowLinesTest, ADeleteOfALineRenumberedMeanwhileChangesNothing) {
  add_lines(3);
  int32_t second = find_cash_flow_line(files_, kSection, 2);
  add(1, "added by another station");  // the line seen as 2 is 3 now
  EXPECT_EQ(delete_cash_flow_line(files_, kSection, 2, second), kChangedAtAnotherStation);
  expect_section({"added by another station", "line 1", "line 2", "line 3"}, "refused delete");
}

}  // namespace

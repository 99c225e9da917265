// Lost Sales Analysis from the point of sale's menu: three lost sales of one
// item and one of another print two lines with their counts and a count of
// two items, against the text the report must hold; the clear leaves the
// file and its index empty.
#include <gtest/gtest.h>

#include <string>

#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/record_manager.h"
#include "tests/support/ledger_installation.h"
#include "tests/support/ledger_station.h"
#include "tests/support/library_state.h"
#include "tests/support/test_env.h"

namespace {

using qvtest::LedgerInstallation;
using qvtest::LedgerStation;

constexpr int kLostSales = 7;

// The items clerks asked for, as the invoicing program records them.
void record_lost_sales(const LedgerInstallation& inst) {
  qvtest::use_installation_files(inst, "QVPS");
  int16_t slot = -1, index = -1;
  OpenFileRequest list[] = {{kLostSales, 0, 0, &slot}, {8, 0, 0, &index}, {}};
  ASSERT_EQ(open_data_files("QVPS", "01", list), 0);
  for (const char* item : {"SNOW-SHOVEL", "DRILL-BIT-5MM", "SNOW-SHOVEL", "SNOW-SHOVEL"}) {
    ASSERT_EQ(clear_record_fields(kDataRecord, slot), 0);
    ASSERT_EQ(put_field_value(kDataRecord, 50, item, slot), 0);
    int32_t n = 0;
    ASSERT_EQ(access_record(kDataRecord, &n, slot, kAddRecord), 0) << item;
  }
  qvtest::reset_library_state();
}

const char kMenu[] = "Select- Quit,Print,Clear:";

TEST(LostSales, PrintsEachItemAskedForWithItsCountAndTheClearEmptiesTheFile) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  record_lost_sales(inst);
  LedgerStation s(inst, 0, "QVPS0002.EXE");
  ASSERT_TRUE(s.menu("Select- Quit,Help,Date,New,#:"));
  s.screen().send("11\r");
  ASSERT_TRUE(s.menu(kMenu));
  ASSERT_TRUE(s.type("P\r", 7, 24));
  EXPECT_TRUE(s.screen().wait_for_row(10, "  1    Lost Sales"));
  s.screen().send("1\r");
  ASSERT_TRUE(s.screen().wait_for_row(22, "Select- Screen,Printer,Compressed,Aux Port,File,Mode"));
  s.screen().send("F\r");
  ASSERT_TRUE(s.screen().wait_for_row(22, "File Name"));
  s.screen().send("LOST\r");
  ASSERT_TRUE(s.menu(kMenu));
  const std::string printed = qvtest::read_file(inst.root() + "reports/LOST");
  EXPECT_EQ(printed, qvtest::read_file(qvtest::source_dir() + "tests/e2e/golden/lost_sales.txt"));
  EXPECT_NE(printed.find("Items asked for:    2"), std::string::npos);

  s.screen().send("C\r");
  ASSERT_TRUE(s.screen().wait_for_text("ARE YOU SURE"));
  s.screen().send("Y\r");
  ASSERT_TRUE(s.menu(kMenu));
  s.screen().send("Q\r");  // the files are the program's alone while it runs
  ASSERT_TRUE(s.menu("Select- Quit,Help,Date,New,#:"));
  qvtest::DumpedFile lost = inst.dump("QVPS", kLostSales);
  EXPECT_EQ(lost.records.size(), 1u);  // the control record only
  EXPECT_EQ(lost.field(0, 2), "0");
  qvtest::ToolRun check = inst.check("QVPS");
  EXPECT_EQ(check.exit_status, 0) << check.output;
}

}  // namespace

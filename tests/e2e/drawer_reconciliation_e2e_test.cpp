// Drawer Reconciliation from the point of sale's menu, printed to a report
// file and compared with the text it must hold: a drawer with opening cash
// 100.00, cash sales 250.00 and a paid out of 20.00, counted 325.00 in
// notes, is 5.00 short; the drawers with nothing in them are left out.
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

constexpr int kDrawers = 6;

// Drawer 2 as a day of sales and the count at its end leave it.
void fill_drawer(const LedgerInstallation& inst) {
  qvtest::use_installation_files(inst, "QVPS");
  int16_t slot = -1;
  OpenFileRequest list[] = {{kDrawers, 0, 0, &slot}, {}};
  ASSERT_EQ(open_data_files("QVPS", "01", list), 0);
  int32_t n = 2;
  ASSERT_EQ(access_record(kDataRecord, &n, slot, kReadWaiting), 0);
  const struct {
    int16_t field;
    double value;
  } amounts[] = {{74, 100.00}, {75, 250.00}, {82, -20.00}, {76, 40.00}, {84, 40.00}, {77, 12.50}};
  for (const auto& a : amounts) ASSERT_EQ(put_field_value(kDataRecord, a.field, &a.value, slot), 0);
  const struct {
    int16_t field;
    int16_t count;
  } counts[] = {{85, 3}, {87, 1}, {89, 1}};  // 3 x 100, 1 x 20, 1 x 5
  for (const auto& c : counts) ASSERT_EQ(put_field_value(kDataRecord, c.field, &c.count, slot), 0);
  ASSERT_EQ(access_record(kDataRecord, &n, slot, kWriteRecord), 0);
  qvtest::reset_library_state();
}

// The report as it must print: 66 lines of the page, each 80 columns and
// CR LF.
std::string expected_report() { return qvtest::read_file(qvtest::source_dir() + "tests/e2e/golden/drawer_reconciliation.txt"); }

TEST(DrawerReconciliation, PrintsEachDrawerAgainstItsCountToAFile) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  fill_drawer(inst);
  LedgerStation s(inst, 0, "QVPS0002.EXE");
  ASSERT_TRUE(s.menu("Select- Quit,Help,Date,New,#:"));
  s.screen().send("6\r");
  ASSERT_TRUE(s.menu("Select- Quit,Print:"));
  ASSERT_TRUE(s.type("P\r", 7, 24));
  EXPECT_TRUE(s.screen().wait_for_row(14, "  1    Reconciliation"));
  ASSERT_TRUE(s.type("1\r", 9, 24));
  ASSERT_TRUE(s.type("\r", 10, 24));
  ASSERT_TRUE(s.type("99\r", 11, 24));
  s.screen().send("\r");
  ASSERT_TRUE(s.screen().wait_for_row(22, "Select- Screen,Printer,Compressed,Aux Port,File,Mode"));
  EXPECT_TRUE(s.screen().wait_for_row(10, " Last Drawer               5"));  // 5 drawers
  s.screen().send("F\r");
  ASSERT_TRUE(s.screen().wait_for_row(22, "File Name"));
  s.screen().send("RECON\r");
  ASSERT_TRUE(s.menu("Select- Quit,Print:"));
  const std::string printed = qvtest::read_file(inst.root() + "reports/RECON");
  EXPECT_EQ(printed, expected_report());
  EXPECT_NE(printed.find("  Cash                     330.00       325.00         5.00-"), std::string::npos);
  qvtest::ToolRun check = inst.check("QVPS");
  EXPECT_EQ(check.exit_status, 0) << check.output;
}

}  // namespace

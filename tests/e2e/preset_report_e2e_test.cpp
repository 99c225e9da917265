// The preset report and the clear of its accumulators from the point of
// sale's menu: the report printed to a file against the text it must hold,
// a blank or unknown clear letter refused, and the clear of the first
// accumulators leaving the second as they were.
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

using qvtest::DumpedFile;
using qvtest::LedgerInstallation;
using qvtest::LedgerStation;

constexpr int kPresets = 4;
constexpr int32_t kKeyCut = 2, kCoffee = 5;

// Sales posted into two presets: quantity, sales and cost of each
// accumulator.
void post_sales(const LedgerInstallation& inst) {
  qvtest::use_installation_files(inst, "QVPS");
  int16_t slot = -1;
  OpenFileRequest list[] = {{kPresets, 0, 0, &slot}, {}};
  ASSERT_EQ(open_data_files("QVPS", "01", list), 0);
  const struct {
    int32_t record;
    double values[6];  // 65-70
  } sales[] = {{kKeyCut, {10, 30, 25.00, 75.00, 4.00, 12.00}}, {kCoffee, {4, 4, 5.00, 5.00, 0.80, 0.80}}};
  for (const auto& s : sales) {
    int32_t n = s.record;
    ASSERT_EQ(access_record(kDataRecord, &n, slot, kReadWaiting), 0);
    for (int16_t f = 65; f <= 70; ++f) ASSERT_EQ(put_field_value(kDataRecord, f, &s.values[f - 65], slot), 0);
    ASSERT_EQ(access_record(kDataRecord, &n, slot, kWriteRecord), 0);
  }
  qvtest::reset_library_state();
}

const char kMenu[] = "Select- Quit,Print,Clear:";

TEST(PresetReport, PrintsThePresetsSalesToAFileAndClearsOneAccumulator) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  post_sales(inst);
  LedgerStation s(inst, 0, "QVPS0002.EXE");
  ASSERT_TRUE(s.menu("Select- Quit,Help,Date,New,#:"));
  s.screen().send("2\r");
  ASSERT_TRUE(s.menu(kMenu));
  ASSERT_TRUE(s.type("P\r", 7, 24));
  EXPECT_TRUE(s.screen().wait_for_row(15, "  1    Preset Sales"));
  ASSERT_TRUE(s.type("1\r", 9, 24));
  s.screen().send(";\r");
  ASSERT_TRUE(s.screen().wait_for_row(22, "Select- Screen,Printer,Compressed,Aux Port,File,Mode"));
  s.screen().send("F\r");
  ASSERT_TRUE(s.screen().wait_for_row(22, "File Name"));
  s.screen().send("PRESETS\r");
  ASSERT_TRUE(s.menu(kMenu));
  const std::string printed = qvtest::read_file(inst.root() + "reports/PRESETS");
  EXPECT_EQ(printed, qvtest::read_file(qvtest::source_dir() + "tests/e2e/golden/preset_report.txt"));
  EXPECT_NE(printed.find("KEYCUT KEY CUTTING"), std::string::npos);

  // The clear: a blank letter and an unknown one are refused.
  ASSERT_TRUE(s.type("C\r", 9, 24));
  ASSERT_TRUE(s.type(";\r", 13, 24));
  ASSERT_TRUE(s.type("\r", 13, 24));
  ASSERT_TRUE(s.type("X\r", 13, 24));
  EXPECT_TRUE(s.screen().wait_for_row(23, "Invalid Entry - Try Again"));
  ASSERT_TRUE(s.type("C\r", 22, 73));
  s.screen().send("Y\r");
  ASSERT_TRUE(s.menu(kMenu));
  DumpedFile presets = inst.dump("QVPS", kPresets);
  for (int32_t r : {kKeyCut, kCoffee}) {
    for (int f : {65, 67, 69}) EXPECT_EQ(presets.field(r, f), "0.0000") << r << " " << f;
  }
  EXPECT_EQ(presets.field(kKeyCut, 66), "30.0000");
  EXPECT_EQ(presets.field(kKeyCut, 68), "75.0000");
  EXPECT_EQ(presets.field(kKeyCut, 70), "12.0000");
  qvtest::ToolRun check = inst.check("QVPS");
  EXPECT_EQ(check.exit_status, 0) << check.output;
}

}  // namespace

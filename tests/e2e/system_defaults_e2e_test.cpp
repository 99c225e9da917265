// System Defaults from the point of sale's menu: the companies refused and
// taken (a receivables company "00" or one without files, an inventory
// company "00" passing over the inventory's question both ways), and a
// station's terminal defaults saved into an empty terminal file, which then
// holds a record for every station. After each step the suite's dump and
// checker read the files back.
#include <gtest/gtest.h>

#include <string>

#include "lib/data/dictionary.h"
#include "lib/data/record_manager.h"
#include "tests/support/files_sound.h"
#include "tests/support/ledger_installation.h"
#include "tests/support/ledger_station.h"
#include "tests/support/library_state.h"

namespace {

using qvtest::DumpedFile;
using qvtest::expect_files_sound;
using qvtest::LedgerInstallation;
using qvtest::LedgerStation;

constexpr int kInvoices = 1;
constexpr int kTerminals = 9;
constexpr int kCol = 25;

const char kModuleMenu[] = "Select- Quit,Help,Date,New,#:";
const char kDefaultsMenu[] = "Select- Quit,System,Terminal,Decimal Places:";
const std::string kTab = "\t";
constexpr int kSureRow = 22, kSureCol = 73;

void start_defaults(LedgerStation& s) {
  ASSERT_TRUE(s.menu(kModuleMenu));
  s.screen().send("50\r");
  ASSERT_TRUE(s.menu(kDefaultsMenu));
  ASSERT_TRUE(s.screen().wait_for_row(0, "System Defaults"));
}

TEST(SystemDefaults, TheCompaniesAreCheckedAndAnInventoryOfNoneSkipsItsQuestion) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  LedgerStation s(inst, 0, "QVPS0002.EXE");
  start_defaults(s);
  ASSERT_TRUE(s.type("S\r", 3, kCol));
  ASSERT_TRUE(s.screen().wait_for_row(3, " Receivables Company     01   Demo Company"));
  ASSERT_TRUE(s.type("00\r", 3, kCol));
  EXPECT_TRUE(s.screen().wait_for_row(23, "0/62I-Invalid Entry - Try Again"));
  ASSERT_TRUE(s.type("77\r", 3, kCol));
  EXPECT_TRUE(s.screen().wait_for_row(23, "0/66E-Company File QVAR77DS.DAT Not Found"));
  ASSERT_TRUE(s.type("01\r", 4, kCol));
  ASSERT_TRUE(s.type("00\r", 6, kCol));  // no inventory
  ASSERT_TRUE(s.type("\r", 7, kCol));
  ASSERT_TRUE(s.type("\r", 8, kCol));
  ASSERT_TRUE(s.type("\r", 9, kCol));
  ASSERT_TRUE(s.type("\r", 11, kCol));  // the unit cost shown is not asked
  ASSERT_TRUE(s.type(kTab, 9, kCol));   // nor backwards
  ASSERT_TRUE(s.type("\r", 11, kCol));
  ASSERT_TRUE(s.type("\r", 12, kCol));
  ASSERT_TRUE(s.type("\r", kSureRow, kSureCol));
  s.screen().send("Y\r");
  ASSERT_TRUE(s.menu(kDefaultsMenu));
  s.screen().send("Q\r");  // the files are the program's alone while it runs
  ASSERT_TRUE(s.menu(kModuleMenu));
  {
    DumpedFile invoices = inst.dump("QVPS", kInvoices);
    EXPECT_EQ(invoices.field(0, 8), "\"01\"");
    EXPECT_EQ(invoices.field(0, 7), "\"00\"");
    EXPECT_EQ(invoices.field(0, 5), "\"00001000\"");
  }
  expect_files_sound(inst, "QVPS", "system");
}

// The terminal file with no record in use.
void empty_terminal_file(const LedgerInstallation& inst) {
  qvtest::use_installation_files(inst, "QVPS");
  int16_t slot = -1;
  OpenFileRequest list[] = {{kTerminals, 0, 0, &slot}, {}};
  ASSERT_EQ(open_data_files("QVPS", "01", list), 0);
  for (int32_t r = 1; r <= 32; ++r) {
    int32_t n = r;
    ASSERT_EQ(access_record(kDataRecord, &n, slot, kDeleteRecord), 0) << r;
  }
  qvtest::reset_library_state();
}

TEST(SystemDefaults, AStationsDefaultsSavedIntoAnEmptyFileGiveEveryStationARecord) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  empty_terminal_file(inst);
  ASSERT_EQ(inst.dump("QVPS", kTerminals).records.size(), 1u);  // the control record only
  LedgerStation s(inst, 0, "QVPS0002.EXE");
  start_defaults(s);
  ASSERT_TRUE(s.type("T\r", 3, kCol));
  ASSERT_TRUE(s.type("5\r", 4, kCol));
  ASSERT_TRUE(s.type("Y\r", 5, kCol));
  ASSERT_TRUE(s.type("1\r", 5, kCol + 4));
  ASSERT_TRUE(s.type(";\r", 6, kCol));
  ASSERT_TRUE(s.type("P\r", 7, kCol));
  ASSERT_TRUE(s.type("A\r", 8, kCol));
  ASSERT_TRUE(s.type("0\r", 8, kCol));  // the demo's inventory keeps locations: 1 and up
  EXPECT_TRUE(s.screen().wait_for_row(23, "Invalid Entry - Try Again"));
  ASSERT_TRUE(s.type("1\r", 11, 30));  // the print classes
  ASSERT_TRUE(s.type("A\r", 11, 48));  // the auxiliary port: no printer
  ASSERT_TRUE(s.type("\r", 12, 30));
  for (int row = 12; row <= 16; ++row) {
    ASSERT_TRUE(s.type("\r", row, 40)) << row;
    ASSERT_TRUE(s.type("\r", row, 48)) << row;
    ASSERT_TRUE(s.type("\r", row == 16 ? 18 : row + 1, row == 16 ? kCol : 30)) << row;
  }
  ASSERT_TRUE(s.type("\r", kSureRow, kSureCol));  // no pole display
  s.screen().send("Y\r");
  ASSERT_TRUE(s.menu(kDefaultsMenu));
  s.screen().send("Q\r");
  ASSERT_TRUE(s.menu(kModuleMenu));
  DumpedFile terminals = inst.dump("QVPS", kTerminals);
  EXPECT_EQ(terminals.field(0, 2), "32");
  for (int32_t r = 1; r <= 32; ++r) {
    ASSERT_TRUE(terminals.has(r)) << r;
    EXPECT_EQ(terminals.field(r, 37), "\"Y\"") << r;
    EXPECT_EQ(terminals.field(r, 55), "1") << r;
    EXPECT_EQ(terminals.field(r, 104), "\"P\"") << r;
    EXPECT_EQ(terminals.field(r, 106), "\"A\"") << r;
    EXPECT_EQ(terminals.field(r, 109), "\"P\"") << r;
    EXPECT_EQ(terminals.field(r, 110), "1") << r;
    EXPECT_EQ(terminals.field(r, 150), "\"N\"") << r;
  }
  expect_files_sound(inst, "QVPS", "terminal");
}

}  // namespace

// Preset Master as a manager uses it: from the main menu to the point of
// sale's menu and the presets; an add through every form, a duplicate code,
// a preset that is not taxed skipping its tax code both ways, a change, the
// view stepping past the last preset, a delete, Turn Sure Off; and two
// stations adding one code at once. After each step the suite's dump and
// checker read the files back.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/files_sound.h"
#include "tests/support/ledger_installation.h"
#include "tests/support/ledger_station.h"

namespace {

using qvtest::DumpedFile;
using qvtest::expect_files_sound;
using qvtest::LedgerInstallation;
using qvtest::LedgerStation;

// The file number handed to every dump in these tests; the program's messages name the same file
// as QVPS0104.DAT.
constexpr int kPresets = 4;
// Presets on file before a test adds its own, so the first add must land in record 7. A preset
// added to the seed changes this number and the list of codes the view steps through.
constexpr int32_t kSeeded = 6;

const char kPresetMenu[] = "Select- Quit,Add,Change,Delete,View,Turn Sure Off:";
const char kPresetMenuSureOn[] = "Select- Quit,Add,Change,Delete,View,Turn Sure On:";
const char kModuleMenu[] = "Select- Quit,Help,Date,New,#:";
// Tab goes back: from a later field to an earlier one, and from the code field out to the menu.
const std::string kTab = "\t";

// The cursor's places: every field starts in column 21.
constexpr int kCol = 21;
// The row given with an input is where the cursor must stand afterwards, not the field being
// filled: TIRE is typed on row 3 and paired with row 4. A refused entry is paired with its own
// row.
constexpr int kCodeRow = 3, kDescriptionRow = 4, kDepartmentRow = 5, kPriceRow = 6, kCostRow = 7;
constexpr int kTaxableRow = 8, kTaxCodeRow = 9, kSellRow = 10, kTicketRow = 11, kPrinterRow = 12;
constexpr int kCommissionRow = 13;
constexpr int kSureRow = 22, kSureCol = 73;

// Text fields are compared at full width with their quotes, so quoted("TIRE", 6) is TIRE and two
// spaces between quotes. Text longer than the width is cut by the resize.
std::string quoted(const std::string& text, std::size_t width) {
  std::string padded = text;
  padded.resize(width, ' ');
  return "\"" + padded + "\"";
}

// The record number of the preset with that code, 0 when none.
int32_t record_of(const DumpedFile& presets, const std::string& code) {
  // Record 0 is passed over because it is the control record, whose field 2 is read below as a
  // count. The search stops at the first match, so it can't reveal a code stored twice.
  for (const auto& [n, fields] : presets.records)
    if (n != 0 && presets.field(n, 49) == quoted(code, 6)) return n;
  return 0;
}

// One session runs through all the steps and each builds on the last: the change needs TIRE, the
// view expects both SHIP and TIRE, and the delete removes SHIP. Moving or dropping a step shifts
// what the later ones must find.
TEST(Presets, AManagerKeepsThePresetsFromTheMainMenu) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  expect_files_sound(inst, "QVPS", "installed");
  LedgerStation s(inst, 0, "QVORN.EXE");
  ASSERT_TRUE(s.menu("Select- Quit,Point of Sale,General Ledger,"));
  s.screen().send("1\r");
  ASSERT_TRUE(s.menu(kModuleMenu));
  ASSERT_TRUE(s.screen().wait_for_text("1 Preset Master"));
  s.screen().send("1\r");
  ASSERT_TRUE(s.menu(kPresetMenu));
  ASSERT_TRUE(s.screen().wait_for_row(0, "Preset Master"));
  EXPECT_TRUE(s.screen().wait_for_row(kPrinterRow, " Ticket Printer           (0-5)"));

  // Add TIRE through every form.
  ASSERT_TRUE(s.type("A\r", kCodeRow, kCol));
  ASSERT_TRUE(s.type("TIRE\r", kDescriptionRow, kCol));
  EXPECT_TRUE(s.screen().wait_for_row(kTaxableRow, " Taxable (Y/N)       Y"));  // the defaults
  ASSERT_TRUE(s.type("Tire Rotation\r", kDepartmentRow, kCol));
  ASSERT_TRUE(s.type("2\r", kPriceRow, kCol));
  ASSERT_TRUE(s.type("19.95\r", kCostRow, kCol));
  ASSERT_TRUE(s.type("4.5\r", kTaxableRow, kCol));
  ASSERT_TRUE(s.type("\r", kTaxCodeRow, kCol));
  ASSERT_TRUE(s.type("9\r", kTaxCodeRow, kCol));  // not a tax code of the receivables
  EXPECT_TRUE(s.screen().wait_for_row(23, "0/301I-Tax Code Not On File"));
  ASSERT_TRUE(s.type("1\r", kSellRow, kCol));
  ASSERT_TRUE(s.type("\r", kTicketRow, kCol));
  ASSERT_TRUE(s.type("Y\r", kPrinterRow, kCol));
  ASSERT_TRUE(s.type("6\r", kPrinterRow, kCol));  // printers 0-5
  EXPECT_TRUE(s.screen().wait_for_row(23, "QVPS01:03.01:76/62I-Invalid Entry - Try Again"));
  ASSERT_TRUE(s.type("1\r", kCommissionRow, kCol));
  ASSERT_TRUE(s.type("\r", kSureRow, kSureCol));
  // No keeps what was typed but writes nothing, hence the dump without TIRE. The cursor returns to
  // the description, not to the code.
  ASSERT_TRUE(s.type("N\r", kDescriptionRow, kCol));  // No: back to the first form
  EXPECT_EQ(record_of(inst.dump("QVPS", kPresets), "TIRE"), 0);
  // A semicolon takes the rest of the current form as it stands and moves to the next. From the
  // description it passes department, price, cost and taxable, and lands on the tax code.
  ASSERT_TRUE(s.type(";\r", kTaxCodeRow, kCol));
  ASSERT_TRUE(s.type(";\r", kSellRow, kCol));
  ASSERT_TRUE(s.type(";\r", kPrinterRow, kCol));
  ASSERT_TRUE(s.type(";\r", kCommissionRow, kCol));
  ASSERT_TRUE(s.type(";\r", kSureRow, kSureCol));
  ASSERT_TRUE(s.type("Y\r", kCodeRow, kCol));
  {
    DumpedFile presets = inst.dump("QVPS", kPresets);
    int32_t n = record_of(presets, "TIRE");
    // The new preset takes the record after the six seeded ones, 7, and field 2 of the control
    // record must show the same number.
    ASSERT_EQ(n, kSeeded + 1);
    EXPECT_EQ(presets.field(n, 51), quoted("Tire Rotation", 36));
    EXPECT_EQ(presets.field(n, 47), "2");
    // Amounts are dumped with four decimals, so 19.95 reads back as 19.9500.
    EXPECT_EQ(presets.field(n, 53), "19.9500");
    EXPECT_EQ(presets.field(n, 63), "4.5000");
    EXPECT_EQ(presets.field(n, 54), "\"Y\"");
    EXPECT_EQ(presets.field(n, 191), "1");
    EXPECT_EQ(presets.field(n, 73), "\"N\"");
    EXPECT_EQ(presets.field(n, 71), "\"Y\"");
    EXPECT_EQ(presets.field(n, 72), "1");
    EXPECT_EQ(presets.field(0, 2), std::to_string(kSeeded + 1));
  }
  expect_files_sound(inst, "QVPS", "add");

  // A blank code and a code on file are refused at once.
  ASSERT_TRUE(s.type("\r", kCodeRow, kCol));
  EXPECT_TRUE(s.screen().wait_for_row(23, "0/62I-Invalid Entry - Try Again"));
  // The duplicate is caught as soon as the code is entered, before any other field is asked.
  ASSERT_TRUE(s.type("KEYCUT\r", kCodeRow, kCol));
  EXPECT_TRUE(s.screen().wait_for_row(23, "0/100I-Already On File QVPS0104.DAT"));

  // A preset that is not taxed skips its tax code, forwards and back.
  ASSERT_TRUE(s.type("SHIP\r", kDescriptionRow, kCol));
  ASSERT_TRUE(s.type("Shipping\r", kDepartmentRow, kCol));
  ASSERT_TRUE(s.type("1\r", kPriceRow, kCol));
  ASSERT_TRUE(s.type("7.5\r", kCostRow, kCol));
  ASSERT_TRUE(s.type("\r", kTaxableRow, kCol));
  // N jumps from row 8 to row 10, past the tax code on row 9. Tab must then return to row 8, and a
  // blank there keeps the N and jumps again.
  ASSERT_TRUE(s.type("N\r", kSellRow, kCol));
  ASSERT_TRUE(s.type(kTab, kTaxableRow, kCol));
  ASSERT_TRUE(s.type("\r", kSellRow, kCol));
  ASSERT_TRUE(s.type("\r", kTicketRow, kCol));
  ASSERT_TRUE(s.type("\r", kCommissionRow, kCol));  // no ticket: no printer
  ASSERT_TRUE(s.type(kTab, kTicketRow, kCol));
  ASSERT_TRUE(s.type("\r", kCommissionRow, kCol));
  ASSERT_TRUE(s.type("\r", kSureRow, kSureCol));
  ASSERT_TRUE(s.type("Y\r", kCodeRow, kCol));
  {
    DumpedFile presets = inst.dump("QVPS", kPresets);
    int32_t n = record_of(presets, "SHIP");
    ASSERT_NE(n, 0);
    EXPECT_EQ(presets.field(n, 54), "\"N\"");
    // The tax code that was never asked is stored as 0.
    EXPECT_EQ(presets.field(n, 191), "0");
  }
  expect_files_sound(inst, "QVPS", "add untaxed");
  // The menu text is 50 characters long, so the cursor waits in column 50, right behind its colon.
  ASSERT_TRUE(s.type(kTab, 22, 50));
  ASSERT_TRUE(s.menu(kPresetMenu));

  // Change TIRE's price.
  ASSERT_TRUE(s.type("C\r", kCodeRow, kCol));
  ASSERT_TRUE(s.type("TIRE\r", kDescriptionRow, kCol));
  EXPECT_TRUE(s.screen().wait_for_row(kDescriptionRow, " Description         Tire Rotation"));
  ASSERT_TRUE(s.type("\r", kDepartmentRow, kCol));
  ASSERT_TRUE(s.type("\r", kPriceRow, kCol));
  ASSERT_TRUE(s.type("21\r", kCostRow, kCol));
  ASSERT_TRUE(s.type(";\r", kTaxCodeRow, kCol));
  ASSERT_TRUE(s.type(";\r", kSellRow, kCol));
  ASSERT_TRUE(s.type(";\r", kPrinterRow, kCol));
  ASSERT_TRUE(s.type(";\r", kCommissionRow, kCol));
  ASSERT_TRUE(s.type(";\r", kSureRow, kSureCol));
  ASSERT_TRUE(s.type("Y\r", kCodeRow, kCol));
  {
    DumpedFile presets = inst.dump("QVPS", kPresets);
    int32_t n = record_of(presets, "TIRE");
    // The change rewrites the preset in place: same record, new price, and the cost passed over
    // with a semicolon still 4.5.
    EXPECT_EQ(n, kSeeded + 1);
    EXPECT_EQ(presets.field(n, 53), "21.0000");
    EXPECT_EQ(presets.field(n, 63), "4.5000");
  }
  expect_files_sound(inst, "QVPS", "change");
  ASSERT_TRUE(s.type(kTab, 22, 50));
  ASSERT_TRUE(s.menu(kPresetMenu));

  // View: blank entries step through the codes in order, past the last.
  ASSERT_TRUE(s.type("V\r", kCodeRow, kCol));
  // The order is that of the codes, not of the records: SHIP comes before TIRE although it was
  // added later. The list is the six seeded codes and the two added above.
  for (const char* code : {"BATT4", "COFFEE", "DELIV", "GIFTWR", "KEYCUT", "LABOR", "SHIP", "TIRE"}) {
    s.screen().send("\r");
    ASSERT_TRUE(s.screen().wait_for_row(kCodeRow, std::string(" Preset Code         ") + code)) << code;
  }
  s.screen().send("\r");
  EXPECT_TRUE(s.screen().wait_for_row(23, "0/5E-End Of File Reached In QVPS0104.DAT"));
  // After the end of the file, one more blank starts again at the first code.
  s.screen().send("\r");
  EXPECT_TRUE(s.screen().wait_for_row(kCodeRow, " Preset Code         BATT4"));
  ASSERT_TRUE(s.type(kTab, 22, 50));
  ASSERT_TRUE(s.menu(kPresetMenu));

  // Delete SHIP, after one No.
  ASSERT_TRUE(s.type("D\r", kCodeRow, kCol));
  // Delete goes from the code straight to the question, and either answer returns to the code
  // field.
  ASSERT_TRUE(s.type("SHIP\r", kSureRow, kSureCol));
  ASSERT_TRUE(s.type("N\r", kCodeRow, kCol));
  EXPECT_NE(record_of(inst.dump("QVPS", kPresets), "SHIP"), 0);
  ASSERT_TRUE(s.type("SHIP\r", kSureRow, kSureCol));
  ASSERT_TRUE(s.type("Y\r", kCodeRow, kCol));
  EXPECT_EQ(record_of(inst.dump("QVPS", kPresets), "SHIP"), 0);
  expect_files_sound(inst, "QVPS", "delete");
  ASSERT_TRUE(s.type(kTab, 22, 50));
  ASSERT_TRUE(s.menu(kPresetMenu));

  // Turn Sure Off: an add asks no question.
  s.screen().send("T\r");
  ASSERT_TRUE(s.menu(kPresetMenuSureOn));
  ASSERT_TRUE(s.type("A\r", kCodeRow, kCol));
  ASSERT_TRUE(s.type("BAG\r", kDescriptionRow, kCol));
  ASSERT_TRUE(s.type("Paper Bag\r", kDepartmentRow, kCol));
  ASSERT_TRUE(s.type(";\r", kTaxCodeRow, kCol));
  ASSERT_TRUE(s.type(";\r", kSellRow, kCol));
  // BAG takes no ticket, so the semicolon goes from the sell form straight to the commission;
  // TIRE, with a ticket, stopped at the printer.
  ASSERT_TRUE(s.type(";\r", kCommissionRow, kCol));
  // With the question off, leaving the last form writes the preset at once and the cursor is back
  // at the code.
  ASSERT_TRUE(s.type(";\r", kCodeRow, kCol));
  EXPECT_NE(record_of(inst.dump("QVPS", kPresets), "BAG"), 0);
  expect_files_sound(inst, "QVPS", "add without the question");
  // The menu now ends in On, one letter shorter than Off, so the cursor stands in column 49
  // instead of 50.
  ASSERT_TRUE(s.type(kTab, 22, 49));
  ASSERT_TRUE(s.menu(kPresetMenuSureOn));
  s.screen().send("Q\r");
  ASSERT_TRUE(s.menu(kModuleMenu));
}

// Both stations must reach the question before either answers. Neither has written ICE yet, so
// both get past the check made when the code is entered, and only the check at the write can stop
// the second copy.
TEST(Presets, TwoStationsAddingOneCodeAtOnceAddItOnce) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  LedgerStation first(inst, 0, "QVPS0002.EXE", {"QVPS0102.OVR"});
  LedgerStation second(inst, 1, "QVPS0002.EXE", {"QVPS0102.OVR"});
  for (LedgerStation* s : {&first, &second}) {
    ASSERT_TRUE(s->menu(kPresetMenu));
    ASSERT_TRUE(s->type("A\r", kCodeRow, kCol));
    ASSERT_TRUE(s->type("ICE\r", kDescriptionRow, kCol));
    ASSERT_TRUE(s->type("Bag of Ice\r", kDepartmentRow, kCol));
    ASSERT_TRUE(s->type(";\r", kTaxCodeRow, kCol));
    ASSERT_TRUE(s->type(";\r", kSellRow, kCol));
    ASSERT_TRUE(s->type(";\r", kCommissionRow, kCol));
    ASSERT_TRUE(s->type(";\r", kSureRow, kSureCol));
  }
  ASSERT_TRUE(second.type("Y\r", kCodeRow, kCol));
  // The second station has already written ICE, so this Yes must be refused with the message for a
  // code on file.
  ASSERT_TRUE(first.type("Y\r", kCodeRow, kCol));
  EXPECT_TRUE(first.screen().wait_for_row(23, "0/100I-Already On File QVPS0104.DAT"));
  DumpedFile presets = inst.dump("QVPS", kPresets);
  // Counted here rather than looked up with record_of, which would return the first ICE and hide
  // another.
  int count = 0;
  for (const auto& [n, fields] : presets.records)
    if (n != 0 && presets.field(n, 49) == quoted("ICE", 6)) ++count;
  EXPECT_EQ(count, 1);
  expect_files_sound(inst, "QVPS", "two adds");
}

}  // namespace

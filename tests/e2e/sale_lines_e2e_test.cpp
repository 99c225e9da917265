// Prepare Invoices' line entry from the invoicing executable: a cash sale of
// items rung up line by line (the item by its number, its quantity, the
// price the item gives), tendered in cash, and read back with the dump tool:
// the header's totals, the line, the tenders, the item's stock; an empty
// sale cannot be tendered or suspended; a deleted line takes its stock back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ledger_installation.h"
#include "tests/support/ledger_station.h"
#include "tests/support/test_env.h"

namespace {

using qvtest::DumpedFile;
using qvtest::LedgerInstallation;
using qvtest::LedgerStation;

// Each test builds its own installation, drives the invoicing program through a Sale, and checks
// the result in the dumped files. The tests work by position: a step sends keys and then waits for
// the cursor to reach the field where the program should ask next, so a wrong turn fails at that
// step. Lines and stock are dumped while a sale is still open, but header checks wait until Q has
// brought the sale menu back. Stock is compared with a dump taken before the sale, so the tests
// depend on the change and not on the starting count.
const char kSaleMenu[] = "Select- Quit,A/R,Cash,Deposit,Est.,Hold,Pd Out,Roa,View,Layaway:";

constexpr int kClerkRow = 4, kClerkCol = 57;
constexpr int kPhoneRow = 5, kPhoneCol = 57;
// The tender key and the invoice discount share row 18, so only the column, 8 or 20, tells a wait
// which of the two prompts has been reached.
constexpr int kTenderRow = 18, kTenderCol = 8;
constexpr int kAmountRow = 19, kAmountCol = 8;
constexpr int kDiscountRow = 18, kDiscountCol = 20;
constexpr int kFirstLineRow = 11;
// Columns within a line's row, counted from 0. They hold for every line; only the row moves down.
constexpr int kCommandCol = 0, kItemCol = 2, kQuantityCol = 43, kPriceCol = 51, kTaxFlagCol = 79;

// File numbers within a module. Invoices and items are both 1, so the module name passed to dump
// tells them apart: QVPS or QVIN.
constexpr int kInvoices = 1, kLines = 2, kItems = 1;
// A record number, not the item number typed at the screen. It picks the record in the item dump
// and is what a sale line stores in field 64.
constexpr int32_t kHammer = 1;  // HAMMER-16OZ: 12.99, 24 on hand

// A blank field counts as 0. Text fields are dumped with their quotes, and std::stod throws on
// those, so compare them as strings instead.
double amount(const std::string& printed) { return printed.empty() ? 0 : std::stod(printed); }

// Failure text for the assertions: where the cursor really stopped, then the whole screen. The
// cursor is written out first because the loop's row hides the row number declared above.
std::string screen_text(const LedgerStation& s) {
  int col = 0, row = 0;
  s.screen().cursor(&col, &row);
  std::string text = "cursor " + std::to_string(row) + "," + std::to_string(col) + "\n";
  for (const std::string& row : s.screen().screen()) text += row + "\n";
  return text;
}

// Runs the checker over point of sale, receivables and inventory, since a sale can touch more than
// its own files. EXPECT lets the remaining modules be checked after one fails, and the step names
// the failing caller.
void expect_files_sound(const LedgerInstallation& inst, const char* step) {
  for (const char* module : {"QVPS", "QVAR", "QVIN"}) {
    qvtest::ToolRun check = inst.check(module);
    EXPECT_EQ(check.exit_status, 0) << step << " " << module << ":\n" << check.output;
  }
}

// Holds the station and the key sequences the tests share. The helpers return false at the first
// prompt that fails to appear, and tests use s directly for keys the helpers don't cover. It must
// be declared after the installation it runs in, so that it is destroyed first.
struct Sale {
  explicit Sale(const LedgerInstallation& inst) : s(inst, 0, "QVPS0102.EXE", {"QVPS0402.OVR"}) {}
  // A cash sale up to the first line's command field.
  bool start() {
    if (!s.menu(kSaleMenu)) return false;
    struct Key {
      const char* keys;
      int row, col;
    };
    // a cash sale: its clerk (1), the telephone
    const Key keys[] = {{"C\r", kClerkRow, kClerkCol},
                        {"1\r", kPhoneRow, kPhoneCol},
                        {"\r", kFirstLineRow, kCommandCol}};
    for (const Key& k : keys) {
      // Stop at the first missed prompt; later keys would land in the wrong field and hide where
      // the sequence went astray.
      if (!s.type(k.keys, k.row, k.col)) {
        ADD_FAILURE() << "no key wait at " << k.row << "," << k.col;
        return false;
      }
    }
    return true;
  }
  // An item line on the row: its number, the quantity, the rest as given.
  bool item(int row, const std::string& number, const std::string& quantity) {
    if (!s.type("I\r", row, kItemCol)) return false;
    if (!s.type(number + "\r", row, kQuantityCol)) return false;
    // After the quantity the cursor jumps over price, discount and extension straight to the tax
    // flag, so the line keeps the item's own price.
    if (!s.type(quantity + "\r", row, kTaxFlagCol)) return false;
    // Accepting the tax flag ends the line. Success means the cursor waits on the next row, so
    // further items must be entered on consecutive rows.
    return s.type("\r", row + 1, kCommandCol);
  }
  // A cash sale of two hammers (25.98 and 6.25 % tax: 27.60): a blank
  // command on to the invoice discount, RTN on 0 to the tender key.
  bool two_hammers_to_tenders() {
    if (!start() || !item(kFirstLineRow, "HAMMER-16OZ", "2")) return false;
    // The && keeps the second return from being sent if the discount prompt never came.
    return s.type(" \r", kDiscountRow, kDiscountCol) && s.type("\r", kTenderRow, kTenderCol);
  }
  LedgerStation s;
};

TEST(SaleLines, ACashSaleOfTwoHammersIsTenderedAndTakesTheStock) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  // Taken before the station starts, as the base for the stock comparison at the end.
  const DumpedFile items_before = inst.dump("QVIN", kItems);
  Sale sale(inst);
  ASSERT_TRUE(sale.two_hammers_to_tenders()) << screen_text(sale.s);
  // 0 is the key for a cash tender; the cursor moves to its amount.
  ASSERT_TRUE(sale.s.type("0\r", kAmountRow, kAmountCol)) << screen_text(sale.s);
  ASSERT_TRUE(sale.s.type("30\r", kTenderRow, kTenderCol)) << screen_text(sale.s);
  // Sent without a position because the next stop is the menu, which is awaited by its text. The
  // wait must come before the dump, as the sale holds the header until it is complete.
  sale.s.screen().send("Q\r");
  ASSERT_TRUE(sale.s.menu(kSaleMenu)) << screen_text(sale.s);

  DumpedFile invoices = inst.dump("QVPS", kInvoices);
  ASSERT_TRUE(invoices.has(1));
  EXPECT_DOUBLE_EQ(amount(invoices.field(1, 28)), 25.98);
  EXPECT_EQ(invoices.field(1, 34), "\"Y\"");  // printed
  DumpedFile lines = inst.dump("QVPS", kLines);
  ASSERT_TRUE(lines.has(1));
  EXPECT_EQ(lines.field(1, 64), std::to_string(kHammer));
  EXPECT_DOUBLE_EQ(amount(lines.field(1, 46)), 2);
  EXPECT_DOUBLE_EQ(amount(lines.field(1, 53)), 12.99);
  // The extension: 2 x 12.99 = 25.98.
  EXPECT_DOUBLE_EQ(amount(lines.field(1, 124)), 25.98);
  // The tenders follow the line: 30.00 cash and the change given back.
  ASSERT_TRUE(lines.has(3)) << lines.records.size();
  EXPECT_DOUBLE_EQ(amount(lines.field(2, 63)), 30.00);
  const double total = amount(invoices.field(1, 31));
  // 25.98 x 0.0625 = 1.62375, rounded to 1.62, which makes the total 27.60.
  EXPECT_DOUBLE_EQ(total, 25.98 + 1.62);  // the station's tax code 1: 6.25 %
  // Change is a tender with a negative amount: 27.60 - 30.00 = -2.40. The subtraction is not exact
  // in binary, but EXPECT_DOUBLE_EQ allows a few units in the last place.
  EXPECT_DOUBLE_EQ(amount(lines.field(3, 63)), total - 30.00);
  DumpedFile items = inst.dump("QVIN", kItems);
  EXPECT_DOUBLE_EQ(amount(items.field(kHammer, 140)), amount(items_before.field(kHammer, 140)) - 2);
  // The receipt names the hammer.
  const std::string printed = qvtest::read_file(inst.root() + "spool/PRINTER1.PRN");
  EXPECT_NE(printed.find("RECEIPT"), std::string::npos) << printed;
  EXPECT_NE(printed.find("25.98"), std::string::npos) << printed;
  expect_files_sound(inst, "cash sale");
}

TEST(SaleLines, AnEmptySaleIsNeitherTenderedNorSuspended) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  Sale sale(inst);
  ASSERT_TRUE(sale.start()) << screen_text(sale.s);
  // With a line entered, a blank command leads on to the discount. Here it must leave the cursor
  // on the first row's command field.
  ASSERT_TRUE(sale.s.type(" \r", kFirstLineRow, kCommandCol)) << screen_text(sale.s);
  // 62 is the number shown in the invalid entry message.
  EXPECT_TRUE(sale.s.screen().wait_for_text("62")) << screen_text(sale.s);
  ASSERT_TRUE(sale.s.type("S\r", kFirstLineRow, kCommandCol)) << screen_text(sale.s);
  // Neither refused command may leave a line record behind.
  EXPECT_FALSE(inst.dump("QVPS", kLines).has(1));
}

TEST(SaleLines, ADeletedLineGivesItsStockBack) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  const DumpedFile items_before = inst.dump("QVIN", kItems);
  Sale sale(inst);
  ASSERT_TRUE(sale.start()) << screen_text(sale.s);
  ASSERT_TRUE(sale.item(kFirstLineRow, "HAMMER-16OZ", "3")) << screen_text(sale.s);
  // Stock moves as soon as the line is entered, before any tender. Without this check the final
  // comparison would also pass if the stock had never moved.
  EXPECT_DOUBLE_EQ(amount(inst.dump("QVIN", kItems).field(kHammer, 140)),
                   amount(items_before.field(kHammer, 140)) - 3);
  // D asks for the number of the line to delete, at row 18, column 42.
  ASSERT_TRUE(sale.s.type("D\r", 18, 42)) << screen_text(sale.s);
  sale.s.screen().send("1\r");
  ASSERT_TRUE(sale.s.screen().wait_for_text("ARE YOU SURE")) << screen_text(sale.s);
  // With its only line gone the sale is empty, so the cursor returns to the first row instead of
  // staying on the second.
  ASSERT_TRUE(sale.s.type("Y\r", kFirstLineRow, kCommandCol)) << screen_text(sale.s);
  EXPECT_FALSE(inst.dump("QVPS", kLines).has(1));
  EXPECT_EQ(inst.dump("QVIN", kItems).field(kHammer, 140), items_before.field(kHammer, 140));
}

}  // namespace

namespace {

TEST(SaleLines, AnInvoiceDiscountOfTenPercentLowersTheTotal) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  const DumpedFile items_before = inst.dump("QVIN", kItems);
  Sale sale(inst);
  ASSERT_TRUE(sale.start()) << screen_text(sale.s);
  ASSERT_TRUE(sale.item(kFirstLineRow, "HAMMER-16OZ", "2")) << screen_text(sale.s);
  ASSERT_TRUE(sale.s.type(" \r", kDiscountRow, kDiscountCol)) << screen_text(sale.s);
  // The percentage is taken and the cursor comes back to the same field; the bare return that
  // follows accepts it and goes on to the tenders.
  ASSERT_TRUE(sale.s.type("10\r", kDiscountRow, kDiscountCol)) << screen_text(sale.s);
  ASSERT_TRUE(sale.s.type("\r", kTenderRow, kTenderCol)) << screen_text(sale.s);
  ASSERT_TRUE(sale.s.type("0\r", kAmountRow, kAmountCol)) << screen_text(sale.s);
  ASSERT_TRUE(sale.s.type("30\r", kTenderRow, kTenderCol)) << screen_text(sale.s);
  sale.s.screen().send("Q\r");
  ASSERT_TRUE(sale.s.menu(kSaleMenu)) << screen_text(sale.s);
  DumpedFile invoices = inst.dump("QVPS", kInvoices);
  EXPECT_DOUBLE_EQ(amount(invoices.field(1, 28)), 25.98);
  // 10 % of 25.98 is 2.598, rounded to 2.60. Field 28 stays at the gross before discount.
  EXPECT_DOUBLE_EQ(amount(invoices.field(1, 30)), 2.60);
  // 23.38 net and its tax at 6.25 %
  EXPECT_DOUBLE_EQ(amount(invoices.field(1, 31)), 23.38 + 1.46);
  // Out and back in with the new percentage: the stock moved once.
  DumpedFile items = inst.dump("QVIN", kItems);
  // Two hammers, not four: applying the discount must not take the stock a second time.
  EXPECT_DOUBLE_EQ(amount(items.field(kHammer, 140)), amount(items_before.field(kHammer, 140)) - 2);
  expect_files_sound(inst, "invoice discount");
}

}  // namespace

namespace {

TEST(SaleLines, AChangedQuantityMovesTheStockAndTheTotalsOnce) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  const DumpedFile items_before = inst.dump("QVIN", kItems);
  Sale sale(inst);
  ASSERT_TRUE(sale.start()) << screen_text(sale.s);
  ASSERT_TRUE(sale.item(kFirstLineRow, "HAMMER-16OZ", "2")) << screen_text(sale.s);
  ASSERT_TRUE(sale.s.type("C\r", 18, 42)) << screen_text(sale.s);
  // C asks for a line number as D does; answering 1 puts the cursor in that line's quantity.
  ASSERT_TRUE(sale.s.type("1\r", kFirstLineRow, kQuantityCol)) << screen_text(sale.s);
  ASSERT_TRUE(sale.s.type("3\r", kFirstLineRow, kTaxFlagCol)) << screen_text(sale.s);
  ASSERT_TRUE(sale.s.type("\r", kFirstLineRow + 1, kCommandCol)) << screen_text(sale.s);
  DumpedFile lines = inst.dump("QVPS", kLines);
  EXPECT_DOUBLE_EQ(amount(lines.field(1, 46)), 3);
  EXPECT_DOUBLE_EQ(amount(lines.field(1, 124)), 38.97);
  // Completed (the header is locked by the sale until then): the gross is
  // the changed line's alone.
  ASSERT_TRUE(sale.s.type(" \r", kDiscountRow, kDiscountCol)) << screen_text(sale.s);
  ASSERT_TRUE(sale.s.type("\r", kTenderRow, kTenderCol)) << screen_text(sale.s);
  ASSERT_TRUE(sale.s.type("0\r", kAmountRow, kAmountCol)) << screen_text(sale.s);
  // 50.00 covers the 41.41 due (38.97 and 2.44 tax). With less, Q would be refused and the menu
  // would not return.
  ASSERT_TRUE(sale.s.type("50\r", kTenderRow, kTenderCol)) << screen_text(sale.s);
  sale.s.screen().send("Q\r");
  ASSERT_TRUE(sale.s.menu(kSaleMenu)) << screen_text(sale.s);
  // 3 x 12.99 = 38.97. If the old line were still counted, the gross would be 64.95.
  EXPECT_DOUBLE_EQ(amount(inst.dump("QVPS", kInvoices).field(1, 28)), 38.97);
  EXPECT_DOUBLE_EQ(amount(inst.dump("QVIN", kItems).field(kHammer, 140)),
                   amount(items_before.field(kHammer, 140)) - 3);
}

}  // namespace

namespace {

constexpr int32_t kBatteries = 38;  // BATT-AA-4, which the preset BATT4 sells

TEST(SaleLines, PresetLinesAndAPresetSoldAsItsItem) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  const DumpedFile items_before = inst.dump("QVIN", kItems);
  Sale sale(inst);
  ASSERT_TRUE(sale.start()) << screen_text(sale.s);
  // LABOR: a preset line at its price.
  ASSERT_TRUE(sale.s.type("P\r", kFirstLineRow, kItemCol)) << screen_text(sale.s);
  ASSERT_TRUE(sale.s.type("LABOR\r", kFirstLineRow, kQuantityCol)) << screen_text(sale.s);
  ASSERT_TRUE(sale.s.type("2\r", kFirstLineRow, kTaxFlagCol)) << screen_text(sale.s);
  ASSERT_TRUE(sale.s.type("\r", kFirstLineRow + 1, kCommandCol)) << screen_text(sale.s);
  // BATT4 is sold as the item it names: the item line takes the stock.
  ASSERT_TRUE(sale.s.type("P\r", kFirstLineRow + 1, kItemCol)) << screen_text(sale.s);
  ASSERT_TRUE(sale.s.type("BATT4\r", kFirstLineRow + 1, kQuantityCol)) << screen_text(sale.s);
  // Reached by a jump, the item row is revisited: the price, discount and
  // extension are offered too.
  ASSERT_TRUE(sale.s.type("\r", kFirstLineRow + 1, kPriceCol)) << screen_text(sale.s);
  // Columns 61 and 68 are the line's discount and extension.
  ASSERT_TRUE(sale.s.type("\r", kFirstLineRow + 1, 61)) << screen_text(sale.s);
  ASSERT_TRUE(sale.s.type("\r", kFirstLineRow + 1, 68)) << screen_text(sale.s);
  ASSERT_TRUE(sale.s.type("\r", kFirstLineRow + 1, kTaxFlagCol)) << screen_text(sale.s);
  ASSERT_TRUE(sale.s.type("\r", kFirstLineRow + 2, kCommandCol)) << screen_text(sale.s);
  DumpedFile lines = inst.dump("QVPS", kLines);
  // The preset code is padded with blanks to six characters, and the dump keeps the padding inside
  // the quotes.
  EXPECT_EQ(lines.field(1, 49), "\"LABOR \"");
  EXPECT_DOUBLE_EQ(amount(lines.field(1, 53)), 45.00);
  EXPECT_DOUBLE_EQ(amount(lines.field(1, 124)), 90.00);
  // The second line has a blank preset code and an item record instead, so it is stored as an
  // ordinary item line.
  EXPECT_EQ(lines.field(2, 49), "\"      \"");
  EXPECT_EQ(lines.field(2, 64), std::to_string(kBatteries));
  // The quantity was accepted with a bare return, which sells one.
  EXPECT_DOUBLE_EQ(amount(inst.dump("QVIN", kItems).field(kBatteries, 140)),
                   amount(items_before.field(kBatteries, 140)) - 1);
}

}  // namespace

namespace {

// A return is a line with a negative quantity. The same subtraction that takes stock for a sale
// then adds to it: 24 - (-1) = 25.
TEST(SaleLines, AReturnLinePutsTheItemBackInStock) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  const DumpedFile items_before = inst.dump("QVIN", kItems);
  Sale sale(inst);
  ASSERT_TRUE(sale.start()) << screen_text(sale.s);
  ASSERT_TRUE(sale.item(kFirstLineRow, "HAMMER-16OZ", "-1")) << screen_text(sale.s);
  DumpedFile lines = inst.dump("QVPS", kLines);
  EXPECT_DOUBLE_EQ(amount(lines.field(1, 46)), -1);
  EXPECT_DOUBLE_EQ(amount(lines.field(1, 124)), -12.99);
  EXPECT_DOUBLE_EQ(amount(inst.dump("QVIN", kItems).field(kHammer, 140)),
                   amount(items_before.field(kHammer, 140)) + 1);
}

}  // namespace

namespace {

constexpr int kDiscountPercentCol = 61, kExtensionCol = 68;

TEST(SaleLines, ALineDiscountAndAnExtensionWorkedBackToItsPercentage) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  Sale sale(inst);
  ASSERT_TRUE(sale.start()) << screen_text(sale.s);
  // Typed out instead of calling item(), which would accept the tax flag and leave the row before
  // the discount could be reached.
  ASSERT_TRUE(sale.s.type("I\r", kFirstLineRow, kItemCol)) << screen_text(sale.s);
  ASSERT_TRUE(sale.s.type("HAMMER-16OZ\r", kFirstLineRow, kQuantityCol)) << screen_text(sale.s);
  ASSERT_TRUE(sale.s.type("2\r", kFirstLineRow, kTaxFlagCol)) << screen_text(sale.s);
  // 7 in the tax flag: the discount, 10 %; then the extension as it stands.
  ASSERT_TRUE(sale.s.type("7\r", kFirstLineRow, kDiscountPercentCol)) << screen_text(sale.s);
  // 10 % off 25.98 gives an extension of 23.38, which the bare return keeps.
  ASSERT_TRUE(sale.s.type("10\r", kFirstLineRow, kExtensionCol)) << screen_text(sale.s);
  ASSERT_TRUE(sale.s.type("\r", kFirstLineRow, kTaxFlagCol)) << screen_text(sale.s);
  // 6: the extension, 20.00: worked back to the percentage that gives it.
  ASSERT_TRUE(sale.s.type("6\r", kFirstLineRow, kExtensionCol)) << screen_text(sale.s);
  ASSERT_TRUE(sale.s.type("20\r", kFirstLineRow, kTaxFlagCol)) << screen_text(sale.s);
  ASSERT_TRUE(sale.s.type("\r", kFirstLineRow + 1, kCommandCol)) << screen_text(sale.s);
  DumpedFile lines = inst.dump("QVPS", kLines);
  EXPECT_DOUBLE_EQ(amount(lines.field(1, 124)), 20.00);
  // The percentage is worked from the undiscounted 25.98, not from the 23.38 the first discount
  // left, and is kept to four decimals.
  EXPECT_DOUBLE_EQ(amount(lines.field(1, 120)), 23.0177);  // (1 - 20 / 25.98) x 100
}

}  // namespace

namespace {

TEST(SaleLines, AnItemFoundByItsDescription) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  Sale sale(inst);
  ASSERT_TRUE(sale.start()) << screen_text(sale.s);
  ASSERT_TRUE(sale.s.type("G\r", kFirstLineRow, kItemCol)) << screen_text(sale.s);
  // The start of the description is enough to find the item; the bare return after it accepts the
  // quantity offered.
  ASSERT_TRUE(sale.s.type("Framing Ham\r", kFirstLineRow, kQuantityCol)) << screen_text(sale.s);
  ASSERT_TRUE(sale.s.type("\r", kFirstLineRow, kTaxFlagCol)) << screen_text(sale.s);
  ASSERT_TRUE(sale.s.type("\r", kFirstLineRow + 1, kCommandCol)) << screen_text(sale.s);
  DumpedFile lines = inst.dump("QVPS", kLines);
  EXPECT_EQ(lines.field(1, 64), "2");  // HAMMER-22OZ
  EXPECT_DOUBLE_EQ(amount(lines.field(1, 53)), 18.49);
}

}  // namespace

namespace {

// The tender prompts reuse rows 18 and 19, so discount labels that were not cleared would remain
// beside them.
TEST(SaleLines, TheTenderScreenFollowsTheInvoiceDiscountClean) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  Sale sale(inst);
  ASSERT_TRUE(sale.two_hammers_to_tenders()) << screen_text(sale.s);
  const std::vector<std::string> rows = sale.s.screen().screen();
  // Guards the indexing of rows 18 and 19 below.
  ASSERT_GT(rows.size(), 19u);
  EXPECT_EQ(rows[18].find("Discount %"), std::string::npos) << rows[18];
  EXPECT_EQ(rows[19].find("Tax"), std::string::npos) << rows[19];
}

TEST(SaleLines, QuittingACashSaleNotFullyPaidIsRefusedWithTheMessageShown) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  Sale sale(inst);
  ASSERT_TRUE(sale.two_hammers_to_tenders()) << screen_text(sale.s);
  // 20.00 cash of the 27.60 (25.98 and 6.25 % tax): 7.60 still due.
  ASSERT_TRUE(sale.s.type("0\r", kAmountRow, kAmountCol)) << screen_text(sale.s);
  ASSERT_TRUE(sale.s.type("20\r", kTenderRow, kTenderCol)) << screen_text(sale.s);
  // The refused Q must leave the cursor at the tender key, so that the sale can still be paid.
  ASSERT_TRUE(sale.s.type("Q\r", kTenderRow, kTenderCol)) << screen_text(sale.s);
  EXPECT_TRUE(sale.s.screen().wait_for_row(23, "0/62I-Invalid Entry - Try Again")) << screen_text(sale.s);
  // The rest in cash: the sale completes.
  ASSERT_TRUE(sale.s.type("0\r", kAmountRow, kAmountCol)) << screen_text(sale.s);
  // A bare return at the amount tenders what is still due, 7.60.
  ASSERT_TRUE(sale.s.type("\r", kTenderRow, kTenderCol)) << screen_text(sale.s);
  sale.s.screen().send("Q\r");
  ASSERT_TRUE(sale.s.menu(kSaleMenu)) << screen_text(sale.s);
  DumpedFile invoices = inst.dump("QVPS", kInvoices);
  ASSERT_TRUE(invoices.has(1));
  EXPECT_DOUBLE_EQ(amount(invoices.field(1, 31)), 27.60);
  // 20.00 and 7.60 settle the sale exactly, so fields 31 and 32 agree.
  EXPECT_DOUBLE_EQ(amount(invoices.field(1, 32)), 27.60);
  EXPECT_EQ(invoices.field(1, 34), "\"Y\"");  // printed
}

}  // namespace

// The point of sale's files in the demo installation: the dictionaries of
// QVPS, QVAR, QVIN and QVCI compile with the demo data, pass the checker,
// carry every field the field-number headers name with the type the
// programs read it as, and hold the seeded records.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <tuple>

#include "pos/admin/customer_info_files.h"
#include "pos/invoicing/inventory_files.h"
#include "pos/invoicing/pos_files.h"
#include "pos/invoicing/receivables_files.h"
#include "tests/support/ledger_installation.h"

namespace {

using qvtest::LedgerInstallation;

// The installation is built on the first call and then shared by the tests below, so its cost is
// paid once per run of the program. It is const because the tests must not depend on the order
// they run in.
const LedgerInstallation& demo() {
  static const LedgerInstallation installation;
  return installation;
}

// (file, record type, field) -> type letter, from the decompiled dictionary.
using FieldTypes = std::map<std::tuple<int, int, int>, char>;

// Turns the tool's listing of a module's dictionary into a lookup table. The listing is read line
// by line with the current file and record type carried along: after "file 1" and "data", a line
// starting "5 T8" is stored as {1, 2, 5} with the letter 'T'. Lines that fit none of these shapes
// are passed over.
FieldTypes dictionary_types(const std::string& module) {
  // The exit status is not looked at here. If the tool prints no listing, the map stays empty and
  // the caller's first field lookup fails.
  qvtest::ToolRun run = demo().run_tool("qvdef", {"decompile", "user/" + module + "01FR.DAT"});
  FieldTypes types;
  std::istringstream lines(run.output);
  std::string line;
  int file = 0, record_type = 0;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    // Both words are new strings on each pass, so a blank line leaves them empty and matches no
    // branch.
    std::string first, second;
    words >> first >> second;
    if (first == "file") {
      file = std::stoi(second);
    } else if (first == "control") {
      // 1 and 2 are the record types of the field-number headers: the control record and the data
      // records. The value holds for the field lines below it until the next such line.
      record_type = 1;
    } else if (first == "data") {
      // The digit test comes first so that std::stoi is given a number. Of the second word just
      // the letter is kept, so T30 and T6 both become 'T' and lengths are not compared.
      record_type = 2;
    } else if (!first.empty() && std::isdigit(static_cast<unsigned char>(first[0])) && !second.empty()) {
      types[{file, record_type, std::stoi(first)}] = second[0];
    }
  }
  return types;
}

// The exit status and the printed text are checked separately, so a run that ends with 0 but
// prints an error still fails. These checks do not stop the loop, so one run reports on all four
// modules.
TEST(PosFiles, TheDemoCompilesAndEveryFileOfTheFourModulesPassesTheChecker) {
  ASSERT_TRUE(demo().compiled()) << demo().messages();
  for (const char* module : {kPosModule, kReceivablesModule, kInventoryModule, kCustomerInfoModule}) {
    qvtest::ToolRun run = demo().check(module);
    EXPECT_EQ(run.exit_status, 0) << module << ":\n" << run.output;
    EXPECT_EQ(run.output.find("error:"), std::string::npos) << run.output;
  }
}

// One field and the type letter a program expects for it. Where a constant is the first of a run,
// a case often names the far end: tax_code(3) is 55 + 3 = 58, group_line(9) is 125 + 9 = 134, and
// kFirstSwitch + 11 is 165. A run that is too short in the dictionary then shows up as a missing
// field.
struct FieldCase {
  const char* module;
  int file;
  int record_type;
  int16_t field;
  // Has to match the way the field is read: a 'Y' field fills one byte, an 'I' field two. Field
  // 125 of the line file appears twice, as a serial record and as a tender's date, and is 'L' both
  // times because a file keeps one type per field number.
  char type;
};

// The fields whose type a program relies on when it reads or converts them.
const FieldCase kFields[] = {
    {kPosModule, pos_file::kInvoices, 1, pos_control_field::kNextInvoiceNumber, 'T'},
    {kPosModule, pos_file::kInvoices, 1, pos_control_field::kLastTicket, 'I'},
    {kPosModule, pos_file::kInvoices, 1, pos_control_field::kDefaultPriceLevel, 'I'},
    {kPosModule, pos_file::kInvoices, 1, pos_control_field::kTaxPrint, 'T'},
    {kPosModule, pos_file::kInvoices, 2, invoice_header_field::kInvoiceNumber, 'T'},
    {kPosModule, pos_file::kInvoices, 2, invoice_header_field::kTicket, 'I'},
    {kPosModule, pos_file::kInvoices, 2, invoice_header_field::kPriceLevel, 'I'},
    {kPosModule, pos_file::kInvoices, 2, invoice_header_field::kSaleType, 'Y'},
    {kPosModule, pos_file::kInvoices, 2, invoice_header_field::kDate, 'J'},
    {kPosModule, pos_file::kInvoices, 2, invoice_header_field::kTotal, 'D'},
    {kPosModule, pos_file::kInvoices, 2, invoice_header_field::tax_code(3), 'Y'},
    {kPosModule, pos_file::kInvoices, 2, invoice_header_field::code_tax(3), 'D'},
    {kPosModule, pos_file::kInvoices, 2, invoice_header_field::group_line(9), 'L'},
    {kPosModule, pos_file::kInvoices, 2, invoice_header_field::kOwnCodeTax, 'D'},
    {kPosModule, pos_file::kInvoiceLines, 2, line_field::kQuantity, 'D'},
    {kPosModule, pos_file::kInvoiceLines, 2, line_field::kDepartment, 'I'},
    {kPosModule, pos_file::kInvoiceLines, 2, line_field::kSerialRecord, 'L'},
    {kPosModule, pos_file::kInvoiceLines, 2, tender_field::kDate, 'L'},
    {kPosModule, pos_file::kInvoiceLines, 2, tender_field::kCode, 'L'},
    {kPosModule, pos_file::kInvoiceLines, 2, line_field::kTaxCode, 'Y'},
    {kPosModule, pos_file::kPresets, 2, preset_field::kCode, 'T'},
    {kPosModule, pos_file::kPresets, 2, preset_field::kQuantitySold + 1, 'D'},
    {kPosModule, pos_file::kPresets, 2, preset_field::kTaxCode, 'Y'},
    {kPosModule, pos_file::kDrawers, 2, drawer_field::kControlBytes, 'T'},
    {kPosModule, pos_file::kDrawers, 2, drawer_field::kFirstCount + 12, 'I'},
    {kPosModule, pos_file::kDrawers, 2, drawer_field::kMiscellaneous, 'D'},
    {kPosModule, pos_file::kLostSales, 2, lost_sale_field::kItemKey, 'T'},
    {kPosModule, pos_file::kTerminals, 2, terminal_field::kLocation, 'I'},
    {kPosModule, pos_file::kTerminals, 2, terminal_field::kPolePrinter, 'Y'},
    {kPosModule, pos_file::kTerminals, 2, terminal_field::kFirstSwitch + 11, 'T'},
    {kPosModule, pos_file::kTerminals, 2, print_class::kLayaways + 2, 'Y'},
    {kReceivablesModule, receivables_file::kCustomers, 1, ar_control_field::kFirstCardSetting + 4, 'D'},
    {kReceivablesModule, receivables_file::kCustomers, 2, customer_field::kNumber, 'T'},
    {kReceivablesModule, receivables_file::kCustomers, 2, customer_field::kClerk, 'I'},
    {kReceivablesModule, receivables_file::kCustomers, 2, customer_field::kTaxCode1 + 3, 'Y'},
    {kReceivablesModule, receivables_file::kCustomers, 2, customer_field::kPriceLevel, 'I'},
    {kReceivablesModule, receivables_file::kCustomers, 2, customer_field::kTermsDays2, 'I'},
    {kReceivablesModule, receivables_file::kOpenItems, 1, open_item_field::kTotal, 'D'},
    {kReceivablesModule, receivables_file::kOpenItems, 2, open_item_field::kTermsCode, 'T'},
    {kReceivablesModule, receivables_file::kDistributions, 2, distribution_field::kAccount, 'L'},
    {kReceivablesModule, receivables_file::kDepartments, 1, department_field::kFirstTenderAccount + 10, 'L'},
    {kReceivablesModule, receivables_file::kDepartments, 2, department_field::kClerk, 'I'},
    {kReceivablesModule, receivables_file::kTaxCodes, 2, tax_code_field::kRate, 'D'},
    {kReceivablesModule, receivables_file::kTaxCodes, 2, tax_code_field::kChainedCode, 'Y'},
    {kReceivablesModule, receivables_file::kTaxCodes, 2, tax_code_field::kMethod, 'Y'},
    {kReceivablesModule, receivables_file::kJournal, 2, journal_field::kSource, 'T'},
    {kReceivablesModule, receivables_file::kSalesAnalysis, 2, sales_analysis_field::kDate, 'J'},
    {kInventoryModule, inventory_file::kItems, 1, inventory_control_field::kHistoryKept, 'Y'},
    {kInventoryModule, inventory_file::kItems, 2, item_field::kNumber, 'T'},
    {kInventoryModule, inventory_file::kItems, 2, item_field::kLastLocation, 'L'},
    {kInventoryModule, inventory_file::kItems, 2, item_field::kDiscountAmount + 1, 'D'},
    {kInventoryModule, inventory_file::kSubRecords, 2, sub_record_field::kLocation, 'I'},
    {kInventoryModule, inventory_file::kSubRecords, 2, sub_record_field::kLevel, 'Y'},
    {kInventoryModule, inventory_file::kRelatedItems, 2, related_field::kKind, 'Y'},
    {kInventoryModule, inventory_file::kSerialNumbers, 2, serial_field::kSold, 'J'},
    {kInventoryModule, inventory_file::kKitComponents, 2, component_field::kQuantity, 'D'},
    {kInventoryModule, inventory_file::kCommitments, 2, commitment_field::kTicket, 'T'},
    {kInventoryModule, inventory_file::kDatedPrices, 2, dated_price_field::level(kDatedPriceLevels), 'Y'},
    {kInventoryModule, inventory_file::kDatedPrices, 2, dated_price_field::kTaxCode, 'Y'},
    {kInventoryModule, inventory_file::kHistory, 2, history_field::kQuantity, 'D'},
    {kInventoryModule, inventory_file::kUnits, 2, unit_field::kMode, 'Y'},
    {kCustomerInfoModule, customer_info_file::kCustomers, 2, ci_customer_field::kNumber, 'T'},
    {kCustomerInfoModule, customer_info_file::kCustomers, 2, ci_customer_field::kAdded, 'J'},
};

// Looks up each table row by file, record type and field. A wrong letter is noted and the loop
// goes on, whereas a missing field ends the test.
TEST(PosFiles, TheDictionariesHoldEveryNamedFieldWithItsType) {
  ASSERT_TRUE(demo().compiled()) << demo().messages();
  std::map<std::string, FieldTypes> types;
  for (const FieldCase& c : kFields) {
    // The tool runs once per module, on the first row that names it; later rows use the stored
    // map.
    if (!types.count(c.module)) types[c.module] = dictionary_types(c.module);
    // find is used rather than [], which would insert an entry with a zero letter and so hide that
    // the field is missing.
    auto found = types[c.module].find({c.file, c.record_type, c.field});
    // This must stop the test, because the next check dereferences found.
    ASSERT_NE(found, types[c.module].end())
        << c.module << " file " << c.file << " record type " << c.record_type << " field " << c.field;
    EXPECT_EQ(found->second, c.type) << c.module << " file " << c.file << " field " << c.field;
  }
}

// One value expected in the seeded data. Record 0 is a file's control record, where the bare field
// numbers 2 and 3 are header words that have no named constant here.
struct SeedCase {
  const char* module;
  int file;
  int32_t record;
  int16_t field;
  // Text stands in quotes with its padding, numbers stand bare. A six-character preset code is
  // therefore "DELIV " with its trailing blank, and leaving the blank out makes the comparison
  // fail.
  const char* value;  // as the dump prints it
};

// These rows repeat values of the demo data, so a change to a seeded record named here needs the
// same change in its row.
const SeedCase kSeeds[] = {
    {kPosModule, pos_file::kInvoices, 0, pos_control_field::kNextInvoiceNumber, "\"00001000\""},
    {kPosModule, pos_file::kInvoices, 0, pos_control_field::kInventoryCompany, "\"01\""},
    {kPosModule, pos_file::kInvoices, 0, pos_control_field::kPricePlaces, "2"},
    {kPosModule, pos_file::kInvoices, 0, pos_control_field::kFollowUpPreset, "\"DELIV \""},
    {kPosModule, pos_file::kDrawers, 0, 3, "5"},  // the header's capacity: five drawers
    {kPosModule, pos_file::kTerminals, 1, terminal_field::kPolePresent, "\"Y\""},
    {kPosModule, pos_file::kTerminals, 1, terminal_field::kPoleMode, "\"P\""},
    {kPosModule, pos_file::kTerminals, 1, terminal_field::kPolePrinter, "5"},
    {kPosModule, pos_file::kTerminals, 2, terminal_field::kPolePresent, "\"N\""},
    {kPosModule, pos_file::kTerminals, 4, terminal_field::kLocation, "2"},
    {kPosModule, pos_file::kPresets, 6, preset_field::kSellAsItem, "\"Y\""},
    {kPosModule, pos_file::kPresets, 5, preset_field::kOrderPrinter, "1"},
    {kReceivablesModule, receivables_file::kCustomers, 5, customer_field::kHold, "1"},
    {kReceivablesModule, receivables_file::kCustomers, 4, customer_field::kTaxExemption, "\"EX-44-0912     \""},
    {kReceivablesModule, receivables_file::kCustomers, 1, customer_field::kTermsDays1, "30"},
    {kReceivablesModule, receivables_file::kTaxCodes, 2, tax_code_field::kLimitRule, "\"B\""},
    {kReceivablesModule, receivables_file::kTaxCodes, 3, tax_code_field::kChainedCode, "4"},
    {kReceivablesModule, receivables_file::kTaxCodes, 4, tax_code_field::kRounding, "\"U\""},
    {kReceivablesModule, receivables_file::kSalespeople, 0, 2, "4"},
    {kReceivablesModule, receivables_file::kDepartments, 0, 2, "3"},
    {kInventoryModule, inventory_file::kItems, 0, inventory_control_field::kLocationsKept, "1"},
    {kInventoryModule, inventory_file::kItems, 0, 2, "40"},
    {kInventoryModule, inventory_file::kItems, 11, item_field::kKit, "\"Y\""},
    {kInventoryModule, inventory_file::kItems, 12, item_field::kFirstSerial, "1"},
    {kInventoryModule, inventory_file::kItems, 12, item_field::kLastSerial, "3"},
    {kInventoryModule, inventory_file::kUnits, 4, unit_field::kName, "\"FOOT      \""},
    {kCustomerInfoModule, customer_info_file::kCustomers, 2, ci_customer_field::kNumber, "\"     2\""},
};

// Compares the dump's text with the table's, so the spelling of a number counts as well as its
// value. A mismatch does not end the loop, and one run lists all the rows that differ.
TEST(PosFiles, TheDumpShowsTheSeededRecords) {
  ASSERT_TRUE(demo().compiled()) << demo().messages();
  std::map<std::pair<std::string, int>, qvtest::DumpedFile> dumps;
  for (const SeedCase& c : kSeeds) {
    // The module name is copied into a std::string so that keys compare by content; as plain
    // pointers they would compare by address.
    auto key = std::make_pair(std::string(c.module), c.file);
    // Each file is dumped once, however many rows refer to it.
    if (!dumps.count(key)) dumps[key] = demo().dump(c.module, c.file);
    EXPECT_EQ(dumps[key].field(c.record, c.field), c.value)
        << c.module << " file " << c.file << " record " << c.record << " field " << c.field;
  }
}

// Every chain of the seeded inventory ends where its owner says and links
// back: each record's previous is the one before it, the last's next is 0.
TEST(PosFiles, TheSeededSubRecordChainsAreLinkedBothWays) {
  // Walks two chains per item, its layers and its locations, which both live in the sub-record
  // file. For a chain 5, 6, 7 the back links must read 0, 5, 6 and the item's last field must hold
  // 7.
  ASSERT_TRUE(demo().compiled()) << demo().messages();
  qvtest::DumpedFile items = demo().dump(kInventoryModule, inventory_file::kItems);
  qvtest::DumpedFile subs = demo().dump(kInventoryModule, inventory_file::kSubRecords);
  // An empty value reads as 0, which is also how a chain ends.
  auto number = [](const std::string& text) { return text.empty() ? 0 : std::stoi(text); };
  int walked = 0;
  for (const auto& [record, fields] : items.records) {
    // Record 0 is the control record, whose field numbers carry other meanings than an item's.
    if (record == 0) continue;
    for (auto [first_field, last_field] : {std::pair{item_field::kFirstLayer, item_field::kLastLayer},
                                           std::pair{item_field::kFirstLocation, item_field::kLastLocation}}) {
      // Starting previous at 0 demands that the first record has no back link. It also covers an
      // item without a chain: the loop is skipped, and the last field must then be 0 too.
      int32_t at = number(items.field(record, first_field)), previous = 0;
      double last_location = 0;
      while (at != 0) {
        // Stops the test, since the fields of a record that is not there cannot be followed any
        // further.
        ASSERT_TRUE(subs.has(at)) << "item " << record << " links to a free sub-record " << at;
        // Catches a link that leads into the chain of another item.
        EXPECT_EQ(number(subs.field(at, sub_record_field::kOwner)), record);
        EXPECT_EQ(number(subs.field(at, sub_record_field::kPrevious)), previous);
        // Order is checked for locations alone. The comparison is strict and starts from 0, so the
        // first location must be above 0 and a repeated one fails.
        if (first_field == item_field::kFirstLocation) {
          double location = std::stod(subs.field(at, sub_record_field::kLocation));
          EXPECT_GT(location, last_location) << "locations ascend along the chain";
          last_location = location;
        }
        // The current record has to be saved before at moves on, or the next back link would be
        // compared with the wrong record.
        previous = at;
        at = number(subs.field(at, sub_record_field::kNext));
        ++walked;
      }
      // After the loop previous holds the last record visited, or 0 for an empty chain.
      EXPECT_EQ(previous, number(items.field(record, last_field))) << "item " << record;
    }
  }
  // Without this the test would pass on an inventory that has no chains at all. The count runs
  // over both kinds of chain and all items, and at least 41 records must have been visited.
  EXPECT_GT(walked, 40);
}

}  // namespace

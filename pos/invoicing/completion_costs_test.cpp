// Costs at completion from the demo items' cost layers: first in first out,
// returns into a layer of their cost or a new one, the history record and
// the unit text.
#include "pos/invoicing/completion_costs.h"

#include <gtest/gtest.h>

#include <string>

#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "pos/invoicing/inventory_files.h"
#include "pos/invoicing/pos_files.h"
#include "pos/invoicing/rounding.h"
#include "tests/support/ledger_installation.h"
#include "tests/support/library_state.h"

namespace {

constexpr int32_t kHammer = 1;  // layers 1 (10 at 5.90) and 2 (14 at 6.10); cost 6.10
constexpr int32_t kDrill = 12;  // layers 60.00 x 1 and 62.00 x 2; cost 62.00

// Opens the invoice and inventory files of a test installation for each test. Calls under test
// find their line, item and header in the buffers that SaleFiles points to, so the order of reads
// inside a test matters.
class CompletionCostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(installation_.compiled()) << installation_.messages();
    installation_.use_in_this_process(kPosModule);
    OpenFileRequest pos[] = {{-pos_file::kInvoices, 0, 0, &files_.invoices},
                             {-pos_file::kInvoiceLines, 0, 0, &files_.lines},
                             {}};
    // The empty last entry ends the list of files to open.
    ASSERT_EQ(open_data_files(kPosModule, "01", pos), kOk);
    OpenFileRequest inventory[] = {{-inventory_file::kItems, 0, 0, &files_.items},
                                   {inventory_file::kSubRecords, 0, 0, &files_.sub_records},
                                   {inventory_file::kHistory, 0, 0, &files_.history},
                                   {inventory_file::kUnits, 0, 0, &files_.units},
                                   {}};
    ASSERT_EQ(open_data_files(kInventoryModule, "01", inventory), kOk);
    // Switch 1 sends returns to the last layer; the return test changes it to reach the other end.
    files_.costing = 1;
    files_.history_kept = true;
    files_.locations_kept = true;
    // The header is prepared in its buffer and not added to the file, which is enough because the
    // history record takes its date from the buffer.
    ASSERT_EQ(clear_record_fields(kDataRecord, files_.invoices), kOk);
    int32_t date = 35000;
    ASSERT_EQ(put_field_value(kDataRecord, invoice_header_field::kDate, &date, files_.invoices), kOk);
  }
  // The open files belong to library state shared by the process, so it is reset before the next
  // test.
  void TearDown() override { qvtest::reset_library_state(); }

  // Adds a line record that belongs to no invoice chain and leaves it in the lines buffer, where
  // cost_from_layers expects it. Returns its record number.
  int32_t line(int32_t item, double quantity, double cost) {
    EXPECT_EQ(clear_record_fields(kDataRecord, files_.lines), kOk);
    double price = 10;
    EXPECT_EQ(put_field_value(kDataRecord, line_field::kItemRecord, &item, files_.lines), kOk);
    EXPECT_EQ(put_field_value(kDataRecord, line_field::kQuantity, &quantity, files_.lines), kOk);
    EXPECT_EQ(put_field_value(kDataRecord, line_field::kUnitCost, &cost, files_.lines), kOk);
    EXPECT_EQ(put_field_value(kDataRecord, line_field::kUnitPrice, &price, files_.lines), kOk);
    int32_t n = 0;
    EXPECT_EQ(access_record(kDataRecord, &n, files_.lines, kAddRecord), kOk);
    return n;
  }
  // The checks on stored values go through a dump of the file instead of the record buffers.
  qvtest::DumpedFile items() { return installation_.dump(kInventoryModule, inventory_file::kItems); }
  qvtest::DumpedFile subs() { return installation_.dump(kInventoryModule, inventory_file::kSubRecords); }

  qvtest::LedgerInstallation installation_;
  SaleFiles files_;
};

TEST_F(CompletionCostTest, ASaleTakesTheOldestLayersFirst) {
  // The quantity is more than layer 1 holds, so the sale crosses into layer 2. The line's own cost
  // of 0 plays no part in a sale.
  int32_t l = line(kHammer, 12, 0);
  double total = 0;
  ASSERT_EQ(cost_from_layers(files_, l, &total), kOk);
  EXPECT_EQ(cents(total), 7120);  // 10 at 5.90 and 2 at 6.10
  qvtest::DumpedFile s = subs();
  EXPECT_FALSE(s.has(1)) << "the oldest layer is used up";
  // Layer 2 held 14 and gave 2.
  EXPECT_EQ(s.field(2, sub_record_field::kQuantity), "12.0000");
  qvtest::DumpedFile i = items();
  EXPECT_EQ(i.field(kHammer, item_field::kFirstLayer), "2");
  EXPECT_EQ(i.field(kHammer, item_field::kCostOfSales), "71.2000");
  EXPECT_EQ(i.field(kHammer, item_field::kCostOfSales + 1), "71.2000");
  // 71.20 / 12 rounded to 4 places.
  EXPECT_EQ(installation_.dump(kPosModule, pos_file::kInvoiceLines).field(l, line_field::kUnitCost), "5.9333");
  // More than the layers hold: the rest at the item's cost.
  double drill = 0;
  ASSERT_EQ(cost_from_layers(files_, line(kDrill, 5, 0), &drill), kOk);
  // One unit at 60.00, two at 62.00 from the second layer, and the two that no layer covers at the
  // item's cost of 62.00.
  EXPECT_EQ(cents(drill), 6000 + 12400 + 12400);
  // With both layers used up, the item's chain is empty and its first link is 0.
  EXPECT_EQ(items().field(kDrill, item_field::kFirstLayer), "0");
  // The check tool reads the inventory files after layers were deleted and one item lost its whole
  // chain.
  qvtest::ToolRun check = installation_.check(kInventoryModule);
  EXPECT_EQ(check.exit_status, 0) << check.output;
}

TEST_F(CompletionCostTest, AReturnGoesIntoALayerOfItsCostOrANewOne) {
  double total = 0;
  ASSERT_EQ(cost_from_layers(files_, line(kHammer, -2, 6.10), &total), kOk);
  // -2 x 6.10: the total of a return is negative.
  EXPECT_EQ(cents(total), -1220);
  // 14 + 2. The cost matches the last layer, so no record is added.
  EXPECT_EQ(subs().field(2, sub_record_field::kQuantity), "16.0000") << "the last layer has that cost";
  // 7.00 differs from the last layer's 6.10, so a new layer follows it.
  ASSERT_EQ(cost_from_layers(files_, line(kHammer, -1, 7.00), &total), kOk);
  qvtest::DumpedFile i = items();
  int32_t added = std::stoi(i.field(kHammer, item_field::kLastLayer));
  EXPECT_NE(added, 2);
  qvtest::DumpedFile s = subs();
  EXPECT_EQ(s.field(added, sub_record_field::kCost), "7.0000");
  EXPECT_EQ(s.field(added, sub_record_field::kQuantity), "1.0000");
  // The former last layer must link forward to the new one, or a sale walking from the oldest end
  // would never reach it.
  EXPECT_EQ(s.field(2, sub_record_field::kNext), std::to_string(added));
  // Another costing switch puts a new layer at the head.
  files_.costing = 2;
  // The first layer costs 5.90, not 8.00, so it is not topped up either.
  ASSERT_EQ(cost_from_layers(files_, line(kHammer, -1, 8.00), &total), kOk);
  int32_t head = std::stoi(items().field(kHammer, item_field::kFirstLayer));
  EXPECT_EQ(subs().field(head, sub_record_field::kCost), "8.0000");
  qvtest::ToolRun check = installation_.check(kInventoryModule);
  EXPECT_EQ(check.exit_status, 0) << check.output;
}

TEST_F(CompletionCostTest, TheHistoryRecordAndTheUnitText) {
  int32_t l = line(kHammer, 2, 6.10);
  int32_t n = kHammer;
  // Reads the item first: the unit text and the item number of the history record both come from
  // this buffer.
  ASSERT_EQ(access_record(kDataRecord, &n, files_.items, kReadWaiting), kOk);
  EXPECT_EQ(item_unit_text(files_), "EACH(s)");
  n = l;
  ASSERT_EQ(access_record(kDataRecord, &n, files_.lines, kReadWaiting), kOk);
  ASSERT_EQ(add_line_history_record(files_, 12.20, "00001000"), kOk);
  qvtest::DumpedFile h = installation_.dump(kInventoryModule, inventory_file::kHistory);
  EXPECT_EQ(h.field(1, history_field::kKind), "2");
  // The sign is turned: 2 sold leave stock as -2.
  EXPECT_EQ(h.field(1, history_field::kQuantity), "-2.0000");
  // The cost is stored as passed in, here 2 x 6.10; the function does not work it out from the
  // line.
  EXPECT_EQ(h.field(1, history_field::kCost), "12.2000");
  EXPECT_EQ(h.field(1, history_field::kReference), "\"00001000\"");
  EXPECT_EQ(h.field(1, history_field::kLocation), "1") << "locations kept: a line without one is at 1";
  EXPECT_EQ(h.field(1, history_field::kItem), "1");
}

}  // namespace

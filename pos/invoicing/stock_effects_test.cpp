// An item line's stock effects on the demo company's inventory: out and in
// leave every record as it was, locations are kept in order, serials are
// sold and taken back (and made again when gone), an estimate moves no
// stock, and a lost sale is recorded.
#include "pos/invoicing/stock_effects.h"

#include <gtest/gtest.h>

#include <string>

#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/index.h"
#include "lib/data/record_manager.h"
#include "lib/data/locks.h"
#include "pos/invoicing/inventory_files.h"
#include "pos/invoicing/invoice_chains.h"
#include "pos/invoicing/line_effects.h"
#include "pos/invoicing/pos_files.h"
#include "pos/invoicing/rounding.h"
#include "tests/support/ledger_installation.h"
#include "tests/support/library_state.h"

namespace {

// The record numbers in these notes are relied on by the tests below: 3 is compared byte for byte,
// and 6 is expected to be the last location of kFramingHammer before a sale adds one.
constexpr int32_t kHammer = 1;       // HAMMER-16OZ: 24 on hand, 16 at location 1 (record 3), 8 at 2
constexpr int32_t kFramingHammer = 2;  // HAMMER-22OZ: locations 1 and 2 (records 5, 6)
constexpr int32_t kDrill = 12;       // DRILL-18V: serials 1-3

// Opens files of two modules into one SaleFiles, through whose slots the posting then works. SetUp
// leaves a cash sale header for location 1 on file; a test that needs another sale type or
// location calls new_header again before it adds its lines.
class StockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(installation_.compiled()) << installation_.messages();
    installation_.use_in_this_process(kPosModule);
    // Each request carries the address of the slot to be filled in, and the empty request ends the
    // list, as no count is passed.
    OpenFileRequest pos[] = {{-pos_file::kInvoices, 0, 0, &files_.invoices},
                             {-pos_file::kInvoiceLines, 0, 0, &files_.lines},
                             {-pos_file::kLostSales, 0, 0, &files_.lost_sales},
                             {}};
    ASSERT_EQ(open_data_files(kPosModule, "01", pos), kOk);
    OpenFileRequest inventory[] = {{-inventory_file::kItems, 0, 0, &files_.items},
                                   {inventory_file::kSubRecords, 0, 0, &files_.sub_records},
                                   {inventory_file::kSerialNumbers, 0, 0, &files_.serials},
                                   {}};
    ASSERT_EQ(open_data_files(kInventoryModule, "01", inventory), kOk);
    new_header(sale_type::kCash, 1);
  }
  void TearDown() override { qvtest::reset_library_state(); }

  // Adds a further header record and leaves the earlier one alone. item_line takes its owner from
  // files_.header, so lines added after this call belong to the new header, and the type and
  // location set here govern their posting.
  void new_header(uint8_t type, int16_t location) {
    ASSERT_EQ(clear_record_fields(kDataRecord, files_.invoices), kOk);
    ASSERT_EQ(put_field_value(kDataRecord, invoice_header_field::kSaleType, &type, files_.invoices), kOk);
    ASSERT_EQ(put_field_value(kDataRecord, invoice_header_field::kLocation, &location, files_.invoices), kOk);
    ASSERT_EQ(put_field_value(kDataRecord, invoice_header_field::kName, "Walk-in Buyer", files_.invoices), kOk);
    int32_t date = 35000;
    ASSERT_EQ(put_field_value(kDataRecord, invoice_header_field::kDate, &date, files_.invoices), kOk);
    // The add gets the number by address and leaves the new record's number there, where item_line
    // picks it up.
    files_.header = 0;
    ASSERT_EQ(access_record(kDataRecord, &files_.header, files_.invoices, kAddRecord), kOk);
  }

  // An item line added to the chain (not yet put into the sale).
  int32_t item_line(int32_t item, double quantity, double price, double cost, int32_t serial = 0,
                    const char* serial_text = "") {
    // Clearing first keeps values of the previous line out of fields not set below. The checks are
    // EXPECT because a fatal ASSERT can return only from a void function, and this one returns the
    // record number.
    EXPECT_EQ(clear_record_fields(kDataRecord, files_.lines), kOk);
    EXPECT_EQ(put_field_value(kDataRecord, line_field::kHeader, &files_.header, files_.lines), kOk);
    EXPECT_EQ(put_field_value(kDataRecord, line_field::kItemRecord, &item, files_.lines), kOk);
    EXPECT_EQ(put_field_value(kDataRecord, line_field::kQuantity, &quantity, files_.lines), kOk);
    EXPECT_EQ(put_field_value(kDataRecord, line_field::kUnitPrice, &price, files_.lines), kOk);
    EXPECT_EQ(put_field_value(kDataRecord, line_field::kUnitCost, &cost, files_.lines), kOk);
    EXPECT_EQ(put_field_value(kDataRecord, line_field::kSerialRecord, &serial, files_.lines), kOk);
    EXPECT_EQ(put_field_value(kDataRecord, line_field::kSerialNumber, serial_text, files_.lines), kOk);
    EXPECT_EQ(put_field_value(kDataRecord, line_field::kTaxFlag, "N", files_.lines), kOk);
    EXPECT_EQ(put_field_value(kDataRecord, line_field::kKit, "N", files_.lines), kOk);
    // The descriptor names the links between lines, and the owner names the header fields that
    // hold both ends of the chain. After the append, c.record is the number of the new line, which
    // callers pass to post.
    ChainDescriptor c;
    c.slot = files_.lines;
    c.next_field = line_field::kNext;
    c.previous_field = line_field::kPrevious;
    EXPECT_EQ(append_chain_record(&c, ChainOwner{files_.invoices, files_.header, invoice_header_field::kFirstLine,
                                                 invoice_header_field::kLastLine}),
              kOk);
    return c.record;
  }
  // Sign +1 puts the line into the sale and -1 takes it out again. The line is read back first, so
  // the posting starts from the stored record and not from whatever earlier checks left in the
  // buffer.
  void post(int32_t line, int sign) {
    int32_t n = line;
    ASSERT_EQ(access_record(kDataRecord, &n, files_.lines, kReadWaiting), kOk);
    ASSERT_EQ(post_line_effects(files_, sign, line), kOk);
  }
  // Cuts a record out of the file on disk, so it sees what was really written and not the buffer.
  // Record n starts at n times the record length: with a length of 200, record 3 would be bytes
  // 600 to 799. Comparing whole records also covers fields that no test names.
  std::string bytes(const char* file, int16_t slot, int32_t record) {
    std::string data = qvtest::read_file(installation_.user() + file);
    auto length = static_cast<std::size_t>(g_file_table[slot].record_length);
    return data.substr(static_cast<std::size_t>(record) * length, length);
  }
  // Replaces the slot's buffer with the record asked for, and a later get_field_value on that slot
  // reads from this record. The field must be one held as a double, since its value is delivered
  // into one.
  double value(int16_t slot, int32_t record, int16_t field) {
    int32_t n = record;
    EXPECT_EQ(access_record(kDataRecord, &n, slot, kReadWaiting), kOk);
    double v = 0;
    EXPECT_EQ(get_field_value(kDataRecord, field, &v, slot), kOk);
    return v;
  }
  // T has to match the type the field is stored in: record numbers and chain links are read as
  // int32_t, the location as int16_t. Like value, it leaves the record in the slot's buffer.
  template <typename T>
  T number(int16_t slot, int32_t record, int16_t field) {
    int32_t n = record;
    EXPECT_EQ(access_record(kDataRecord, &n, slot, kReadWaiting), kOk);
    T v = 0;
    EXPECT_EQ(get_field_value(kDataRecord, field, &v, slot), kOk);
    return v;
  }

  qvtest::LedgerInstallation installation_;
  SaleFiles files_;
};

TEST_F(StockTest, ASaleMovesTheItemAndItsLocationAndTakingItOutRestoresThemExactly) {
  // Both snapshots are taken before the line is posted; they are what the second posting has to
  // bring back.
  const std::string item = bytes("QVIN0101.DAT", files_.items, kHammer);
  const std::string location = bytes("QVIN0106.DAT", files_.sub_records, 3);
  int32_t line = item_line(kHammer, 2, 12.99, 6.10);
  post(line, +1);
  // The line sells 2 pieces: 24 - 2 = 22.00 on hand reads as 2200 in cents, sales are 2 x 12.99 =
  // 25.98, cost is 2 x 6.10 = 12.20, and location 1 keeps 16 - 2 = 14. The sold, sales and cost
  // figures are totals and not differences, so they hold only while the seeded item starts with
  // zero there.
  EXPECT_EQ(cents(value(files_.items, kHammer, item_field::kOnHand)), 2200);
  EXPECT_EQ(cents(value(files_.items, kHammer, item_field::kQuantitySold + 1)), 200);
  EXPECT_EQ(cents(value(files_.items, kHammer, item_field::kSales)), 2598);
  EXPECT_EQ(cents(value(files_.items, kHammer, item_field::kCostOfSales)), 1220);
  EXPECT_EQ(cents(value(files_.sub_records, 3, sub_record_field::kQuantity)), 1400);
  post(line, -1);
  EXPECT_EQ(bytes("QVIN0101.DAT", files_.items, kHammer), item);
  EXPECT_EQ(bytes("QVIN0106.DAT", files_.sub_records, 3), location);
  // Posting takes record locks on the way; none may outlive the two calls, or another station
  // would wait on it.
  EXPECT_EQ(held_lock_count(), 0);
}

TEST_F(StockTest, ANewLocationGoesInOrderAndNoLocationMakesNone) {
  int32_t in_use_before = 0;
  {
    // The header's in-use count is noted before any sale, because the first half of the test is
    // proved by this count standing still.
    int32_t h[4];
    ASSERT_EQ(read_file_header(h, files_.sub_records), kOk);
    in_use_before = h[kHeaderInUse];
  }
  new_header(sale_type::kCash, 0);
  post(item_line(kFramingHammer, 1, 18.49, 9.40), +1);
  int32_t h[4];
  ASSERT_EQ(read_file_header(h, files_.sub_records), kOk);
  EXPECT_EQ(h[kHeaderInUse], in_use_before) << "a station without a location makes no location record";
  // The item has records 5 and 6 for locations 1 and 2, so location 3 needs a new record, and it
  // belongs behind record 6.
  new_header(sale_type::kCash, 3);
  post(item_line(kFramingHammer, 1, 18.49, 9.40), +1);
  // The item's last-location field names the end of the chain. Were it still 6, no record would
  // have been linked in; the next checks then follow the link between 6 and the new record in both
  // directions.
  int32_t added = number<int32_t>(files_.items, kFramingHammer, item_field::kLastLocation);
  EXPECT_NE(added, 6);
  EXPECT_EQ(number<int32_t>(files_.sub_records, 6, sub_record_field::kNext), added);
  EXPECT_EQ(number<int32_t>(files_.sub_records, added, sub_record_field::kPrevious), 6);
  EXPECT_EQ(number<int16_t>(files_.sub_records, added, sub_record_field::kLocation), 3);
  // A new location starts with nothing on hand, so selling 1 takes it to -1.00, or -100 in cents.
  EXPECT_EQ(cents(value(files_.sub_records, added, sub_record_field::kQuantity)), -100);
  // Location 1 lies before every other: a new record there would lead the chain.
  qvtest::ToolRun check = installation_.check(kInventoryModule);
  EXPECT_EQ(check.exit_status, 0) << check.output;
}

TEST_F(StockTest, ASerialIsSoldAndTakenBackAndMadeAgainWhenGone) {
  new_header(sale_type::kCash, 0);  // no location: the serial's location chain stays as seeded
  // Taken while the serial is still unsold, for comparison after the line has been taken out.
  const std::string serial = bytes("QVIN0108.DAT", files_.serials, 1);
  int32_t line = item_line(kDrill, 1, 119.00, 62.00, 1, "DR18-0001");
  post(line, +1);
  EXPECT_EQ(cents(value(files_.serials, 1, serial_field::kOnHand)), 0);
  // No read is needed here: value has just left serial 1 in the buffer. The sale copies the
  // buyer's name from the header into the serial, padded with blanks.
  char name[32] = {};
  ASSERT_EQ(get_field_value(kDataRecord, serial_field::kName, name, files_.serials), kOk);
  EXPECT_STREQ(name, "Walk-in Buyer                 ");
  post(line, -1);
  EXPECT_EQ(bytes("QVIN0108.DAT", files_.serials, 1), serial);
  // Sold again, then its record given to another serial number: taking the
  // line out makes the line's serial anew, at the end of the item's chain.
  post(line, +1);
  // Record 1 stays in use but now carries another serial number. The line still points to record
  // 1, so the number alone does not prove that the record is the line's serial; the text has to
  // agree too.
  int32_t one = 1;
  ASSERT_EQ(access_record(kDataRecord, &one, files_.serials, kReadWaiting), kOk);
  ASSERT_EQ(put_field_value(kDataRecord, serial_field::kSerialNumber, "DR18-0009", files_.serials), kOk);
  ASSERT_EQ(access_record(kDataRecord, &one, files_.serials, kWriteRecord), kOk);
  post(line, -1);
  // Read from the line's stored record, which shows that the posting wrote the new serial's number
  // back to the line. The drill has serials 1 to 3, so the one made is record 4.
  int32_t made = number<int32_t>(files_.lines, line, line_field::kSerialRecord);
  EXPECT_EQ(made, 4);
  EXPECT_EQ(number<int32_t>(files_.serials, 3, serial_field::kNext), made);
  EXPECT_EQ(number<int32_t>(files_.items, kDrill, item_field::kLastSerial), made);
  char text[32] = {};
  // The check of record 3 above moved the serial buffer, so the new record is read again before
  // its text is taken.
  int32_t n = made;
  ASSERT_EQ(access_record(kDataRecord, &n, files_.serials, kReadWaiting), kOk);
  ASSERT_EQ(get_field_value(kDataRecord, serial_field::kSerialNumber, text, files_.serials), kOk);
  EXPECT_STREQ(text, "DR18-0001           ");
  // Taking the line out returns its single piece, so the new serial has 1.00 on hand.
  EXPECT_EQ(cents(value(files_.serials, made, serial_field::kOnHand)), 100);
  qvtest::ToolRun check = installation_.check(kInventoryModule);
  EXPECT_EQ(check.exit_status, 0) << check.output;
}

TEST_F(StockTest, AnEstimateMovesNoStock) {
  new_header(sale_type::kCashEstimate, 1);
  // The line has the same item, quantity and prices as the first test, where the item record does
  // change. The sale type in the header is what makes the difference.
  const std::string item = bytes("QVIN0101.DAT", files_.items, kHammer);
  post(item_line(kHammer, 2, 12.99, 6.10), +1);
  EXPECT_EQ(bytes("QVIN0101.DAT", files_.items, kHammer), item);
}

TEST_F(StockTest, ALostSaleIsRecordedByItsKey) {
  ASSERT_EQ(add_lost_sale(files_.lost_sales, "WIDGET-9"), kOk);
  qvtest::DumpedFile lost = installation_.dump(kPosModule, pos_file::kLostSales);
  // The dump shows text in quotation marks and with the field's trailing blanks, so both are part
  // of the expected value. The entry is looked for in record 1, which presumes that no lost sale
  // was on file before.
  EXPECT_EQ(lost.field(1, lost_sale_field::kItemKey), "\"WIDGET-9             \"");
  qvtest::ToolRun check = installation_.check(kPosModule);
  EXPECT_EQ(check.exit_status, 0) << check.output;
}

}  // namespace

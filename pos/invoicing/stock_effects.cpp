/*
 * Carries an item line's quantities and amounts into the item, serial and location records,
 * working in the record buffers of the open slots. The line and the invoice header must already be
 * in their buffers. The item is locked and read first, its figures are changed in the buffer, then
 * the location or serial records follow, and the item is written last. The amounts arrive already
 * signed, so one path serves both putting a line in and taking it out. Lost sales are separate: a
 * single new record, with no link to an item.
 */
#include "pos/invoicing/stock_effects.h"

#include <cstring>
#include <string>

#include "lib/data/field_values.h"
#include "pos/invoicing/field_reads.h"
#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/data/locks.h"
#include "pos/invoicing/inventory_files.h"
#include "pos/invoicing/invoice_chains.h"
#include "pos/invoicing/pos_files.h"
#include "pos/invoicing/rounding.h"

namespace {

// access_record takes the record number through a pointer, so a copy is passed and the caller's
// number cannot change.
int16_t read_record(int32_t record, int16_t slot) {
  int32_t n = record;
  return access_record(kDataRecord, &n, slot, kReadWaiting);
}

int16_t write_record(int32_t record, int16_t slot) {
  int32_t n = record;
  return access_record(kDataRecord, &n, slot, kWriteRecord);
}

// The owner's fields of its location chain.
struct LocationChain {
  // The slot whose buffer holds the two chain end fields; the owner's record must have been read
  // into it.
  int16_t slot;
  int16_t first_field;
  int16_t last_field;
  // Stored in each new sub-record, since item and serial locations share one file.
  uint8_t kind;
};

// Any owner kind other than kSerial is taken as an item.
LocationChain location_chain(const SaleFiles& files, int owner_kind) {
  if (owner_kind == location_owner::kSerial)
    return {files.serials, serial_field::kFirstLocation, serial_field::kLastLocation,
            static_cast<uint8_t>(sub_record_kind::kSerialLocation)};
  return {files.items, item_field::kFirstLocation, item_field::kLastLocation,
          static_cast<uint8_t>(sub_record_kind::kItemLocation)};
}

// The caller still has to set the position, the record after which a new one is linked.
ChainDescriptor sub_record_chain(const SaleFiles& files) {
  ChainDescriptor c;
  c.slot = files.sub_records;
  c.next_field = sub_record_field::kNext;
  c.previous_field = sub_record_field::kPrevious;
  c.lock_neighbours = false;  // the owner's lock covers its sub-records
  return c;
}

// A serial record for a line taken out whose serial record is gone or now
// carries another serial number: made from the line and linked at the end
// of the item's serial chain; the line takes its record.
int16_t remake_serial(const SaleFiles& files, int32_t item, int32_t* serial) {
  const int16_t s = files.serials;
  // Clearing leaves the on-hand quantity at 0. post_serial then subtracts the negative quantity of
  // the line taken out: 0 - (-1) leaves 1 on hand.
  int16_t status = clear_record_fields(kDataRecord, s);
  const std::string number = text_of(line_field::kSerialNumber, files.lines);
  double price = number_of<double>(line_field::kUnitPrice, files.lines);
  double cost = number_of<double>(line_field::kUnitCost, files.lines);
  if (status == kOk) status = put_field_value(kDataRecord, serial_field::kItem, &item, s);
  if (status == kOk) status = put_field_value(kDataRecord, serial_field::kSerialNumber, number.c_str(), s);
  if (status == kOk) status = put_field_value(kDataRecord, serial_field::kPrice, &price, s);
  if (status == kOk) status = put_field_value(kDataRecord, serial_field::kCost, &cost, s);
  if (status != kOk) return status;
  ChainDescriptor c;
  c.slot = s;
  c.next_field = serial_field::kNext;
  c.previous_field = serial_field::kPrevious;
  c.lock_neighbours = false;
  // Linking after the item's last serial puts the new record at the end, so the item buffer must
  // hold the current chain ends.
  c.position = number_of<int32_t>(item_field::kLastSerial, files.items);
  status = append_chain_record(&c, ChainOwner{files.items, item, item_field::kFirstSerial, item_field::kLastSerial});
  if (status != kOk) return status;
  *serial = c.record;
  // Changes only the line's buffer; post_stock_effects writes the line once post_serial has
  // succeeded.
  status = put_field_value(kDataRecord, line_field::kSerialRecord, serial, files.lines);
  return status;
}

// The serial sold or taken back: its on-hand quantity, its buyer and sale
// date, its price and its location, under its lock.
int16_t post_serial(const SaleFiles& files, int sign, double quantity, int32_t item,
                    int32_t serial) {
  const int16_t s = files.serials;
  const std::string line_serial = text_of(line_field::kSerialNumber, files.lines);
  // A line taken out may point to a record that was deleted or reused since the sale. The free
  // test comes before the read, and the serial number is then compared, so that another serial's
  // record is not changed.
  if (sign < 0) {
    bool gone = check_file_record_free(serial, s) != kRecordInUse;
    if (!gone) {
      int16_t status = read_record(serial, s);
      if (status != kOk) return status;
      gone = text_of(serial_field::kSerialNumber, s) != line_serial;
    }
    if (gone) {
      int16_t status = remake_serial(files, item, &serial);
      if (status != kOk) return status;
    }
  }
  bool locked = false;
  int16_t status = lock_file_record_waiting(serial, s, &locked);
  // Read under the lock, so that the on-hand quantity is worked out from the record as it stands
  // now, or from the one just made.
  if (status == kOk) status = read_record(serial, s);
  // Selling 1 takes on-hand from 1 to 0; taking the line out has quantity -1 and brings it back to
  // 1. After a failed lock or read the value is not stored.
  double on_hand = number_of<double>(serial_field::kOnHand, s) - quantity;
  if (status == kOk) status = put_field_value(kDataRecord, serial_field::kOnHand, &on_hand, s);
  if (status == kOk && sign > 0) {
    status = put_field_value(kDataRecord, serial_field::kName, text_of(invoice_header_field::kName, files.invoices).c_str(), s);
    const std::string customer = text_of(invoice_header_field::kCustomer, files.invoices);
    int32_t date = number_of<int32_t>(invoice_header_field::kDate, files.invoices);
    if (status == kOk) status = put_field_value(kDataRecord, serial_field::kCustomer, customer.c_str(), s);
    if (status == kOk) status = put_field_value(kDataRecord, serial_field::kSold, &date, s);
  } else if (status == kOk) {
    const int32_t no_date = 0;
    status = put_field_value(kDataRecord, serial_field::kName, "", s);
    if (status == kOk) status = put_field_value(kDataRecord, serial_field::kSold, &no_date, s);
  }
  double price = number_of<double>(line_field::kUnitPrice, files.lines);
  if (status == kOk) status = put_field_value(kDataRecord, serial_field::kPrice, &price, s);
  const int16_t location = number_of<int16_t>(invoice_header_field::kLocation, files.invoices);
  // Must come before the write below: a new first or last location changes the chain ends in the
  // serial's buffer.
  if (status == kOk) status = add_location_quantity(files, location_owner::kSerial, serial, location, -quantity);
  if (status == kOk) status = write_record(serial, s);
  // Reached after a failure too, so the lock is not left behind.
  if (locked) unlock_file_record(serial, s);
  return status;
}

int16_t add_to(int16_t field, int16_t slot, double value, int decimal_class) {
  return add_rounded_to_field(field, slot, value, decimal_class);
}

}  // namespace

// Walks the owner's chain from its first location until it finds the location or a higher one.
// With locations 2, 5 and 9, adding 7 passes 2 and 5, stops at 9, and links the new record after
// that of 5. The owner's record must be in its buffer, because the start of the chain is read from
// there.
int16_t add_location_quantity(const SaleFiles& files, int owner_kind, int32_t owner, int16_t location,
                              double quantity) {
  if (location == 0 || quantity == 0 || files.sub_records < 0) return kOk;
  const LocationChain chain = location_chain(files, owner_kind);
  const int16_t subs = files.sub_records;
  int32_t previous = 0;
  int32_t first = number_of<int32_t>(chain.first_field, chain.slot);
  for (ChainWalk w = begin_chain_walk(first, sub_record_field::kNext, subs); read_chain_step(&w);
       advance_chain_walk(&w)) {
    const int16_t at = number_of<int16_t>(sub_record_field::kLocation, subs);
    if (at == location) {
      int16_t status = add_to(sub_record_field::kQuantity, subs, quantity, decimal_class::kInventoryQuantities);
      // The chain itself is unchanged here, so the owner needs no update.
      return status == kOk ? write_record(w.record, subs) : status;
    }
    // The chain is ascending, so the location cannot come later. Going on would also move previous
    // past the place where the new record belongs.
    if (at > location) break;
    previous = w.record;
  }
  // The walk may have left another location's record in this buffer; without clearing, its fields
  // would pass into the new one.
  int16_t status = clear_record_fields(kDataRecord, subs);
  double rounded_quantity = 0;
  if (status == kOk) status = put_field_value(kDataRecord, sub_record_field::kOwner, &owner, subs);
  if (status == kOk) status = put_field_value(kDataRecord, sub_record_field::kKind, &chain.kind, subs);
  if (status == kOk) status = put_field_value(kDataRecord, sub_record_field::kLocation, &location, subs);
  // Stored as 0 and then added to, so a new record's quantity is rounded by the same rule as an
  // existing one's.
  if (status == kOk) status = put_field_value(kDataRecord, sub_record_field::kQuantity, &rounded_quantity, subs);
  if (status == kOk) status = add_to(sub_record_field::kQuantity, subs, quantity, decimal_class::kInventoryQuantities);
  if (status != kOk) return status;
  ChainDescriptor c = sub_record_chain(files);
  // Still 0 if the chain is empty or starts with a higher location; the new record then becomes
  // the first.
  c.position = previous;
  return append_chain_record(&c, ChainOwner{chain.slot, owner, chain.first_field, chain.last_field});
}

// Runs each step only while the status is kOk, so the first failure is the one returned. The
// item's lock is taken before the serial's and held until the end, which keeps the lock order the
// same for each line.
int16_t post_stock_effects(const SaleFiles& files, int sign, const LineAmounts& a,
                           int32_t line) {
  // Without an open item file, or for a line that names no item, there is nothing to post and kOk
  // is returned.
  if (files.items < 0) return kOk;
  const int32_t item = number_of<int32_t>(line_field::kItemRecord, files.lines);
  if (item <= 0) return kOk;
  // A kit takes part in sales, quantity sold and discount, but not in cost of sales, on-hand or
  // the item's location stock.
  const bool kit = text_of(line_field::kKit, files.lines) == "Y";
  const int32_t serial = number_of<int32_t>(line_field::kSerialRecord, files.lines);
  const double cost = number_of<double>(line_field::kUnitCost, files.lines);
  const int16_t location = number_of<int16_t>(invoice_header_field::kLocation, files.invoices);
  const int16_t items = files.items;
  bool locked = false;
  int16_t status = lock_file_record_waiting(item, items, &locked);
  if (status == kOk) status = read_record(item, items);
  // Each figure is kept in two fields with consecutive numbers, and both get the same amount: 3
  // units at a cost of 4.00 add 12.00 to each. Renumbering one of a pair would send the second
  // addition to another field.
  for (int k = 0; k < 2 && status == kOk; ++k) {
    if (!kit)
      status = add_to(static_cast<int16_t>(item_field::kCostOfSales + k), items, cost * a.quantity,
                      decimal_class::kInventoryCosts);
    if (status == kOk)
      status = add_to(static_cast<int16_t>(item_field::kSales + k), items, a.gross, decimal_class::kInventoryAmounts);
    if (status == kOk)
      status = add_to(static_cast<int16_t>(item_field::kQuantitySold + k), items, a.quantity,
                      decimal_class::kInventoryQuantities);
    if (status == kOk)
      status = add_to(static_cast<int16_t>(item_field::kDiscountAmount + k), items, a.discount,
                      decimal_class::kInventoryAmounts);
  }
  if (status == kOk && !kit)
    status = add_to(item_field::kOnHand, items, -a.quantity, decimal_class::kInventoryQuantities);
  // A line with a serial record moves the serial's own location stock in post_serial instead, so
  // the item's location records are left alone.
  if (status == kOk && serial == 0 && !kit)
    status = add_location_quantity(files, location_owner::kItem, item, location, -a.quantity);
  if (status == kOk && serial > 0 && files.serials >= 0) {
    status = post_serial(files, sign, a.quantity, item, serial);
    // The serial may have been made again: the line keeps its new record.
    int32_t n = line;
    if (status == kOk) status = access_record(kDataRecord, &n, files.lines, kWriteRecord);
  }
  // One write stores the figures gathered in the buffer. It is skipped after a failure, while the
  // unlock below still runs.
  if (status == kOk) status = write_record(item, items);
  if (locked) unlock_file_record(item, items);
  return status;
}

// Clearing first keeps fields of an earlier record in this buffer out of the new one, which
// carries only the key.
int16_t add_lost_sale(int16_t lost_sales, const char* key) {
  int16_t status = clear_record_fields(kDataRecord, lost_sales);
  if (status == kOk) status = put_field_value(kDataRecord, lost_sale_field::kItemKey, key, lost_sales);
  int32_t n = 0;
  if (status == kOk) status = access_record(kDataRecord, &n, lost_sales, kAddRecord);
  return status;
}

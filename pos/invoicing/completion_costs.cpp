/*
 * Settles the cost of an invoice line against the cost layers of its item and records the
 * movement. cost_from_layers locks and reads the item, passes the quantity to take_from_layers or
 * return_to_layers, posts the total to the item and last writes the unit cost to the line. The
 * layers are a chain whose two ends are kept in the item record, so both helpers need the item in
 * its buffer. The history record and the unit text are likewise built from the item that is in the
 * buffer when they are called.
 */
#include "pos/invoicing/completion_costs.h"

#include "lib/data/field_values.h"
#include "pos/invoicing/field_reads.h"
#include "lib/data/file_table.h"
#include "lib/data/locks.h"
#include "lib/data/record_manager.h"
#include "lib/text/numbers.h"
#include "pos/invoicing/inventory_files.h"
#include "pos/invoicing/invoice_chains.h"
#include "pos/invoicing/pos_files.h"
#include "pos/invoicing/rounding.h"

namespace {

ChainDescriptor layer_chain(const SaleFiles& files) {
  ChainDescriptor c;
  c.slot = files.sub_records;
  c.next_field = sub_record_field::kNext;
  c.previous_field = sub_record_field::kPrevious;
  c.lock_neighbours = false;  // the item's lock covers its layers
  return c;
}

// The chain functions get the items slot and both end fields here, so that adding or unlinking a
// layer can move the item's first and last links.
ChainOwner layer_owner(const SaleFiles& files, int32_t item) {
  return ChainOwner{files.items, item, item_field::kFirstLayer, item_field::kLastLayer};
}

// Takes q from the layers, oldest first: a layer holding more keeps the
// rest, one holding no more is used up and deleted. The cost of what the
// layers lack is the item's current cost.
int16_t take_from_layers(const SaleFiles& files, int32_t item, double q, double* total) {
  // The caller has checked that this slot is open and holds the item's lock.
  const int16_t subs = files.sub_records;
  const int16_t quantity_places = places_of_class(decimal_class::kInventoryQuantities);
  double left = q;
  *total = 0;
  for (;;) {
    // The first layer is read from the item buffer on each pass: once a used layer is unlinked,
    // the next oldest is first. A quantity of 0 stops here at once and leaves the total 0.
    const int32_t layer = number_of<int32_t>(item_field::kFirstLayer, files.items);
    if (layer == 0 || left <= 0) break;
    int32_t n = layer;
    int16_t status = access_record(kDataRecord, &n, subs, kReadWaiting);
    if (status != kOk) return status;
    const double held = number_of<double>(sub_record_field::kQuantity, subs);
    const double cost = number_of<double>(sub_record_field::kCost, subs);
    // Strictly more: a layer that holds exactly what is left falls through and is deleted, so no
    // layer stays behind with quantity 0. Selling 12 from layers of 10 at 5.90 and 14 at 6.10
    // costs 59.00 for the first, then 2 x 6.10 here, 71.20 in all, and the second layer keeps 12.
    if (held > left) {
      *total += left * cost;
      // The remainder has to be worked out before left is set to 0.
      const double rest = rounded(held - left, quantity_places);
      left = 0;
      status = put_field_value(kDataRecord, sub_record_field::kQuantity, &rest, subs);
      return status == kOk ? access_record(kDataRecord, &n, subs, kWriteRecord) : status;
    }
    *total += held * cost;
    // Rounding removes the tiny binary remainder of the subtraction, which could otherwise count
    // as quantity still to take and touch one more layer.
    left = rounded(left - held, quantity_places);
    ChainDescriptor c = layer_chain(files);
    c.record = layer;
    status = unlink_chain_record(&c, layer_owner(files, item));
    if (status != kOk) return status;
  }
  // Reached with a quantity left when the layers run out. For 5 units against layers of 1 and 2,
  // the last 2 are costed at the item's cost.
  if (left > 0) *total += left * number_of<double>(item_field::kCost, files.items);
  return kOk;
}

// A return of -q at unit cost: into the chosen end layer when it has that
// cost, else a new layer at that end.
int16_t return_to_layers(const SaleFiles& files, int32_t item, double q, double unit_cost) {
  const int16_t subs = files.sub_records;
  // Switch 1 returns to the newest end, where the units are sold last; any other switch returns to
  // the oldest end, where the next sale takes them first.
  const bool at_end = files.costing == 1;
  const int32_t chosen =
      number_of<int32_t>(at_end ? item_field::kLastLayer : item_field::kFirstLayer, files.items);
  if (chosen != 0) {
    int32_t n = chosen;
    int16_t status = access_record(kDataRecord, &n, subs, kReadWaiting);
    if (status != kOk) return status;
    // Both costs are compared as whole ten-thousandths, 6.10 as 61000, so differences in the
    // binary fractions do not start a new layer.
    if (cents(number_of<double>(sub_record_field::kCost, subs) * 100) == cents(unit_cost * 100)) {
      // The quantity q is below 0 here, so -q raises what the layer holds.
      status = add_rounded_to_field(sub_record_field::kQuantity, subs, -q, decimal_class::kInventoryQuantities);
      return status == kOk ? access_record(kDataRecord, &n, subs, kWriteRecord) : status;
    }
  }
  const uint8_t kind = sub_record_kind::kCostLayer;
  const double quantity = rounded(-q, places_of_class(decimal_class::kInventoryQuantities));
  // The buffer may still hold the chosen layer that was just read, and its links and values must
  // not carry over into the new record.
  int16_t status = clear_record_fields(kDataRecord, subs);
  if (status == kOk) status = put_field_value(kDataRecord, sub_record_field::kOwner, &item, subs);
  if (status == kOk) status = put_field_value(kDataRecord, sub_record_field::kKind, &kind, subs);
  if (status == kOk) status = put_field_value(kDataRecord, sub_record_field::kCost, &unit_cost, subs);
  if (status == kOk) status = put_field_value(kDataRecord, sub_record_field::kQuantity, &quantity, subs);
  if (status != kOk) return status;
  ChainDescriptor c = layer_chain(files);
  // The new layer goes in after this position; 0 puts it before the first layer.
  c.position = at_end ? number_of<int32_t>(item_field::kLastLayer, files.items) : 0;
  return append_chain_record(&c, layer_owner(files, item));
}

}  // namespace

int16_t cost_from_layers(const SaleFiles& files, int32_t line, double* total) {
  *total = 0;
  const int32_t item = number_of<int32_t>(line_field::kItemRecord, files.lines);
  // Without an open item or layer file, or for a line without an item, the total is 0 and the line
  // keeps the unit cost it had.
  if (files.items < 0 || files.sub_records < 0 || item <= 0) return kOk;
  const double q = number_of<double>(line_field::kQuantity, files.lines);
  double line_cost = number_of<double>(line_field::kUnitCost, files.lines);
  bool locked = false;
  int16_t status = lock_file_record_waiting(item, files.items, &locked);
  int32_t n = item;
  // The item is read after the lock is held, so the layer ends and cost of sales changed below are
  // the current ones.
  if (status == kOk) status = access_record(kDataRecord, &n, files.items, kReadWaiting);
  double unit = 0;
  if (status == kOk && q >= 0) {
    status = take_from_layers(files, item, q, total);
    // The guard avoids a division by 0. 71.20 for 12 units gives 5.9333 once rounded to 4 places
    // below.
    unit = q == 0 ? 0 : *total / q;
  } else if (status == kOk) {
    // A return gives a negative total: 2 units back at 6.10 make -12.20, which lowers the item's
    // cost of sales.
    unit = cents(line_cost * 100) != 0 ? line_cost : number_of<double>(item_field::kCost, files.items);
    *total = q * unit;
    status = return_to_layers(files, item, q, unit);
  }
  *total = rounded(*total, places_of_class(decimal_class::kInventoryCosts));
  // Two adjoining fields, kCostOfSales and the one after it, take the same amount.
  for (int k = 0; k < 2 && status == kOk; ++k)
    status = add_rounded_to_field(static_cast<int16_t>(item_field::kCostOfSales + k), files.items, *total,
                                  decimal_class::kInventoryCosts);
  if (status == kOk) status = access_record(kDataRecord, &n, files.items, kWriteRecord);
  // The lock is released before the status is tested, so a failed step does not leave the item
  // locked.
  if (locked) unlock_file_record(item, files.items);
  if (status != kOk) return status;
  // The line is in the buffer again after the layers' walk through the items.
  int32_t l = line;
  status = access_record(kDataRecord, &l, files.lines, kReadWaiting);
  line_cost = rounded(unit, 4);
  if (status == kOk) status = put_field_value(kDataRecord, line_field::kUnitCost, &line_cost, files.lines);
  if (status == kOk) status = access_record(kDataRecord, &l, files.lines, kWriteRecord);
  return status;
}

int16_t add_line_history_record(const SaleFiles& files, double total_cost, const char* reference) {
  // A company that keeps no history is not an error: the line completes without a record.
  if (files.history < 0 || !files.history_kept) return kOk;
  const int16_t h = files.history;
  const int32_t item = number_of<int32_t>(line_field::kItemRecord, files.lines);
  const uint8_t kind = 2;
  const int32_t date = number_of<int32_t>(invoice_header_field::kDate, files.invoices);
  // Stock movement has the opposite sign to the line: a sale of 2 is stored as -2, a return of 2
  // as +2.
  const double quantity = -number_of<double>(line_field::kQuantity, files.lines);
  const double price = number_of<double>(line_field::kUnitPrice, files.lines);
  int16_t location = number_of<int16_t>(line_field::kLocation, files.lines);
  if (location == 0 && files.locations_kept) location = 1;
  // The number comes from the item buffer, so the line's item must have been read before this
  // call.
  const std::string number = text_of(item_field::kNumber, files.items);
  const std::string serial = text_of(line_field::kSerialNumber, files.lines);
  int16_t status = clear_record_fields(kDataRecord, h);
  if (status == kOk) status = put_field_value(kDataRecord, history_field::kKind, &kind, h);
  if (status == kOk) status = put_field_value(kDataRecord, history_field::kDate, &date, h);
  if (status == kOk) status = put_field_value(kDataRecord, history_field::kItem, &item, h);
  if (status == kOk) status = put_field_value(kDataRecord, history_field::kNumber, number.c_str(), h);
  if (status == kOk) status = put_field_value(kDataRecord, history_field::kQuantity, &quantity, h);
  if (status == kOk) status = put_field_value(kDataRecord, history_field::kCost, &total_cost, h);
  if (status == kOk) status = put_field_value(kDataRecord, history_field::kReference, reference, h);
  if (status == kOk) status = put_field_value(kDataRecord, history_field::kSerialNumber, serial.c_str(), h);
  if (status == kOk) status = put_field_value(kDataRecord, history_field::kPrice, &price, h);
  if (status == kOk) status = put_field_value(kDataRecord, history_field::kLocation, &location, h);
  int32_t n = 0;
  if (status == kOk) status = access_record(kDataRecord, &n, h, kAddRecord);
  return status;
}

std::string item_unit_text(const SaleFiles& files) {
  const int32_t unit = number_of<int32_t>(item_field::kUnit, files.items);
  // A unit number that points to a record not in use gives the empty text, as does a failed read.
  if (files.units < 0 || unit <= 0 || check_file_record_free(unit, files.units) != kRecordInUse) return "";
  int32_t n = unit;
  if (access_record(kDataRecord, &n, files.units, kReadWaiting) != kOk) return "";
  std::string name = text_of(unit_field::kName, files.units);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  // Trailing blanks are already gone, so a name of blanks gives the empty text and not a bare
  // "(s)".
  return name.empty() ? "" : name + "(s)";
}

/*
 * Prices the item held in the items buffer by reading its linked records and handing their values
 * to the plain price rules. price_item first finds the dated price, whose record stays in its
 * buffer so that the level code can be read from it, then reads the unit, the list price and the
 * price breaks. The record buffers are the shared state, so the item must have been read before
 * the call. A dated-price, unit or price-break slot below 0 counts as no dated price, no
 * conversion or no breaks.
 */
#include "pos/invoicing/prepare_invoices/item_pricing.h"

#include "lib/data/field_values.h"
#include "lib/data/record_manager.h"
#include "pos/invoicing/inventory_files.h"
#include "pos/invoicing/invoice_chains.h"

namespace pos {

namespace {

// A field of the slot's data record; a field the dictionary lacks reads as 0.
template <typename T>
T field_of(int16_t slot, int16_t field) {
  T value{};
  (void)get_field_value(kDataRecord, field, &value, slot);
  return value;
}

}  // namespace

std::vector<PriceBreak> read_price_breaks(int16_t sub_records, int32_t first) {
  std::vector<PriceBreak> breaks;
  if (sub_records < 0) return breaks;
  ChainWalk walk = begin_chain_walk(first, sub_record_field::kNext, sub_records);
  while (read_chain_step(&walk)) {
    // The values are copied out before the walk moves on, because the next step reads into the
    // same buffer.
    PriceBreak b;
    b.level = field_of<uint8_t>(sub_records, sub_record_field::kLevel);
    b.price = field_of<double>(sub_records, sub_record_field::kCost);
    b.minimum_quantity = field_of<double>(sub_records, sub_record_field::kQuantity);
    breaks.push_back(b);
    advance_chain_walk(&walk);
  }
  return breaks;
}

int32_t find_item_dated_price(int16_t dated_prices, int32_t first, int32_t day) {
  if (dated_prices < 0) return 0;
  ChainWalk walk = begin_chain_walk(first, dated_price_field::kNext, dated_prices);
  while (read_chain_step(&walk)) {
    DatedPriceWindow window;
    window.from = field_of<int32_t>(dated_prices, dated_price_field::kFrom);
    window.to = field_of<int32_t>(dated_prices, dated_price_field::kTo);
    // Returning before the walk advances keeps this record in the buffer, where price_item reads
    // its level code.
    if (is_dated_price_current(window, day)) return walk.record;
    advance_chain_walk(&walk);
  }
  (void)clear_record_fields(kDataRecord, dated_prices);
  return 0;
}

SellingUnit read_selling_unit(int16_t units, int32_t unit) {
  SellingUnit result;
  if (units < 0 || unit <= 0) return result;
  int32_t record = unit;
  // A failed read gives the same factor 0 as no unit, so amounts stay unconverted.
  if (access_record(kDataRecord, &record, units, kReadWaiting) != kOk) return result;
  result.factor = field_of<double>(units, unit_field::kFactor);
  result.mode = field_of<uint8_t>(units, unit_field::kMode);
  return result;
}

ItemPrice price_item(const ItemPriceFiles& files, int price_level, double quantity, int32_t day,
                     int16_t places) {
  ItemPrice price;
  price.dated_price =
      find_item_dated_price(files.dated_prices, field_of<int32_t>(files.items, item_field::kFirstDatedPrice), day);
  // Without a dated price, or with a level outside 1 to kDatedPriceLevels, the level code stays 0.
  if (price.dated_price != 0 && price_level >= 1 && price_level <= kDatedPriceLevels) {
    price.level_code = field_of<uint8_t>(files.dated_prices, dated_price_field::level(price_level));
  }
  price.unit = read_selling_unit(files.units, field_of<int32_t>(files.items, item_field::kUnit));
  price.list_price = convert_unit(field_of<double>(files.items, item_field::kPrice), price.unit,
                                  kToSellingUnit, places);
  const std::vector<PriceBreak> breaks =
      read_price_breaks(files.sub_records, field_of<int32_t>(files.items, item_field::kFirstPriceBreak));
  // The breaks' minimum quantities are in the stock unit.
  const double stock_quantity = convert_unit(quantity, price.unit, kToStockUnit, -1);
  // The quantity compared with the minimums is not rounded: with factor 12 and mode 0, 6 selling
  // units count as 0.5 stock units.
  price.unit_price = price_by_level(price.list_price, breaks, price.level_code, stock_quantity);
  return price;
}

}  // namespace pos

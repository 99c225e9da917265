// Prepare Invoices (QVPS04): an item's price for a line, read from the
// inventory files: the dated price that applies on the working date (its
// price-level codes, department, commission and tax code), the item's
// price-break chain and its selling unit. The rules themselves are the
// plain functions of item_prices.h.
#pragma once

#include <cstdint>
#include <vector>

#include "pos/invoicing/prepare_invoices/item_prices.h"

namespace pos {

// The slots of the inventory files the prices come from (-1 = not open).
struct ItemPriceFiles {
  int16_t items = -1;        // QVIN 01: the item in its buffer
  int16_t sub_records = -1;  // QVIN 06
  int16_t dated_prices = -1; // QVIN 11
  int16_t units = -1;        // QVIN 13
};

// The price breaks of the chain from `first` (item 24), in chain order.
std::vector<PriceBreak> read_price_breaks(int16_t sub_records, int32_t first);

// The first dated price of the chain from `first` (item 9) that applies on
// the day, left in the dated-price buffer; its record number, or 0 with the
// buffer cleared when none applies.
int32_t find_item_dated_price(int16_t dated_prices, int32_t first, int32_t day);

// The unit of record `unit` (item 14; 0 or not open: no conversion).
SellingUnit read_selling_unit(int16_t units, int32_t unit);

// What the line takes from the item in the items buffer at a price level
// of the header (17, 0 = none) on the day.
struct ItemPrice {
  int32_t dated_price = 0;  // the record of the dated price that applies, 0 = none
  int level_code = 0;       // the dated price's code of the header's level, 0 = none
  double list_price = 0.0;  // item 120 in the selling unit (line 123)
  double unit_price = 0.0;  // price_by_level for the quantity (line 53)
  SellingUnit unit;
};

// The item's price for quantity (in the selling unit); prices keep the
// unit-price places (places >= 0).
ItemPrice price_item(const ItemPriceFiles& files, int price_level, double quantity, int32_t day,
                     int16_t places);

}  // namespace pos

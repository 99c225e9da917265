// What an item line does to the inventory when it is put into a sale (+1)
// or taken out of it (-1): the item's sales figures and on-hand quantity,
// its serial number and the stock of the station's location. Every record
// is changed under its record lock; taking out and putting back leave every
// record as it was (a serial's buyer and sale date are cleared on the way
// out).
#pragma once

#include <cstdint>

#include "pos/invoicing/line_amounts.h"
#include "pos/invoicing/sale_files.h"

// The item line in the lines buffer, its amounts as post_line_effects
// computed them with the sign. 0 or the failing status.
[[nodiscard]] int16_t post_stock_effects(const SaleFiles& files, int sign, const LineAmounts& amounts, int32_t line);

namespace location_owner {
constexpr int kItem = 1;    // an item's location records (sub-record kind 4)
constexpr int kSerial = 8;  // a serial number's (kind 5)
}  // namespace location_owner

// Adds quantity (negative for stock that leaves) to the owner's record for the location, keeping the owner's
// chain in ascending order of location: an existing record grows, else a
// new one goes before the first higher location (or at the end). Nothing
// for location 0 (the station keeps none) or a quantity of 0. The owner
// (item or serial, in its slot's buffer) is written when its chain ends
// change.
[[nodiscard]] int16_t add_location_quantity(const SaleFiles& files, int owner_kind, int32_t owner,
                                            int16_t location, double quantity);

// Adds a lost sale: the item key a clerk typed that was not on file.
[[nodiscard]] int16_t add_lost_sale(int16_t lost_sales, const char* key);

// What an item line does when its invoice is completed: its cost taken
// from the item's cost layers, first in first out (a return puts its
// quantity back into a layer of its cost), and its movement written to the
// inventory history.
#pragma once

#include <cstdint>
#include <string>

#include "pos/invoicing/sale_files.h"

// The line in the lines buffer (record `line`), its quantity q in stock
// units: q of 0 or more is costed from the layers, oldest first, the rest at
// the item's current cost; a return (q below 0) at the line's cost (the
// item's when 0) goes back into the last layer (costing switch 1) or the
// first (any other switch) when that layer has the cost, else into a new
// layer at that end. The item's cost of sales (101/102) takes the total;
// the line's unit cost (63) becomes total / q. The item is changed under
// its lock. *total the line's total cost.
[[nodiscard]] int16_t cost_from_layers(const SaleFiles& files, int32_t line, double* total);

// The history record of the line (kind 2, a sale): the item, its number, the
// quantity (minus q), the total cost, the reference, the serial, the unit
// price and the location (1 when locations are kept and the line has none).
[[nodiscard]] int16_t add_line_history_record(const SaleFiles& files, double total_cost, const char* reference);

// The unit of measure of the item in the items buffer, with "(s)": "EACH(s)";
// "" without a unit.
std::string item_unit_text(const SaleFiles& files);

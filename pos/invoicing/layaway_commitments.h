// What an item line of a layaway does in the layaway mode: instead of
// moving stock it commits the item's quantity to the ticket, in the item's
// chain of layaway commitments (QVIN 10). The commitment file is opened
// exclusively for each line, so two stations never change commitments at
// the same moment; a station that finds another there waits for it (with
// the file's message shown once) rather than leaving the sale.
#pragma once

#include <cstdint>

#include "pos/invoicing/line_amounts.h"
#include "pos/invoicing/sale_files.h"

// The item line in the lines buffer, with its amounts as computed for the
// sign: matching commitments (state 'P', the line's location, the ticket,
// the customer, the serial; a blank serial matches any) grow or shrink, and
// are deleted when taken down to nothing; a quantity left over makes a new
// commitment at the head of the item's chain. The item's committed quantity
// (142) follows, never below 0. 0 or the failing status.
[[nodiscard]] int16_t post_layaway_commitments(const SaleFiles& files, const LineAmounts& amounts);

// The running totals of the cash drawers (QVPS 06): record n is drawer n,
// which is clerk n. A drawer never started is free; the first sale of its
// clerk makes it in use at its number, with the file's header counting it.
#pragma once

#include <cstdint>

// The drawer field that receives a tender line's amount, by its tender code
// (tender field 64): cash and change given 75, check 76, cards 77-81,
// miscellaneous 118, paid out 82; 0 for on deposit (not counted) and any
// other code.
int16_t drawer_field_for_tender(int32_t tender_code);

// The amount as the drawer field takes it: a paid out is added negated.
double drawer_amount_for_tender(int32_t tender_code, double amount);

// Adds a tender's amount to the clerk's drawer under its record lock (lock,
// read, clear when free, add rounded to `places`, write, unlock). Drawer 0:
// the sale has no drawer; nothing is posted. 0 or the failing status.
[[nodiscard]] int16_t add_to_drawer(int16_t slot, int32_t drawer, int32_t tender_code, double amount,
                                    int16_t places);

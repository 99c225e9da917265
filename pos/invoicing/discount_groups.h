// Discount groups and the invoice discount: one discount spread over several
// lines. A group is its members (style 1-4) and, after them in the item
// chain, its group line (style 5-8), whose record the header keeps in
// 125 + group; only the group line counts in the header's totals. The
// members' extensions always add up to the group line's.
#pragma once

#include <cstdint>

#include "pos/invoicing/sale_files.h"

namespace group_mode {
constexpr int kSpread = 0;    // the group line's percentage to every member
constexpr int kTotal = 1;     // the sums of a new group, its members at 0 %
constexpr int kDissolve = 2;  // members taken out and deleted, the group freed
}  // namespace group_mode

// The sums of a group's members: extensions, gross amounts and quantity x
// unit price (each product rounded to the unit-price places).
struct GroupTotals {
  double extensions = 0;  // SE
  double gross = 0;       // SG
  double units = 0;       // SU
};

// Mode over the group of the line in the lines buffer (its field 60), or
// over groups 1-9 when that is 0. Mode kTotal gives the sums of the last
// group walked through *totals, for the new group line; the others write
// the group line themselves.
[[nodiscard]] int16_t apply_group_discount(const SaleFiles& files, int mode, GroupTotals* totals = nullptr);

// One invoice discount of `percent`: in the invoice-level mode ('I') the
// taxable base, the header-level tax and the header's discount change and
// the lines stay as they are; otherwise every line's percentage is raised so
// that its extension falls by the percentage (and groups are spread again).
// A second discount applies to the amounts as they then stand.
[[nodiscard]] int16_t apply_invoice_discount(const SaleFiles& files, double percent, char discount_mode);

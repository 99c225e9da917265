// The money rules of an invoice: the amounts of one line, the header's
// totals and the credit-limit test of the totals.
//
// Counted lines (outside any group, or a group line) add to the header's
// totals; the members of a group carry only their own tax code and their
// stock effects.
#pragma once

#include <cstdint>

#include "pos/invoicing/sale_files.h"

// The values of the line being worked on.
struct LineAmounts {
  double quantity = 0;   // Q
  double price = 0;      // P
  double gross = 0;      // G
  double discount = 0;   // A
  double extension = 0;  // E = G - A
};

// Q, P, G, A and E of the line in the buffer; E is stored in line 124. Sign
// -1 (taking the line out) negates Q (rounded to the quantity places) and a
// group line's G, so that taking out and putting in are exact opposites.
[[nodiscard]] int16_t compute_line_amounts(const SaleFiles& files, int sign, LineAmounts* amounts);

// True for a line outside any group or a group line (style 0 or 5-8).
bool is_counted_line(const SaleFiles& files);
bool is_group_line(const SaleFiles& files);

// Header 31 := 28 + 29 - 30 + 137 + 191.
[[nodiscard]] int16_t compute_invoice_total(const SaleFiles& files);

// False when the sale would take the customer in the customers buffer past
// its credit limit (27, 0 = none): the net sale 28 - 30 plus the balance 47
// above the limit, in cents. Without a customer file: true.
bool passes_credit_limit(const SaleFiles& files);

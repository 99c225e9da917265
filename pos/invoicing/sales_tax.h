// Sales tax of an invoice: up to four tax codes in the header and one code
// of each line's own, each a SalesTaxCode record of the receivables
// company's tax file (record number = code 1-255). A code taxes a base in
// portions (a cap per portion, a limit rule), may chain to a further code
// for the rest of the base, and rounds with its own letter.
#pragma once

#include <cstdint>

#include "pos/invoicing/sale_files.h"

namespace tax_mode {
constexpr int kWholeInvoice = 0;  // every header code as method 0 on the taxable base
constexpr int kLineToHeader = 1;  // one line's amount to the header codes
constexpr int kLineOwnCode = 2;   // the line's own code
}  // namespace tax_mode

// The header and the line are in the buffers of the invoice and line slots.
// The tax of `mode`, with `amount` the line's extension (negative while the
// line is taken off). Updates the header's 136 (mode 1), 187-190, 137 and
// 29 (modes 0 and 1), or 191 and the line's 192 (mode 2). 0 or a read status.
[[nodiscard]] int16_t compute_sales_tax(const SaleFiles& files, int mode, double amount);

// With the invoice-level discount mode ('I', PosControl 142) every header
// code must be of method 0: 470 for the first that is not (the caller shows
// message 470 as an error and edits the tax form again), else 0. Taxing such
// a code on the lines as well as on the discounted base would tax twice.
[[nodiscard]] int16_t check_header_tax_methods(const SaleFiles& files, char discount_mode);

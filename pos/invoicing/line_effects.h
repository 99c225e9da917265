// What a line does to other records when it is put into the sale (+1) or
// taken out of it (-1): the invoice header's totals and tax, and a preset's
// sales figures. A change to a line is made as: take it out, edit it, put
// it back, so every effect is reversed exactly.
#pragma once

#include <cstdint>

#include "pos/invoicing/line_amounts.h"
#include "pos/invoicing/sale_files.h"

// The line of record `line` is in the lines buffer; the header in the
// invoices buffer. Writes the line, the header (a counted line) and the
// preset (a preset line of a sale that is not an estimate). The amounts of
// the line as computed are given back through *amounts when it is not null.
[[nodiscard]] int16_t post_line_effects(const SaleFiles& files, int sign, int32_t line, LineAmounts* amounts = nullptr);

// The kinds of a stored line.
enum class LineKind { kMemo, kItem, kPreset };
LineKind line_kind_of(const SaleFiles& files);

// The seam between the sale driver and line entry. The step table's line
// step calls enter_sale_lines; a void takes each line back through
// remove_sale_line. Line entry (commands, the line window, line kinds,
// item and preset look-ups, item inquiry, the invoice discount) lives in
// its own files of this folder and fills these in.
#pragma once

#include <cstdint>

#include "pos/invoicing/sale_files.h"

namespace pos {

// The line step of the sale types with lines (0-3). It adds the header
// with its ticket before the first line (add_invoice_header(true)) and
// returns a step result: 0 on to the next step, 1 the sale is over
// (suspended or order tickets printed), 45 back, -99 the line window is
// redrawn and the sale left.
[[nodiscard]] int16_t enter_sale_lines();

// The invoice discount step (form 18). A step result.
[[nodiscard]] int16_t enter_invoice_discount();

// Takes line n (in the line buffer's file) out of the invoice's totals,
// stock and commitments before it is deleted.
void remove_sale_line(int32_t line);

// The sale's files as the money rules and the line effects reach them, with
// the inventory company's files once line entry has opened them.
SaleFiles sale_files();

// The "View" entry of the sale menu: item inquiry.
void view_items();

}  // namespace pos

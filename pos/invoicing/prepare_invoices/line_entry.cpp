// Until line entry is built, a sale with lines has its header and ticket
// and goes on to the tenders without lines: only documents without lines
// (payments on account, deposits, paid-outs) are rung up for real.
#include "pos/invoicing/prepare_invoices/line_entry.h"

#include "pos/invoicing/prepare_invoices/sale_steps.h"
#include "pos/invoicing/prepare_invoices/tickets.h"

namespace pos {

int16_t enter_sale_lines() { return add_invoice_header(true) == 0 ? kSaleStepNext : kSaleStepBack; }

int16_t enter_invoice_discount() { return kSaleStepNext; }

void remove_sale_line(int32_t) {}

void view_items() {}

}  // namespace pos

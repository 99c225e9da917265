// Until line entry is built, a sale with lines has its header and ticket
// and one question (form 69): S suspends the ticket, RTN goes on to the
// tenders. Documents without lines (payments on account, deposits,
// paid-outs) are rung up for real.
#include "pos/invoicing/prepare_invoices/line_entry.h"

#include <cstring>

#include "lib/forms/form_drawing.h"
#include "lib/forms/variables.h"
#include "lib/text/file_status.h"
#include "pos/invoicing/prepare_invoices/invoicing_run.h"
#include "pos/invoicing/prepare_invoices/sale_steps.h"
#include "pos/invoicing/prepare_invoices/tickets.h"

namespace pos {
namespace {

constexpr int16_t kLineQuestion = 69;
char answer[2] = {};

}  // namespace

int16_t enter_sale_lines() {
  if (add_invoice_header(true) != kOk) return kSaleStepBack;
  (void)bind_variable_storage('S', kLineQuestion, 1, answer);
  answer[0] = 0;
  (void)draw_screen_form(kLineQuestion);
  int16_t status = edit_sale_form(-kLineQuestion);
  clear_sale_row(18);
  if (status != kOk) return kSaleStepBack;
  if (answer[0] == 'S' || answer[0] == 's') {
    suspend_sale();
    return kSaleStepOver;
  }
  return kSaleStepNext;
}

int16_t enter_invoice_discount() { return kSaleStepNext; }

void remove_sale_line(int32_t) {}

void view_items() {}

}  // namespace pos

/*
 * Holds the order of steps for each sale type as a table and walks one row of it. The driver runs
 * the step in the current slot through the caller's handler and lets the result move it forward,
 * back or out of the sale. It keeps no state besides the slot number, so each call stands alone.
 */
#include "pos/invoicing/prepare_invoices/sale_steps.h"

namespace {

using S = SaleStep;

// One row per sale type: 0 cash, 1 cash estimate, 2 charge (and layaway),
// 3 charge estimate, 4 payment on account, 5 deposit, 6 paid out.
constexpr SaleStep kSaleStepTable[kSaleTypes][kSaleSlots] = {
    {S::kCustomer, S::kForm5, S::kForm6, S::kForm7, S::kClerk, S::kForm9, S::kLines, S::kInvoiceDiscount,
     S::kTenders, S::kCompletion, S::kNone, S::kNone},
    {S::kCustomer, S::kForm5, S::kForm6, S::kForm7, S::kClerk, S::kForm9, S::kLines, S::kInvoiceDiscount,
     S::kCompletion, S::kNone, S::kNone, S::kNone},
    {S::kCustomer, S::kForm5, S::kForm6, S::kForm7, S::kClerk, S::kForm9, S::kForm10, S::kLines,
     S::kInvoiceDiscount, S::kTenders, S::kCompletion, S::kNone},
    {S::kCustomer, S::kForm5, S::kForm6, S::kForm7, S::kClerk, S::kForm9, S::kForm10, S::kLines,
     S::kInvoiceDiscount, S::kCompletion, S::kNone, S::kNone},
    {S::kCustomer, S::kForm5, S::kClerk, S::kForm9, S::kTenders, S::kCompletion, S::kNone, S::kNone, S::kNone,
     S::kNone, S::kNone, S::kNone},
    {S::kCustomer, S::kForm5, S::kClerk, S::kForm9, S::kTenders, S::kCompletion, S::kNone, S::kNone, S::kNone,
     S::kNone, S::kNone, S::kNone},
    {S::kForm5, S::kClerk, S::kTenders, S::kCompletion, S::kNone, S::kNone, S::kNone, S::kNone, S::kNone,
     S::kNone, S::kNone, S::kNone},
};

bool has_lines(int sale_type) { return sale_type >= 0 && sale_type <= 3; }

// The slot of the clerk in the rows with lines: backing out of it goes to
// form 5 (slot 1) rather than to form 7, as a cash sale starts there.
constexpr int kClerkSlotWithLines = 4;
constexpr int kForm5Slot = 1;

}  // namespace

// An unknown sale type yields an empty step for every slot, so the driver runs nothing and ends
// with kPastLast.
SaleStep sale_step_at(int sale_type, int slot) {
  if (sale_type < 0 || sale_type >= kSaleTypes || slot < 0 || slot >= kSaleSlots) return S::kNone;
  return kSaleStepTable[sale_type][slot];
}

int first_sale_slot(int sale_type, bool resume) {
  // Line entry sits in slot 6 of rows 0 and 1, but in slot 7 of rows 2 and 3, which have form 10
  // before it.
  if (resume) return sale_type <= 1 ? 6 : 7;
  return sale_type <= 1 ? kClerkSlotWithLines : 0;
}

SaleEnd drive_sale_steps(int sale_type, int first_slot, const SaleStepHandlers& handlers) {
  int n = first_slot;
  for (;;) {
    if (n >= kSaleSlots) return SaleEnd::kPastLast;
    // Must be tested before the lookup: slot -1 would read as an empty step and be stepped forward
    // to slot 0, running the first step again instead of backing out.
    if (n < 0) return SaleEnd::kBackedOut;
    SaleStep step = sale_step_at(sale_type, n);
    if (step == S::kNone) {
      ++n;
      continue;
    }
    int16_t result = handlers.run(handlers.context, step);
    if (result == kSaleStepRedraw) return SaleEnd::kRedraw;
    if (result == kSaleStepOver) return SaleEnd::kOver;
    if (result != kSaleStepBack) {
      ++n;
      continue;
    }
    bool redraw = has_lines(sale_type) ? step == S::kLines : step == S::kTenders;
    if (redraw && handlers.redraw_header) handlers.redraw_header(handlers.context);
    if (has_lines(sale_type) && n == kClerkSlotWithLines) {
      if (handlers.reset_form_cursor) handlers.reset_form_cursor(handlers.context);
      n = kForm5Slot;
    } else {
      // Empty slots stand only at the end of a row. One between two steps would send a back
      // straight forward again.
      --n;
    }
  }
}

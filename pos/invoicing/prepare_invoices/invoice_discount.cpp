// The invoice discount step (form 18): the sale's totals before the
// tenders and a percentage off the whole invoice, taken again as often as
// the clerk types one (each applies to the amounts as they then stand). In
// the invoice-level mode (PosControl 142 'I') the header's discount, taxable
// base and tax change; otherwise every line's percentage is raised. A
// percentage of 0 goes on to the tenders.
#include "lib/forms/form_drawing.h"
#include "lib/forms/variables.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/record_manager.h"
#include "lib/text/file_status.h"
#include "pos/invoicing/discount_groups.h"
#include "pos/invoicing/line_amounts.h"
#include "pos/invoicing/pos_files.h"
#include "pos/invoicing/prepare_invoices/invoicing_run.h"
#include "pos/invoicing/prepare_invoices/line_entries.h"
#include "pos/invoicing/prepare_invoices/line_entry.h"
#include "pos/invoicing/prepare_invoices/sale_steps.h"

namespace pos {
namespace {

namespace hf = invoice_header_field;

constexpr int16_t kDiscountForm = 18;
constexpr int16_t kCreditLimitWarning = 132;

struct DiscountVariables {
  double percent = 0;
  double tax = 0;
} vars;

// The totals shown before the discount, with the credit-limit warning for a
// customer on file (the sale goes on).
void show_sale_totals(const SaleFiles& files) {
  (void)compute_invoice_total(files);
  if (g_invoicing.sale.customer != 0 && !passes_credit_limit(files)) {
    show_status_message(kCreditLimitWarning, "");
  }
  vars.percent = 0;
  vars.tax = header_amount(hf::kLineTax) + header_amount(hf::kHeaderTax) + header_amount(hf::kOwnCodeTax);
  (void)show_form_values(kDiscountForm, 0);
}

// Rows 18 and 19 cleared for the tender screen (or the lines again).
int16_t leave_invoice_discount(int16_t result) {
  clear_sale_row(18);
  clear_sale_row(19);
  return result;
}

}  // namespace

int16_t enter_invoice_discount() {
  (void)bind_variable_storage('S', kDiscountForm, 1, vars.percent);
  (void)bind_variable_storage('S', kDiscountForm, 2, vars.tax);
  (void)draw_screen_form(kDiscountForm);
  char mode[2] = {};
  (void)get_field_value(kControlRecord, pos_control_field::kDiscountMode, mode, g_invoicing.files.invoices);
  const SaleFiles files = sale_files();
  for (;;) {
    show_sale_totals(files);
    if (edit_sale_form(kDiscountForm) != kOk) return leave_invoice_discount(kSaleStepBack);
    if (vars.percent == 0) return leave_invoice_discount(kSaleStepNext);
    // Above 100 % every extension would turn negative.
    if (!is_invoice_discount_percent_valid(vars.percent)) {
      show_invalid_entry();
      continue;
    }
    const int16_t status = apply_invoice_discount(files, vars.percent, mode[0]);
    if (status != kOk) show_status_message(status, data_file_name(g_invoicing.files.invoices));
  }
}

}  // namespace pos

/*
 * Holds the state that the steps of a run share and wraps the field and form calls they use. The
 * header and line helpers pass their file's slot from g_invoicing.files to the two record helpers,
 * so they act on whatever record is in that buffer, and that file must be open. The record helpers
 * drop the status, so a caller cannot learn from them that a field failed.
 */
#include "pos/invoicing/prepare_invoices/invoicing_run.h"

#include "lib/console/screen.h"
#include "lib/data/field_values.h"
#include "lib/data/record_manager.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/form_editor.h"
#include "lib/text/message.h"

namespace pos {

InvoicingRun g_invoicing;
RecordLock g_header_lock;

// The fields named are the program's own dictionary fields: a missing one is
// a fault of the installation, shown where it arises (origin 51 / 70).
void get_record_field(int16_t slot, int16_t field, void* value) {
  (void)get_field_value(kDataRecord, field, value, slot);
}
void put_record_field(int16_t slot, int16_t field, const void* value) {
  (void)put_field_value(kDataRecord, field, value, slot);
}
void get_header_field(int16_t field, void* value) { get_record_field(g_invoicing.files.invoices, field, value); }
void put_header_field(int16_t field, const void* value) { put_record_field(g_invoicing.files.invoices, field, value); }
void get_line_field(int16_t field, void* value) { get_record_field(g_invoicing.files.lines, field, value); }
void put_line_field(int16_t field, const void* value) { put_record_field(g_invoicing.files.lines, field, value); }

double header_amount(int16_t field) {
  // Starts at 0, so the amount is defined even if the field call stores nothing.
  double value = 0;
  get_header_field(field, &value);
  return value;
}

int16_t edit_sale_form(int16_t n) {
  int16_t form = n < 0 ? static_cast<int16_t>(-n) : n;
  if (n < 0) (void)show_form_values(form, 0);
  int16_t position = 0;
  return edit_form(form, 0, &position);
}

void show_form_with_heading(int16_t n) {
  show_screen_heading(0);
  (void)draw_screen_form(kSaleScreenForm);
  (void)draw_screen_form(n);
}

void show_sale_header() {
  show_form_with_heading(kHeaderScreenForm);
  // The values go onto the forms drawn just above, so the drawing has to come first.
  const int16_t shown[] = {2, 5, 6, 7, 8, 9, 12};
  for (int16_t form : shown) (void)show_form_values(form, 0);
  int t = g_invoicing.sale.type;
  if (t == 2 || t == 3) (void)show_form_values(10, 0);
  // Form 11 is left out when the sale has neither a customer on file nor a new one.
  if (g_invoicing.sale.customer != 0 || g_invoicing.sale.new_customer) (void)show_form_values(11, 0);
}

void clear_sale_row(int16_t row) { clear_screen_line(row); }

void show_invalid_entry() { show_message(0, kInvalidEntry, ""); }

void show_status_message(int16_t n, const char* text) { show_message(0, n, text); }

}  // namespace pos

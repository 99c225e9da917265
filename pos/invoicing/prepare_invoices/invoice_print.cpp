/*
 * Chooses how a sale's document is printed on this station and prints it. Both jobs start from
 * print_class_of_sale, which names the first of three consecutive terminal-record fields;
 * choose_print_class edits them and print_invoice reads them. To print, the layout is loaded, the
 * device selected, and vars filled and bound to the layout's sections; then come the drawer bytes,
 * heading, item lines, tenders and foot. The layout takes its values from vars and the record
 * buffers, so these must be set before the section that shows them.
 */
#include "pos/invoicing/prepare_invoices/invoice_print.h"

#include <cstring>
#include <string>

#include "lib/console/screen.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/layout_control.h"
#include "lib/forms/variables.h"
#include "lib/print/print_layout.h"
#include "lib/print/print_state.h"
#include "lib/print/printer.h"
#include "lib/print/report.h"
#include "lib/run/settings.h"
#include "lib/text/dates.h"
#include "lib/text/file_status.h"
#include "lib/text/format.h"
#include "lib/text/message.h"
#include "pos/admin/pos_control.h"
#include "pos/invoicing/invoice_chains.h"
#include "pos/invoicing/pole_display.h"
#include "pos/invoicing/pos_files.h"
#include "pos/invoicing/prepare_invoices/invoicing_run.h"
#include "pos/invoicing/prepare_invoices/prepare_invoices.h"
#include "pos/invoicing/receivables_files.h"

namespace pos {
namespace {

namespace hf = invoice_header_field;
namespace tf = tender_field;

constexpr int16_t kPrintingNotice = 53;
constexpr int16_t kPrintingNoticeRow = 21;
constexpr int16_t kNoPrintClass = 464;
constexpr int16_t kPrintClassForm = 60;
constexpr int16_t kDestinationForm = 64;
constexpr int16_t kPrinterForm = 65;
constexpr int16_t kLayoutForm = 66;
constexpr int16_t kPrintClassFirstRow = 19;
constexpr int16_t kPrintClassLastRow = 19;

// The sections of an invoice layout.
namespace section {
// These numbers match the first column of the table in bind_print_variables; print_section passes
// them on negated.
constexpr int16_t kHeading = 1;
constexpr int16_t kNextHeading = 2;
constexpr int16_t kLine = 3;
constexpr int16_t kTender = 7;
constexpr int16_t kFoot = 8;
}  // namespace section

// The print's variables (section, variable) as the layouts place them.
struct PrintVariables {
  // The texts are null-terminated and some fit exactly: "Discount" fills its 9 bytes, and the
  // longest tender names, 15 characters, fill tender_name. A longer label needs a larger array
  // here.
  int16_t page = 0;          // 1/1, 2/1
  char discount[9] = {};     // 1/2, 2/2, 8/1: "Discount" when the invoice has one
  char telephone[15] = {};   // 1/3: customer 25
  char contact[31] = {};     // 1/4: customer 66
  int16_t ticket = 0;        // 1/5, 2/3
  char time[9] = {};         // 1/6: " 9:05 AM"
  char tax_id[16] = {};      // 1/7: customer 302
  char tax_id_label[7] = {}; // 1/8, 8/13: "Tax ID" when there is one
  char serial_label[5] = {}; // 3/1, 6/1
  char tax_name[7] = {};     // 3/6, 10/6, 11/6
  double tax = 0;            // 10/7, 11/7
  char tender_name[16] = {}; // 7/1
  char tender_date[9] = {};  // 7/2
  double net = 0;            // 8/2: 28 - 30
  double change = 0;         // 8/3
  char heading[21] = {};     // 8/4: the company's first heading text
  double invoice_tax = 0;    // 8/10: 29 + 137 + 191
  double balance_due = 0;    // 8/11
  char firm_tax_id[12] = {}; // 8/12
  char tax_totals[11] = {};  // 11/1
};
// The layout's bindings refer to this storage, so a value changed between two sections shows up in
// the later one.
PrintVariables vars;

}  // namespace

// The layaway mode is tested before the type, so a layaway uses its own class whatever its type
// is.
int16_t print_class_of_sale() {
  const SaleInProgress& sale = g_invoicing.sale;
  if (sale.mode == 9) return print_class::kLayaways;
  switch (sale.type) {
    case sale_type::kCash: return print_class::kCashSales;
    case sale_type::kCashEstimate:
    case sale_type::kChargeEstimate: return print_class::kEstimates;
    case sale_type::kPaymentOnAccount:
    case sale_type::kDeposit: return print_class::kPayments;
    default: return print_class::kInvoices;
  }
}

namespace {

const char* tender_name_of(int32_t code) {
  if (code == tender_code::kCash || code == tender_code::kChangeGiven) return "Cash";
  if (code == tender_code::kCheck) return "Check Number";
  // Card codes run downwards: kFirstCard and the four values below it. A code that matches nothing
  // gets an empty name, and its tender is still printed.
  if (code <= tender_code::kFirstCard && code >= tender_code::kFirstCard - 4) return "Cr. Card Number";
  if (code == tender_code::kMiscellaneous) return "Miscellaneous";
  if (code == tender_code::kOnDeposit) return "Deposit Invoice";
  return "";
}

// Rounds to the nearest cent, halves away from zero: 0.125 gives 13 and -0.125 gives -13. The cast
// cuts toward zero, so a negative amount needs -0.5 instead of +0.5.
int64_t cents(double v) { return static_cast<int64_t>(v * 100.0 + (v < 0 ? -0.5 : 0.5)); }
double from_cents(int64_t c) { return static_cast<double>(c) / 100.0; }

// The date order is a global setting, switched only for this conversion. It ends at 0 whatever it
// was before.
std::string date_text(int32_t days) {
  g_system.active_date_order = g_system.configured_date_order;
  std::string text = days_to_date_text(days);
  g_system.active_date_order = 0;
  return text;
}

void fill_variables() {
  const InvoicingFiles& f = g_invoicing.files;
  // Starting from defaults keeps the last invoice's telephone, contact or tax number off this one
  // when the branches below leave them unset.
  vars = PrintVariables{};
  vars.page = 1;
  double discount = header_amount(hf::kDiscount);
  // Tested in whole cents, so a remainder such as 0.004 does not bring up the label.
  if (cents(discount) != 0) std::strcpy(vars.discount, "Discount");
  get_header_field(hf::kTicket, &vars.ticket);
  format_current_time_12_hour(vars.time);
  // Reads the customer buffer as it stands, so the sale's customer must still be in it. Without a
  // customer on file, which includes a new one, the telephone comes from the header and the other
  // two stay blank.
  if (g_invoicing.sale.customer != 0 && f.customers >= 0) {
    get_record_field(f.customers, customer_field::kTelephone, vars.telephone);
    get_record_field(f.customers, customer_field::kContact, vars.contact);
    get_record_field(f.customers, customer_field::kTaxId, vars.tax_id);
  } else {
    get_header_field(hf::kTelephone, vars.telephone);
  }
  // An empty field and one filled with spaces both count as blank, and the label is then left out.
  bool blank = true;
  for (const char* c = vars.tax_id; *c; ++c)
    if (*c != ' ') blank = false;
  if (!blank) std::strcpy(vars.tax_id_label, "Tax ID");
  // Subtracting in whole cents avoids binary fractions: 100.10 less 10.05 is 10010 - 1005 = 9005,
  // or 90.05.
  vars.net = from_cents(cents(header_amount(hf::kGross)) - cents(discount));
  // Each tax is rounded before the sum: three taxes of 1.004 give 3.00, not 3.01.
  vars.invoice_tax = from_cents(cents(header_amount(hf::kLineTax)) + cents(header_amount(hf::kHeaderTax)) +
                                cents(header_amount(hf::kOwnCodeTax)));
  int64_t change = cents(header_amount(hf::kPaid)) - cents(header_amount(hf::kTotal));
  // Only a fully paid cash sale keeps its change: 50.00 paid on 42.50 gives 7.50. With 40.00 paid,
  // change is -250 cents, so 2.50 is due and no change is shown. Other types show the difference
  // as balance due, negative when more was paid than the total.
  if (change < 0 || g_invoicing.sale.type != sale_type::kCash) {
    vars.balance_due = from_cents(-change);
    change = 0;
  }
  if (g_invoicing.sale.mode == 9) change = 0;
  vars.change = from_cents(change);
  std::strcpy(vars.tax_totals, "Tax Totals");
  format_string(vars.firm_tax_id, sizeof vars.firm_tax_id, "%s", g_invoicing.tax_id_label);
}

// Binds the variables the layouts place; a layout without one of them
// prints without it.
void bind_print_variables() {
  struct Binding {
    int16_t section, variable;
    VariableStorage storage;
  };
  const Binding bindings[] = {
      {1, 1, variable_storage(vars.page)},        {1, 2, variable_storage(vars.discount)},
      {1, 3, variable_storage(vars.telephone)},   {1, 4, variable_storage(vars.contact)},
      {1, 5, variable_storage(vars.ticket)},      {1, 6, variable_storage(vars.time)},
      {1, 7, variable_storage(vars.tax_id)},      {1, 8, variable_storage(vars.tax_id_label)},
      {2, 1, variable_storage(vars.page)},        {2, 2, variable_storage(vars.discount)},
      {2, 3, variable_storage(vars.ticket)},      {3, 1, variable_storage(vars.serial_label)},
      {3, 6, variable_storage(vars.tax_name)},    {6, 1, variable_storage(vars.serial_label)},
      {7, 1, variable_storage(vars.tender_name)}, {7, 2, variable_storage(vars.tender_date)},
      {8, 1, variable_storage(vars.discount)},    {8, 2, variable_storage(vars.net)},
      {8, 3, variable_storage(vars.change)},      {8, 4, variable_storage(vars.heading)},
      {8, 10, variable_storage(vars.invoice_tax)}, {8, 11, variable_storage(vars.balance_due)},
      {8, 12, variable_storage(vars.firm_tax_id)}, {8, 13, variable_storage(vars.tax_id_label)},
      {10, 6, variable_storage(vars.tax_name)},   {10, 7, variable_storage(vars.tax)},
      {11, 1, variable_storage(vars.tax_totals)}, {11, 6, variable_storage(vars.tax_name)},
      {11, 7, variable_storage(vars.tax)},
  };
  for (const Binding& b : bindings) {
    int16_t usable, printed, lines, repetitions;
    // Used only to ask whether the loaded layout has the section; the four measures are ignored.
    // The layout therefore has to be loaded before this runs.
    if (get_layout_metrics(b.section, &usable, &printed, &lines, &repetitions) != kOk)
      continue;
    (void)bind_variable_storage('R', b.section, b.variable, b.storage);
  }
}

// The drawer's ten control bytes (the kick that opens it), sent before the
// document when the clerk's drawer is in use and the document goes to a
// printer.
int16_t send_drawer_bytes(char destination) {
  // A missing clerk, drawer file or drawer record returns kOk, so the invoice prints without the
  // kick. Only a failure to send the bytes stops the print.
  const InvoicingFiles& f = g_invoicing.files;
  if (destination == 'S' || destination == 'F') return kOk;
  int16_t clerk = 0;
  get_header_field(hf::kClerk, &clerk);
  if (clerk <= 0 || f.drawers < 0 || check_file_record_free(clerk, f.drawers) != kRecordInUse) return kOk;
  int32_t n = clerk;
  if (access_record(kDataRecord, &n, f.drawers, kReadWaiting) != kOk) return kOk;
  // The extra byte keeps a zero after the field; the send uses the fixed count, not the text's
  // length.
  char bytes[kDrawerControlBytes + 1] = {};
  get_record_field(f.drawers, drawer_field::kControlBytes, bytes);
  return print_bytes(bytes, kDrawerControlBytes);
}

int16_t print_section(int16_t s) { return print_layout_section(static_cast<int16_t>(-s), 0, 0); }

// The header's item lines (line entry's lines) and its tenders.
int16_t print_body() {
  // Item lines and tenders are two chains in the same file, each starting from its own header
  // field. Every step brings its record into the line buffer, where the section and get_line_field
  // find it.
  const InvoicingFiles& f = g_invoicing.files;
  int32_t first = 0;
  get_header_field(hf::kFirstLine, &first);
  int16_t status = kOk;
  // The status is tested before the next record is read, so a failed section ends the walk at
  // once. It also carries over to the tender loop, which then does not start.
  for (ChainWalk walk = begin_chain_walk(first, line_field::kNext, f.lines); status == kOk && read_chain_step(&walk);
       advance_chain_walk(&walk))
    status = print_section(section::kLine);
  get_header_field(hf::kFirstTender, &first);
  for (ChainWalk walk = begin_chain_walk(first, tf::kNext, f.lines); status == kOk && read_chain_step(&walk);
       advance_chain_walk(&walk)) {
    int32_t code = 0, date = 0;
    get_line_field(tf::kCode, &code);
    get_line_field(tf::kDate, &date);
    // Name and date have to be in vars before the tender section is printed, or it would show
    // those of the tender before.
    format_string(vars.tender_name, sizeof vars.tender_name, "%s", tender_name_of(code));
    format_string(vars.tender_date, sizeof vars.tender_date, "%s", date_text(date).c_str());
    status = print_section(section::kTender);
  }
  return status;
}

}  // namespace

int16_t choose_print_class() {
  const InvoicingFiles& f = g_invoicing.files;
  // Once the files are open, every path runs down to the close at the end, so a return added in
  // between would leave them open.
  if (open_completion_files() != kOk) return kBackedOut;
  int16_t fields = print_class_of_sale();
  struct ClassVariables {
    char destination[2] = {};
    int16_t printer = 0;
    int16_t layout = 0;
  } v;
  int16_t status = read_terminal_record(f.terminals, g_system.station_number);
  if (status == kOk) {
    // The record keeps layout and printer as single bytes while the forms edit 16-bit numbers, so
    // both are converted here and again before saving, when only the low 8 bits are kept.
    uint8_t layout = 0, printer = 0;
    get_record_field(f.terminals, fields, &layout);
    get_record_field(f.terminals, static_cast<int16_t>(fields + 1), v.destination);
    get_record_field(f.terminals, static_cast<int16_t>(fields + 2), &printer);
    v.layout = layout;
    v.printer = printer;
    (void)bind_variable_storage('S', kDestinationForm, 1, v.destination);
    (void)bind_variable_storage('S', kPrinterForm, 1, v.printer);
    (void)bind_variable_storage('S', kLayoutForm, 1, v.layout);
    (void)draw_screen_form(kPrintClassForm);
    for (int16_t form : {kDestinationForm, kPrinterForm, kLayoutForm}) (void)show_form_values(form, 0);
    // Stays backed out unless the save below succeeds, which covers leaving from the first form.
    status = kBackedOut;
    int step = 0;  // 0 destination, 1 printer, 2 layout
    while (step >= 0 && step <= 2) {
      int16_t form = step == 0 ? kDestinationForm : step == 1 ? kPrinterForm : kLayoutForm;
      if (edit_sale_form(static_cast<int16_t>(-form)) != kOk) {
        // Going back from the layout skips the printer form for destination 'A', as the way
        // forward did. Going back from the destination gives -1 and ends the loop.
        step = step == 2 && v.destination[0] == 'A' ? 0 : step - 1;
        continue;
      }
      char d = v.destination[0];
      bool valid_destination = (d >= '0' && d <= '9') || d == 'A' || d == 'C' || d == 'P';
      if (step == 0 && !valid_destination) {
        show_invalid_entry();
        continue;
      }
      // Destination 'A' goes from step 0 to 2, the others through 1; step 3 means that all the
      // answers are in.
      step = step == 0 && d == 'A' ? 2 : step + 1;
    }
    if (step > 2) {
      uint8_t layout = static_cast<uint8_t>(v.layout), printer = static_cast<uint8_t>(v.printer);
      // The terminal buffer is changed only now, so backing out earlier leaves the stored print
      // class as it was.
      put_record_field(f.terminals, fields, &layout);
      put_record_field(f.terminals, static_cast<int16_t>(fields + 1), v.destination);
      put_record_field(f.terminals, static_cast<int16_t>(fields + 2), &printer);
      status = save_terminal_record(f.terminals, g_system.station_number);
      if (status != kOk) show_message(0, status, data_file_name(f.terminals));
    }
  }
  for (int16_t row = kPrintClassFirstRow; row <= kPrintClassLastRow; ++row) clear_sale_row(row);
  close_completion_files();
  return status == kOk ? kOk : kBackedOut;
}

// Unlike choose_print_class, this does not open the terminal file, so the caller must have it
// open. The header buffer must hold the invoice to print.
int16_t print_invoice() {
  const InvoicingFiles& f = g_invoicing.files;
  if (read_terminal_record(f.terminals, g_system.station_number) != kOk) return kNoPrintClass;
  int16_t fields = print_class_of_sale();
  uint8_t layout = 0, printer = 0;
  char destination[2] = {};
  get_record_field(f.terminals, fields, &layout);
  get_record_field(f.terminals, static_cast<int16_t>(fields + 1), destination);
  get_record_field(f.terminals, static_cast<int16_t>(fields + 2), &printer);
  if (layout == 0 || destination[0] == ' ' || destination[0] == 0) {
    show_message(0, kNoPrintClass, "");
    return kNoPrintClass;
  }
  // load_print_layout_file takes no argument, so the number has to be set before the call.
  g_print_state.layout_number = layout;
  int16_t status = load_print_layout_file();
  if (status != kOk) {
    show_message(0, kNoPrintClass, "");
    return kNoPrintClass;
  }
  // From here on the layouts are loaded, so each way out has to release them.
  if (select_print_device(destination[0], printer) != 0) {
    (void)release_print_layouts();
    return kNoPrintClass;
  }
  if (destination[0] != 'A') (void)draw_screen_form(kPrintingNotice);
  fill_variables();
  bind_print_variables();
  // Switched on just before the output and off after it; a return in between would leave it on.
  set_print_inside_update(true);
  status = start_print_output();
  // The first failure skips the remaining sections and is the status returned.
  if (status == kOk) status = send_drawer_bytes(destination[0]);
  if (status == kOk) status = print_section(section::kHeading);
  if (status == kOk) status = print_body();
  if (status == kOk) status = print_section(section::kFoot);
  // Ending the output and resetting the destination run even after a failure, and their own status
  // counts only when nothing failed earlier.
  int16_t ended = end_print_output();
  if (status == kOk) status = ended;
  int16_t reset = reset_print_destination();
  if (status == kOk) status = reset;
  set_print_inside_update(false);
  (void)release_print_layouts();
  if (destination[0] != 'A') clear_screen_line(kPrintingNoticeRow);
  return status;
}

}  // namespace pos

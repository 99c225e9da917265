/*
 * Runs the cash register: start-up opens the long-lived files and takes the control settings, then
 * a menu loop starts one sale after another. A menu choice resets the shared g_invoicing.sale with
 * a type and a mode; run_sale_steps then fills a new header and lets the step driver call back
 * into run_step until the sale ends. The type selects the row of steps, while mode 9 tells a
 * layaway from the charge sale whose steps it shares. The terminal and drawer files are open only
 * for short spells, and -1 in their handles marks them closed.
 */
#include "pos/invoicing/prepare_invoices/prepare_invoices.h"

#include <cstring>

#include "lib/console/menu.h"
#include "lib/console/screen.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/record_manager.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/variables.h"
#include "lib/program/program_start.h"
#include "lib/run/hooks.h"
#include "lib/run/program.h"
#include "lib/run/settings.h"
#include "lib/system/system_tables.h"
#include "lib/text/dates.h"
#include "lib/text/file_status.h"
#include "lib/text/message.h"
#include "pos/admin/pos_control.h"
#include "pos/invoicing/pole_display.h"
#include "pos/invoicing/pos_files.h"
#include "pos/invoicing/prepare_invoices/pole_events.h"
#include "pos/invoicing/prepare_invoices/completion.h"
#include "pos/invoicing/prepare_invoices/header_entry.h"
#include "pos/invoicing/prepare_invoices/invoicing_run.h"
#include "pos/invoicing/prepare_invoices/line_entry.h"
#include "pos/invoicing/prepare_invoices/sale_steps.h"
#include "pos/invoicing/prepare_invoices/tenders.h"
#include "pos/invoicing/prepare_invoices/tickets.h"
#include "pos/invoicing/prepare_invoices/ticket_recall.h"
#include "pos/invoicing/receivables_files.h"

namespace pos {
namespace {

namespace hf = invoice_header_field;

constexpr int16_t kSaleScreen = 1;
constexpr int16_t kEstimateQuestion = 50;
constexpr int16_t kLegend1 = 70;
constexpr int16_t kLegend2 = 71;
constexpr int16_t kLocationForm = 72;

constexpr int16_t kFirstSaleRow = 2;
constexpr int16_t kLastSaleRow = 21;

// Refers into g_invoicing itself, so assigning a fresh InvoicingRun in run_invoicing resets the
// handles but leaves this reference and the addresses in the lists below valid.
InvoicingFiles& files = g_invoicing.files;

// Each row ties a file number to the handle it is opened under; the zero row ends the list.
OpenFileRequest invoice_list[] = {
    {pos_file::kInvoices, 0, 0, &files.invoices},
    {pos_file::kInvoiceLines, 0, 0, &files.lines},
    {pos_file::kTicketIndex, 0, 0, &files.tickets},
    {pos_file::kPresets, 0, 0, &files.presets},
    {pos_file::kPresetIndex, 0, 0, &files.preset_index},
    {pos_file::kInvoiceNumberIndex, 0, 0, &files.invoice_numbers},
    {pos_file::kLineDeptClerkIndex, 0, 0, &files.line_dept_clerk},
    {pos_file::kLineDeptIndex, 0, 0, &files.line_dept},
    {0, 0, 0, nullptr},
};

OpenFileRequest drawer_list[] = {
    {pos_file::kDrawers, 0, 0, &files.drawers},
    {0, 0, 0, nullptr},
};

OpenFileRequest terminal_list[] = {
    {pos_file::kTerminals, 0, 0, &files.terminals},
    {0, 0, 0, nullptr},
};

OpenFileRequest receivables_list[] = {
    {receivables_file::kCustomers, 0, 0, &files.customers},
    {receivables_file::kCustomerNumberIndex, 0, 0, &files.customer_numbers},
    {receivables_file::kCustomerNameIndex, 0, 0, &files.customer_names},
    {receivables_file::kCustomerPhoneIndex, 0, 0, &files.customer_phones},
    {receivables_file::kCustomerZipIndex, 0, 0, &files.customer_zips},
    {receivables_file::kTaxCodes, 0, 0, &files.tax_codes},
    {receivables_file::kSalespeople, 0, 0, &files.salespeople},
    {receivables_file::kDepartments, 0, 0, &files.departments},
    {receivables_file::kLineCodes, 0, 0, &files.line_codes},
    {0, 0, 0, nullptr},
};

// The station's location, shown on form 72.
int16_t location_shown = 0;
char estimate_letter[2] = {};

// Blanks rows 2 to 21, then draws the sale form again, since the clearing also takes away whatever
// part of the form lay on those rows.
void clear_sale_rows() {
  for (int16_t row = kFirstSaleRow; row <= kLastSaleRow; ++row) clear_screen_line(row);
  (void)draw_screen_form(kSaleScreen);
}

// Reads this station's terminal record into the terminal file's buffer.
int16_t read_station_terminal() {
  // The file stays open on return because the caller still reads fields from its buffer; each
  // caller closes the list and sets the handle to -1 afterwards.
  if (open_data_files(kPosModule, g_program.company, terminal_list) != kOk) return kNotOpen;
  int16_t status = read_terminal_record(files.terminals, g_system.station_number);
  return status;
}

int16_t read_drawer_count() {
  if (open_data_files(kPosModule, g_program.company, drawer_list) != kOk) return kNotOpen;
  int32_t header[4] = {};
  int16_t status = read_file_header(header, files.drawers);
  // The count comes from the capacity entry of the file's header, not from reading the drawers one
  // by one; it keeps its old value when the header can't be read.
  if (status == kOk) g_invoicing.drawer_count = static_cast<int16_t>(header[kHeaderCapacity]);
  (void)close_data_files(drawer_list);
  // Without the -1, close_completion_files would take the drawer file for open and close it again.
  files.drawers = -1;
  return status;
}

int32_t working_date_days() {
  char working[9] = {};
  // Only eight characters are copied, so the zeroed ninth byte ends the text.
  std::memcpy(working, g_station_record + kStationWorkingDate, 8);
  return date_text_to_days(working);
}

// ---- The sale -------------------------------------------------------------

// The default invoice number text of each sale type.
const char* default_number_of(int type) {
  switch (type) {
    case sale_type::kPaymentOnAccount: return kPaymentInvoiceNumber;
    case sale_type::kDeposit: return kDepositInvoiceNumber;
    case sale_type::kPaidOut: return "        ";
    // Cash and charge sales and both estimates come here, as does a layaway, whose sale.type is
    // charge.
    default: return kAutoInvoiceNumber;
  }
}

// The header of a new sale from the station's settings.
void start_new_header() {
  // Clears the invoice and customer buffers first, so that nothing of the sale before carries
  // over, then fills in the date, type, terminal defaults and number.
  SaleInProgress& sale = g_invoicing.sale;
  (void)clear_record_fields(kDataRecord, files.invoices);
  (void)clear_record_fields(kDataRecord, files.customers);
  put_header_field(hf::kDate, &g_invoicing.working_date);
  // A layaway keeps sale.type at charge, which picks its row of steps, but is stored in the header
  // as a layaway: mode 9 with type kCharge writes kLayaway.
  uint8_t type = static_cast<uint8_t>(sale.mode == 9 ? sale_type::kLayaway : sale.type);
  put_header_field(hf::kSaleType, &type);
  if (sale.mode == 9) {
    // State 1 is a layaway still open; complete_layaway in the tender step changes it to 2.
    uint8_t open = 1;
    put_header_field(hf::kLayawayState, &open);
  }
  // When the terminal record can't be read, the tax codes, sales class and location stay cleared
  // and the sale still goes on.
  if (read_station_terminal() == kOk) {
    uint8_t value[64] = {};
    for (int16_t k = 0; k < kHeaderTaxCodes; ++k) {
      get_record_field(files.terminals, static_cast<int16_t>(terminal_field::kTaxCode1 + k), value);
      put_header_field(hf::tax_code(k), value);
    }
    get_record_field(files.terminals, terminal_field::kSalesClass, value);
    put_header_field(hf::kSalesClass, value);
    get_record_field(files.terminals, terminal_field::kLocation, value);
    put_header_field(hf::kLocation, value);
  }
  (void)close_data_files(terminal_list);
  files.terminals = -1;
  put_header_field(hf::kInvoiceNumber, default_number_of(sale.type));
  if (sale.type <= sale_type::kCashEstimate) put_header_field(hf::kName, "Cash Customer");
}

// Results go back to the driver unchanged: 45 backs up a step, 1 and -99 end the sale, and any
// other value moves on.
int16_t run_step(void*, SaleStep step) {
  switch (step) {
    case SaleStep::kCustomer: return enter_customer();
    case SaleStep::kForm5:
      // A typed number is never one another invoice holds.
      for (;;) {
        int16_t status = edit_header_form(5);
        // Only an accepted form is checked, so the clerk can back out while a taken number is
        // still on the screen; a taken number that is accepted brings the form up again.
        if (status != kOk || !is_invoice_number_taken()) return status;
        show_status_message(kAlreadyOnFile, data_file_name(files.invoices));
      }
    case SaleStep::kForm6: return edit_header_form(6);
    case SaleStep::kForm7: return edit_header_form(7);
    case SaleStep::kClerk: return enter_clerk();
    case SaleStep::kForm9: return edit_header_form(9);
    case SaleStep::kForm10: return edit_header_form(10);
    case SaleStep::kLines: return enter_sale_lines();
    case SaleStep::kInvoiceDiscount: return enter_invoice_discount();
    case SaleStep::kTenders: return take_tenders();
    case SaleStep::kCompletion: return complete_invoice();
    case SaleStep::kNone: return kSaleStepNext;
  }
  return kSaleStepNext;
}

void redraw_header(void*) { show_sale_header(); }
void reset_form_cursor(void*) { g_invoicing.sale.form_cursor = 0; }

// The estimate question: 'C' a cash estimate, any other a charge estimate.
// False when backed out.
bool choose_estimate_type() {
  // Blanked so that the letter of an earlier estimate does not count as the answer to this one.
  estimate_letter[0] = 0;
  (void)draw_screen_form(kEstimateQuestion);
  int16_t status = edit_sale_form(-kEstimateQuestion);
  (void)clear_form_fields(kEstimateQuestion, 0);
  if (status != kOk) return false;
  char c = estimate_letter[0];
  // Sets the type alone; the menu copies it to the mode afterwards. A 'c' gives the cash estimate,
  // while a blank or another letter gives the charge estimate.
  g_invoicing.sale.type = c == 'C' || c == 'c' ? sale_type::kCashEstimate : sale_type::kChargeEstimate;
  return true;
}

// Lets go of the header lock of the sale before and wipes its state. Type and mode have to be set
// after the reset, which would otherwise clear them.
void begin_sale(int type, int mode) {
  g_header_lock.release();
  g_invoicing.sale = SaleInProgress{};
  g_invoicing.sale.type = type;
  g_invoicing.sale.mode = mode;
}

void show_menu_screen() {
  clear_sale_rows();
  show_screen_heading(3);
  (void)draw_screen_form(kLegend1);
  (void)draw_screen_form(kLegend2);
  (void)draw_screen_form(kLocationForm);
  (void)show_form_values(kLocationForm, 0);
}

// The index is the menu entry number: "A/R" at 1 is case 1 in run_invoicing and "Layaway" at 9 is
// case 9, so the order here and the cases there must change together.
const char* const kSaleMenu[] = {nullptr, "A/R", "Cash", "Deposit", "Est.", "Hold",
                                 "Pd Out", "Roa", "View", "Layaway"};

}  // namespace

int16_t open_completion_files() {
  if (open_data_files(kPosModule, g_program.company, drawer_list) != kOk) return kNotOpen;
  if (open_data_files(kPosModule, g_program.company, terminal_list) != kOk) {
    // The drawer file is already open at this point; the close goes by the handles, so a failure
    // here does not leave it open.
    close_completion_files();
    return kNotOpen;
  }
  return kOk;
}

// Closes just what the handles show as open, so a second call does nothing.
void close_completion_files() {
  if (files.terminals >= 0) (void)close_data_files(terminal_list);
  if (files.drawers >= 0) (void)close_data_files(drawer_list);
  files.terminals = -1;
  files.drawers = -1;
}

void run_sale_steps(int resume) {
  SaleInProgress& sale = g_invoicing.sale;
  // A resumed ticket keeps the header it was recalled with; start_new_header would clear the
  // invoice and customer buffers.
  if (resume == 0) start_new_header();
  show_sale_header();
  // New sales of these types start at the clerk, past the customer step, so the default price
  // level is put in here.
  if (resume == 0 && sale.type <= sale_type::kCashEstimate)
    put_header_field(hf::kPriceLevel, &g_invoicing.default_price_level);
  // No context is needed, as the handlers work on g_invoicing. The driver gets the type by value,
  // so the row stays the same for the whole sale even if a step changes sale.mode.
  SaleStepHandlers handlers{nullptr, run_step, redraw_header, reset_form_cursor};
  (void)drive_sale_steps(sale.type, first_sale_slot(sale.type, resume != 0), handlers);
  // Whichever way the sale ended, its header is not left locked: an empty
  // one is dropped, any other written back and let go.
  if (!sale.completed) end_sale_header();
  g_header_lock.release();
}

int16_t run_invoicing() {
  // Has to come before the files are opened, because it resets their handles too.
  g_invoicing = InvoicingRun{};
  if (begin_pos_program({kPosModule, "03.04", 4, "Prepare Invoices", invoice_list}, files.invoices,
                        &g_invoicing.settings) != kOk)
    chain_to_program("P00");
  g_invoicing.working_date = working_date_days();
  // The control record shares the header's buffer: its settings are taken
  // once, before any sale.
  (void)get_field_value(kControlRecord, pos_control_field::kDefaultPriceLevel, &g_invoicing.default_price_level,
                        files.invoices);
  if (read_drawer_count() != kOk) chain_to_program("P00");
  g_invoicing.has_receivables = is_company_present(g_invoicing.settings.receivables_company);
  g_invoicing.has_inventory = is_company_present(g_invoicing.settings.inventory_company);
  // Without a receivables company the customer, tax code and salesperson files stay unopened and
  // the program goes on.
  if (g_invoicing.has_receivables &&
      open_data_files("QVAR", g_invoicing.settings.receivables_company, receivables_list) != kOk)
    chain_to_program("P00");
  (void)bind_variable_storage('S', kEstimateQuestion, 1, estimate_letter);
  (void)bind_variable_storage('S', kLocationForm, 1, location_shown);
  for (;;) {
    // Read again on every return to the menu, so a changed location or pole setting shows up
    // without a restart. If the read fails, the location shown before stays.
    if (read_station_terminal() == kOk) {
      get_record_field(files.terminals, terminal_field::kLocation, &location_shown);
      (void)load_pole_settings(files.terminals);  // a field missing reads as blank: no display
    }
    (void)close_data_files(terminal_list);
    files.terminals = -1;
    show_menu_screen();
    show_pole_idle();
    int16_t entry = select_menu_entry(kSaleMenu, 9, kProgramMenu);
    switch (entry) {
      case 1: begin_sale(sale_type::kCharge, sale_type::kCharge); break;
      case 2: begin_sale(sale_type::kCash, sale_type::kCash); break;
      case 3: begin_sale(sale_type::kDeposit, sale_type::kDeposit); break;
      case 4:
        // The charge estimate is provisional until the question is answered; backing out of it
        // returns to the menu with no header started.
        begin_sale(sale_type::kChargeEstimate, sale_type::kChargeEstimate);
        if (!choose_estimate_type()) continue;
        g_invoicing.sale.mode = g_invoicing.sale.type;
        break;
      case 5:
        // Clears the last sale before the recall. The loop then goes back to the menu, since
        // run_sale_steps(0) below would start a new header.
        begin_sale(0, 0);
        recall_ticket();
        continue;
      case 6: begin_sale(sale_type::kPaidOut, sale_type::kPaidOut); break;
      case 7: begin_sale(sale_type::kPaymentOnAccount, sale_type::kPaymentOnAccount); break;
      case 8:
        view_items();
        continue;
      case 9: begin_sale(sale_type::kCharge, 9); break;
      default: continue;
    }
    run_sale_steps(0);
  }
}

}  // namespace pos

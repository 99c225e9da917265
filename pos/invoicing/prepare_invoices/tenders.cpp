#include "pos/invoicing/prepare_invoices/tenders.h"

#include <cmath>
#include <cstring>

#include "lib/console/menu.h"
#include "lib/data/dictionary.h"
#include "lib/data/record_lock.h"
#include "lib/text/message.h"
#include "pos/invoicing/line_effects.h"
#include "pos/invoicing/prepare_invoices/line_entry.h"
#include "pos/invoicing/receivables_files.h"
#include "lib/data/field_values.h"
#include "lib/data/record_manager.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/variables.h"
#include "lib/run/program.h"
#include "lib/dialogues/authorization.h"
#include "lib/system/company.h"
#include "lib/text/file_status.h"
#include "lib/text/message_hold.h"
#include "pos/invoicing/invoice_chains.h"
#include "pos/invoicing/pos_files.h"
#include "pos/invoicing/pole_display.h"
#include "pos/invoicing/prepare_invoices/invoice_print.h"
#include "pos/invoicing/prepare_invoices/invoicing_run.h"
#include "pos/invoicing/prepare_invoices/pole_events.h"
#include "pos/invoicing/prepare_invoices/tickets.h"
#include "pos/invoicing/prepare_invoices/void_invoice.h"

namespace pos {
namespace {

namespace hf = invoice_header_field;
namespace tf = tender_field;

constexpr int16_t kHeaderForm = 7;
constexpr int16_t kKeyForm = 14;
constexpr int16_t kAmountForm = 15;
constexpr int16_t kDepositReferenceForm = 16;
constexpr int16_t kReferenceForm = 17;
constexpr int16_t kTotalsForm = 51;

constexpr int16_t kTenderFailed = -99;
constexpr int16_t kVoided = 1;

struct TenderVariables {
  char key[2] = {};
  double change = 0;
};
TenderVariables vars;

int64_t to_cents(double v) { return std::llround(v * 100.0); }
double from_cents(int64_t c) { return static_cast<double>(c) / 100.0; }

void clear_tender_rows() {
  (void)clear_form_fields(kAmountForm, 0);
  (void)clear_form_fields(kReferenceForm, 0);
}

void show_totals() {
  SaleInProgress& sale = g_invoicing.sale;
  vars.change = from_cents(change_cents(sale.type, to_cents(header_amount(hf::kTotal)),
                                        to_cents(header_amount(hf::kPaid))));
  (void)show_form_values(kTotalsForm, 0);
}

// The reference form of a code: 17 a check or card number, 16 the deposit
// invoice, 0 none.
int16_t reference_form_of(int32_t code) {
  if (code == tender_code::kCheck || (code <= tender_code::kFirstCard && code >= tender_code::kFirstCard - 4))
    return kReferenceForm;
  if (code == tender_code::kOnDeposit) return kDepositReferenceForm;
  return 0;
}

// The tender buffer made ready for a new tender of the sale.
void start_tender(int32_t code) {
  const InvoicingFiles& f = g_invoicing.files;
  (void)clear_record_fields(kDataRecord, f.lines);
  int16_t clerk = 0;
  get_header_field(hf::kClerk, &clerk);
  put_line_field(tf::kClerk, &clerk);
  int32_t header = g_invoicing.sale.header;
  put_line_field(tf::kHeader, &header);
  put_line_field(tf::kCode, &code);
  if (code == tender_code::kOnDeposit) put_line_field(tf::kReference, kDepositInvoiceNumber);
}

// Appends the tender in the line buffer to the header's tender chain and
// adds its amount to the paid (except a change tender). 0 or -99.
int16_t store_tender(int32_t code, double amount) {
  SaleInProgress& sale = g_invoicing.sale;
  const InvoicingFiles& f = g_invoicing.files;
  put_line_field(tf::kCode, &code);
  put_line_field(tf::kAmount, &amount);
  int16_t location = 0;
  get_header_field(hf::kLocation, &location);
  put_line_field(tf::kLocation, &location);
  int32_t date = g_invoicing.working_date;
  put_line_field(tf::kDate, &date);
  uint8_t state = sale.mode == 9 ? 1 : 0;
  put_line_field(tf::kPaymentState, &state);
  if (code != tender_code::kChangeGiven) {
    double paid = from_cents(to_cents(header_amount(hf::kPaid)) + to_cents(amount));
    put_header_field(hf::kPaid, &paid);
  }
  // A document with a new tender is not printed with it yet (a layaway
  // printed at an earlier visit): its completion runs again.
  put_header_field(hf::kPrinted, " ");
  int32_t last = 0;
  get_header_field(hf::kLastTender, &last);
  ChainDescriptor chain;
  chain.position = last;
  chain.slot = f.lines;
  chain.next_field = tf::kNext;
  chain.previous_field = tf::kPrevious;
  ChainOwner owner{f.invoices, sale.header, hf::kFirstTender, hf::kLastTender};
  MessageHold hold;
  if (append_chain_record(&chain, owner) != kOk) return kTenderFailed;
  return kOk;
}

// The amount (form 15) and reference of a tender. False when backed out.
bool ask_amount(int32_t code) {
  SaleInProgress& sale = g_invoicing.sale;
  int64_t due = to_cents(header_amount(hf::kTotal)) - to_cents(header_amount(hf::kPaid));
  if (due >= 0 || sale.type != sale_type::kCash) {
    double amount = from_cents(due < 0 ? 0 : due);
    put_line_field(tf::kAmount, &amount);
  }
  for (;;) {
    if (edit_sale_form(-kAmountForm) != kOk) return false;
    int16_t reference = reference_form_of(code);
    if (reference == 0) return true;
    (void)draw_screen_form(reference);
    if (edit_sale_form(static_cast<int16_t>(-reference)) == kOk) return true;
  }
}

// 'Q': the end of tendering. 0 done, 1 not yet (message shown), -99.
int16_t finish_tenders() {
  SaleInProgress& sale = g_invoicing.sale;
  int64_t total = to_cents(header_amount(hf::kTotal));
  int64_t paid = to_cents(header_amount(hf::kPaid));
  if (sale.type == sale_type::kCash && paid < total) {
    show_invalid_entry();
    return 1;
  }
  int64_t change = change_cents(sale.type, total, paid);
  if (sale.type == sale_type::kCash && total < 0) change = paid - total;
  if (change > 0) show_pole_change(from_cents(change));
  if (change == 0) {
    if (sale.type == sale_type::kCharge) show_pole_on_account(from_cents(total - paid));
    else (void)clear_pole_display(0);
  }
  if (change != 0) {
    start_tender(tender_code::kChangeGiven);
    if (store_tender(tender_code::kChangeGiven, from_cents(-change)) != kOk) return kTenderFailed;
  }
  return kOk;
}

constexpr int16_t kLayawayNotCovered = 466;

// 'C' in the layaway mode: accepted when the tenders cover the total, or
// when the invoice's customer may buy on account (hold mark not 1).
bool may_complete_layaway() {
  int64_t total = to_cents(header_amount(hf::kTotal));
  int64_t paid = to_cents(header_amount(hf::kPaid));
  if (paid >= total) return true;
  if (g_invoicing.sale.customer == 0) return false;
  uint8_t hold = 0;
  get_record_field(g_invoicing.files.customers, customer_field::kHold, &hold);
  return hold != 1;
}

// The layaway completed: state 2, every line taken out as a layaway line
// (its commitment removed) and put back as a sale (its stock moved), and the
// sale completed as a charge sale. 0 or the failing status (shown).
int16_t complete_layaway() {
  SaleInProgress& sale = g_invoicing.sale;
  const InvoicingFiles& f = g_invoicing.files;
  uint8_t completed = 2;
  put_header_field(hf::kLayawayState, &completed);
  put_header_field(hf::kPrinted, " ");
  int16_t status = write_sale_header();
  int32_t first = 0;
  get_header_field(hf::kFirstLine, &first);
  SaleFiles as_layaway = sale_files();
  as_layaway.layaway_mode = true;
  SaleFiles as_sale = as_layaway;
  as_sale.layaway_mode = false;
  for (ChainWalk walk = begin_chain_walk(first, line_field::kNext, f.lines); status == kOk && read_chain_step(&walk);
       advance_chain_walk(&walk)) {
    RecordLock line;
    status = line.wait(walk.record, f.lines);
    int32_t n = walk.record;
    if (status == kOk) status = access_record(kDataRecord, &n, f.lines, kReadWaiting);
    if (status == kOk) status = post_line_effects(as_layaway, -1, walk.record);
    if (status == kOk) status = post_line_effects(as_sale, 1, walk.record);
  }
  if (status != kOk) return show_message(0, status, data_file_name(f.lines));
  sale.mode = sale_type::kCharge;
  return kOk;
}

bool confirm_void() {
  int16_t status = check_authorization(kPosModule, g_program.company, 102);
  if (status != kOk) {
    show_status_message(status, "");
    return false;
  }
  return confirm_yes_no() == 1;
}

}  // namespace

int32_t tender_code_of_key(char key) { return key >= '0' && key <= '8' ? -(key - '0' + 1) : 0; }

bool is_tender_key_allowed(char key, int sale_type) {
  if (key != '8') return tender_code_of_key(key) != 0;
  return sale_type == sale_type::kCharge || sale_type == sale_type::kPaymentOnAccount;
}

int64_t change_cents(int sale_type, int64_t total, int64_t paid) {
  if (sale_type != sale_type::kCash) return 0;
  return paid > total ? paid - total : 0;
}

int16_t take_tenders() {
  SaleInProgress& sale = g_invoicing.sale;
  if (add_invoice_header(false) != kOk) return kBackedOut;
  (void)bind_variable_storage('S', kKeyForm, 1, vars.key);
  (void)bind_variable_storage('S', kTotalsForm, 1, vars.change);
  (void)show_form_values(kHeaderForm, 0);
  show_totals();
  std::strcpy(vars.key, sale.type == sale_type::kCharge ? "Q" : "0");
  // Set when a key is refused with a message on row 23: the pole, written
  // through the print device whose selection clears row 23, is not drawn
  // again then (it still shows the amount due), so the clerk sees why.
  bool refused = false;
  for (;;) {
    if (sale.type == sale_type::kPaidOut) {
      int32_t paid_before = 0;
      get_header_field(hf::kFirstTender, &paid_before);
      if (paid_before != 0) return kOk;  // a paid-out has its one amount
      start_tender(tender_code::kPaidOut);
      if (!ask_amount(tender_code::kPaidOut)) return kBackedOut;
      double amount = 0;
      get_line_field(tf::kAmount, &amount);
      if (store_tender(tender_code::kPaidOut, amount) != kOk) return kTenderFailed;
      show_totals();
      return kOk;
    }
    if (!refused) show_pole_amount_due(header_amount(hf::kTotal) - header_amount(hf::kPaid));
    refused = false;
    (void)draw_screen_form(kKeyForm);
    if (edit_sale_form(-kKeyForm) != kOk) {
      show_invalid_entry();
      refused = true;
      continue;
    }
    char key = vars.key[0];
    if (key >= 'a' && key <= 'z') key = static_cast<char>(key - 'a' + 'A');
    if (key == 'Q') {
      int16_t result = finish_tenders();
      if (result == 1) {
        refused = true;
        continue;
      }
      show_totals();
      return result;
    }
    if (key == 'C') {
      if (sale.mode != 9) {
        show_invalid_entry();
        refused = true;
        continue;
      }
      if (!may_complete_layaway()) {
        show_status_message(kLayawayNotCovered, "");
        refused = true;
        continue;
      }
      return complete_layaway() == kOk ? kOk : kTenderFailed;
    }
    if (key == 'P') {
      (void)choose_print_class();
      continue;
    }
    if (key == 'V') {
      if (!confirm_void()) {
        refused = true;
        continue;
      }
      void_invoice();
      return kVoided;
    }
    if (!is_tender_key_allowed(key, sale.type)) {
      show_invalid_entry();
      refused = true;
      continue;
    }
    int32_t code = tender_code_of_key(key);
    show_pole_tender(code);
    start_tender(code);
    bool taken = ask_amount(code);
    clear_tender_rows();
    if (!taken) continue;
    double amount = 0;
    get_line_field(tf::kAmount, &amount);
    show_pole_tender_amount(amount);
    if (store_tender(code, amount) != kOk) return kTenderFailed;
    show_totals();
    std::strcpy(vars.key, "Q");
  }
}

}  // namespace pos

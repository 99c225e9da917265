/*
 * Finishes a sale from its header record: gives it a number, prints it, counts its tender chain
 * into the clerk's drawer and moves the customer's balance where the kind of sale calls for it. A
 * paid-out goes straight to its tenders. The steps share g_invoicing and the record buffers, so
 * one that loads another record into the header's buffer has to read the header back for the next.
 * Each amount is written in one joint change with the mark that says it was taken, and that mark
 * is tested before an amount is added.
 */
#include "pos/invoicing/prepare_invoices/completion.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/index.h"
#include "lib/data/journal.h"
#include "lib/data/record_lock.h"
#include "lib/data/record_manager.h"
#include "lib/forms/form_drawing.h"
#include "lib/text/file_status.h"
#include "lib/text/format.h"
#include "lib/text/message.h"
#include "lib/text/message_hold.h"
#include "pos/admin/pos_control.h"
#include "pos/invoicing/invoice_chains.h"
#include "pos/invoicing/pos_files.h"
#include "pos/invoicing/prepare_invoices/header_entry.h"
#include "pos/invoicing/prepare_invoices/invoice_print.h"
#include "pos/invoicing/prepare_invoices/invoicing_run.h"
#include "pos/invoicing/prepare_invoices/prepare_invoices.h"
#include "pos/invoicing/prepare_invoices/tickets.h"
#include "pos/invoicing/receivables_files.h"
#include "pos/menu/drawer_totals.h"

namespace pos {
namespace {

namespace hf = invoice_header_field;
namespace tf = tender_field;

constexpr int16_t kTicketForm = 12;
// A tender counted into its drawer: the line's posted mark, which a tender
// does not use otherwise.
constexpr int16_t kCountedMark = line_field::kPosted;
constexpr char kCounted[] = "Y";
constexpr char kPrintedMark[] = "Y";

int64_t to_cents(double v) { return std::llround(v * 100.0); }

bool is_auto_number() {
  char number[kInvoiceNumberLength + 1] = {};
  get_header_field(hf::kInvoiceNumber, number);
  return std::memcmp(number, kAutoInvoiceNumber, kInvoiceNumberLength) == 0;
}

bool is_estimate(int type) { return type == sale_type::kCashEstimate || type == sale_type::kChargeEstimate; }

// Counts the tender in the line buffer (record n) into the drawer and marks
// it counted, both in one change of the two files.
int16_t count_one_tender(int32_t n, int16_t clerk) {
  const InvoicingFiles& f = g_invoicing.files;
  int32_t code = 0;
  double amount = 0;
  get_line_field(tf::kCode, &code);
  get_line_field(tf::kAmount, &amount);
  uint8_t state = 0;
  get_line_field(tf::kPaymentState, &state);
  if (state == 1) state = 2;  // a layaway payment counted now
  MessageHold hold;
  int16_t status = begin_joint_change({f.drawers, f.lines});
  if (status != kOk) return show_message(0, status, data_file_name(f.drawers));
  status = add_to_drawer(f.drawers, clerk, code, amount, places_of(g_invoicing.settings, decimal_option::kAmounts));
  if (status == kOk) {
    put_line_field(kCountedMark, kCounted);
    put_line_field(tf::kPaymentState, &state);
    // The call gets the address of this function's own copy of n, so the caller's chain walk keeps
    // its record number.
    status = access_record(kDataRecord, &n, f.lines, kWriteRecord);
  }
  // Ended even when a step failed, since the change was begun; the commit's status counts only if
  // no earlier failure is there to return.
  int16_t committed = end_joint_change({f.drawers, f.lines});
  if (status == kOk && committed != kOk) status = report_data_file_error(committed, f.lines);
  return status;
}

// The customer's record for the header's number, made from the header when
// it is not on file: searched again while record 0 of the customer file is
// held, so that two stations never add one number twice. 0 with the record
// number, or the failing status.
int16_t find_or_add_customer(int32_t* record) {
  const InvoicingFiles& f = g_invoicing.files;
  char number[8] = {};
  get_header_field(hf::kCustomer, number);
  MessageHold hold;
  RecordLock serial;
  int16_t status = serial.wait(0, f.customers);
  if (status != kOk) return show_message(0, status, data_file_name(f.customers));
  uint8_t key[64] = {};
  std::memcpy(key, number, 6);
  int32_t found = search_index(key, 6, 0, f.customer_numbers);
  // A positive result alone is not taken as a match: the key buffer is compared with the number
  // again after the search.
  if (found > 0 && std::memcmp(key, number, 6) == 0) {
    *record = found;
    return kOk;
  }
  (void)clear_record_fields(kDataRecord, f.customers);
  copy_header_to_customer();
  if (g_invoicing.sale.mode == 9) {
    uint8_t hold_mark = 1;
    put_record_field(f.customers, customer_field::kHold, &hold_mark);
  }
  // Goes in as 0 and comes back as the number of the added record, which the caller then locks.
  int32_t n = 0;
  status = access_record(kDataRecord, &n, f.customers, kAddRecord);
  if (status != kOk) return status;
  *record = n;
  return kOk;
}

// Six spaces, six zero bytes or a mix of both mean that the header names no customer.
bool has_customer() {
  char number[8] = {};
  get_header_field(hf::kCustomer, number);
  for (int i = 0; i < 6; ++i)
    if (number[i] != ' ' && number[i] != 0) return true;
  return false;
}

}  // namespace

bool is_invoice_number_taken() {
  char number[kInvoiceNumberLength + 1] = {};
  get_header_field(hf::kInvoiceNumber, number);
  // These fixed entries can stand in many headers at once, so finding one on file is no clash.
  if (std::memcmp(number, kAutoInvoiceNumber, kInvoiceNumberLength) == 0 ||
      std::memcmp(number, kPaymentInvoiceNumber, kInvoiceNumberLength) == 0 ||
      std::memcmp(number, kDepositInvoiceNumber, kInvoiceNumberLength) == 0)
    return false;
  bool blank = true;
  for (int i = 0; i < kInvoiceNumberLength; ++i)
    if (number[i] != ' ' && number[i] != 0) blank = false;
  if (blank) return false;
  uint8_t key[32] = {};
  std::memcpy(key, number, kInvoiceNumberLength);
  int32_t found = search_index(key, kInvoiceNumberLength, 0, g_invoicing.files.invoice_numbers);
  // The sale's own header may already be on file under this number and does not count. Before it
  // is added sale.header is 0, so no record found is mistaken for it.
  return found > 0 && found != g_invoicing.sale.header && std::memcmp(key, number, kInvoiceNumberLength) == 0;
}

int16_t give_invoice_number() {
  // A typed number, or one given by an earlier run, stays as it is, so a rerun does not use up
  // another.
  if (!is_auto_number()) return kOk;
  char number[kInvoiceNumberLength + 1] = {};
  if (is_estimate(g_invoicing.sale.type)) {
    int16_t ticket = 0;
    get_header_field(hf::kTicket, &ticket);
    // Ticket 123 becomes five spaces and "123".
    format_string(number, sizeof number, "%8d", ticket);
  } else {
    // The control record shares the header's buffer (the header was
    // written before): read the header back after the number is taken.
    int16_t status = take_next_invoice_number(g_invoicing.files.invoices, number);
    // Done before either status is looked at, because a failed take can leave the control record
    // in the buffer as well.
    int16_t reread = reread_sale_header();
    if (status != kOk) return show_message(0, status, data_file_name(g_invoicing.files.invoices));
    if (reread != kOk) return show_message(0, reread, data_file_name(g_invoicing.files.invoices));
  }
  put_header_field(hf::kInvoiceNumber, number);
  // Written before complete_invoice goes on to print, so that the number on the paper is already
  // on file.
  int16_t status = write_sale_header();
  if (status != kOk) return status;
  (void)show_form_values(kTicketForm, 0);
  return kOk;
}

int16_t count_tenders_in_drawer() {
  const InvoicingFiles& f = g_invoicing.files;
  int16_t clerk = 0;
  get_header_field(hf::kClerk, &clerk);
  int32_t first = 0;
  get_header_field(hf::kFirstTender, &first);
  for (ChainWalk walk = begin_chain_walk(first, tf::kNext, f.lines); read_chain_step(&walk);
       advance_chain_walk(&walk)) {
    char counted[2] = {};
    get_line_field(kCountedMark, counted);
    // Lets a rerun take up where the last one stopped: with tenders of 50.00 and 30.00 and a stop
    // after the first, only 30.00 is still added.
    if (counted[0] == kCounted[0]) continue;
    int16_t status = count_one_tender(walk.record, clerk);
    if (status != kOk) return status;
  }
  return kOk;
}

int16_t mark_printed_and_update_customer() {
  const InvoicingFiles& f = g_invoicing.files;
  SaleInProgress& sale = g_invoicing.sale;
  if (sale.mode != 9) {
    int16_t none = 0;
    put_header_field(hf::kTicket, &none);
  }
  put_header_field(hf::kPrinted, kPrintedMark);
  int mode = sale.mode;
  if (mode == sale_type::kCash || mode == sale_type::kCashEstimate) {
    // The paid is capped at the total, with or without a customer: the
    // change went back to the customer.
    if (to_cents(header_amount(hf::kTotal)) < to_cents(header_amount(hf::kPaid))) {
      // With a total of 18.50 and 20.00 paid, the header keeps 18.50. The drawer is not touched
      // here.
      double total = header_amount(hf::kTotal);
      put_header_field(hf::kPaid, &total);
    }
  }
  // The range test depends on the numeric order of the sale types from kCharge to kDeposit, so a
  // type added between them would move balances too. Estimates inside the range are left out.
  bool moves_balance = mode >= sale_type::kCharge && mode <= sale_type::kDeposit && !is_estimate(mode) &&
                       has_customer() && f.customers >= 0;
  // A blank customer number or a negative customer slot also ends here, with just the header
  // written.
  if (!moves_balance) return write_sale_header();
  int32_t customer = 0;
  // Comes before the joint change because the lock below needs the record's number, which a new
  // customer gets only when added.
  int16_t status = find_or_add_customer(&customer);
  if (status != kOk) return status;
  MessageHold hold;
  RecordLock lock;
  status = lock.wait(customer, f.customers);
  if (status != kOk) return show_message(0, status, data_file_name(f.customers));
  status = begin_joint_change({f.invoices, f.customers});
  if (status != kOk) return show_message(0, status, data_file_name(f.customers));
  int32_t n = customer;
  // Read after the lock is held, so that the sum starts from the balance on file and not from one
  // that another station has changed since.
  status = access_record(kDataRecord, &n, f.customers, kReadWaiting);
  if (status == kOk) {
    double unposted = 0;
    get_record_field(f.customers, customer_field::kUnpostedChange, &unposted);
    // A charge of 100.00 with 30.00 paid adds 70.00; a payment of 80.00 with no total takes 80.00
    // off.
    int64_t change = to_cents(header_amount(hf::kTotal)) - to_cents(header_amount(hf::kPaid));
    unposted = static_cast<double>(to_cents(unposted) + change) / 100.0;
    put_record_field(f.customers, customer_field::kUnpostedChange, &unposted);
    status = access_record(kDataRecord, &n, f.customers, kWriteRecord);
  }
  if (status == kOk) status = write_sale_header();
  int16_t committed = end_joint_change({f.invoices, f.customers});
  if (status == kOk && committed != kOk) status = report_data_file_error(committed, f.customers);
  return status;
}

int16_t complete_invoice() {
  SaleInProgress& sale = g_invoicing.sale;
  if (sale.header == 0 && add_invoice_header(false) != kOk) return kBackedOut;
  // Puts entries held only in the buffer on file before the number step loads the control record
  // over them.
  if (write_sale_header() != kOk) return kBackedOut;
  char printed[2] = {};
  get_header_field(hf::kPrinted, printed);
  if (printed[0] == kPrintedMark[0]) {
    // Completed already (a completion run again): nothing is counted twice.
    sale.completed = true;
    g_header_lock.release();
    sale.header = 0;
    return kOk;
  }
  if (open_completion_files() != kOk) return kBackedOut;
  int16_t status = kOk;
  if (sale.type == sale_type::kPaidOut) {
    status = count_tenders_in_drawer();
    if (status == kOk) status = mark_printed_and_update_customer();
  } else {
    status = give_invoice_number();
    // The print precedes the money steps: if it fails, this run has counted no tender and moved no
    // balance.
    if (status == kOk) status = print_invoice();
    if (status == kOk) status = count_tenders_in_drawer();
    if (status == kOk) status = mark_printed_and_update_customer();
  }
  // Reached on success and failure alike, so the status is judged only after the files are closed.
  close_completion_files();
  if (status != kOk) return kBackedOut;
  sale.completed = true;
  g_header_lock.release();
  // With 0 here the next completion adds a header of its own instead of writing over this one.
  sale.header = 0;
  return kOk;
}

}  // namespace pos

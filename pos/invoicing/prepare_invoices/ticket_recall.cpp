#include "pos/invoicing/prepare_invoices/ticket_recall.h"

#include <cstdlib>
#include <cstring>

#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/index.h"
#include "lib/data/record_manager.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/variables.h"
#include "lib/run/program.h"
#include "lib/text/file_status.h"
#include "lib/text/format.h"
#include "lib/text/message.h"
#include "pos/invoicing/pos_files.h"
#include "pos/invoicing/prepare_invoices/header_entry.h"
#include "pos/invoicing/prepare_invoices/invoicing_run.h"
#include "pos/invoicing/prepare_invoices/prepare_invoices.h"
#include "pos/invoicing/receivables_files.h"

namespace pos {
namespace {

namespace hf = invoice_header_field;

constexpr int16_t kEntryForm = 45;
constexpr int16_t kListForm = 46;
constexpr int16_t kListRows = 6;
constexpr int kKeyLength = 6;  // ticket (2 bytes, high first) and record number (4)

struct RecallVariables {
  char entry[6] = {};
  char type_name[9] = {};
  uint8_t walk[16] = {};  // the last ticket-index key listed
};
RecallVariables vars;

void reset_walk() {
  std::memset(vars.walk, 0, sizeof vars.walk);
  vars.walk[1] = 1;  // ticket 1, record 0
}

const char* type_name_of(uint8_t type) {
  switch (type) {
    case sale_type::kCash: return "Cash";
    case sale_type::kCashEstimate:
    case sale_type::kChargeEstimate: return "Estimate";
    case sale_type::kCharge: return "Charge";
    case sale_type::kLayaway: return "Layaway";
    default: return "";
  }
}

// The open ticket at the next index entry after the walk position: true
// with the header read into the buffer; false at the end of the index.
// Headers another station works on (locked) and closed layaways are passed.
bool next_open_ticket() {
  const InvoicingFiles& f = g_invoicing.files;
  for (;;) {
    uint8_t key[32] = {};
    std::memcpy(key, vars.walk, kKeyLength);
    int32_t record = search_index(key, kKeyLength, 1, f.tickets);
    if (record <= 0) return false;
    std::memcpy(vars.walk, key, kKeyLength);
    int32_t n = record;
    if (access_record(kDataRecord, &n, f.invoices, kReadOrRefuse) != kOk) continue;
    uint8_t type = 0, state = 0;
    get_header_field(hf::kSaleType, &type);
    get_header_field(hf::kLayawayState, &state);
    if (type == sale_type::kLayaway && state != 1) continue;
    format_string(vars.type_name, sizeof vars.type_name, "%s", type_name_of(type));
    return true;
  }
}

// True when a held header has the ticket: its record number.
int32_t find_ticket(int16_t ticket) {
  uint8_t key[32] = {};
  key[0] = static_cast<uint8_t>(static_cast<uint16_t>(ticket) >> 8);
  key[1] = static_cast<uint8_t>(ticket & 0xFF);
  uint8_t wanted[2] = {key[0], key[1]};
  int32_t found = search_index(key, 2, 0, g_invoicing.files.tickets);
  if (found <= 0 || std::memcmp(key, wanted, 2) != 0) return 0;
  return found;
}

// The customer of the recalled header, read into the customer buffer.
void find_ticket_customer() {
  const InvoicingFiles& f = g_invoicing.files;
  SaleInProgress& sale = g_invoicing.sale;
  sale.customer = 0;
  (void)clear_record_fields(kDataRecord, f.customers);
  char number[8] = {};
  get_header_field(hf::kCustomer, number);
  uint8_t key[64] = {};
  std::memcpy(key, number, 6);
  int32_t found = search_index(key, 6, 0, f.customer_numbers);
  if (found <= 0 || std::memcmp(key, number, 6) != 0) return;
  int32_t n = found;
  if (access_record(kDataRecord, &n, f.customers, kReadWaiting) != kOk) return;
  sale.customer = found;
  if (sale.mode != 9) {
    set_due_date(1);
    set_due_date(0);
  }
}

// Locks, reads and takes up the ticket's header. False (message shown)
// when another station works on it.
bool take_up_ticket(int32_t record) {
  const InvoicingFiles& f = g_invoicing.files;
  SaleInProgress& sale = g_invoicing.sale;
  int16_t status = g_header_lock.take(record, f.invoices);
  if (status != kOk) {
    char name[16];
    format_string(name, sizeof name, "QVPS%2s01.DAT", g_program.company);
    show_status_message(status, name);
    return false;
  }
  int32_t n = record;
  if (access_record(kDataRecord, &n, f.invoices, kReadWaiting) != kOk) {
    g_header_lock.release();
    return false;
  }
  sale.header = record;
  uint8_t type = 0, state = 0;
  get_header_field(hf::kSaleType, &type);
  get_header_field(hf::kLayawayState, &state);
  if (state != 0) {
    sale.mode = 9;
    sale.type = sale_type::kCharge;
  } else {
    sale.mode = type;
    sale.type = type;
    // A recalled ticket is dated on the day it is completed.
    put_header_field(hf::kDate, &g_invoicing.working_date);
  }
  find_ticket_customer();
  n = record;
  (void)access_record(kDataRecord, &n, f.invoices, kWriteRecord);
  return true;
}

}  // namespace

void list_open_tickets() {
  int16_t row = 0;
  for (; row < kListRows; ++row) {
    if (!next_open_ticket()) {
      reset_walk();
      break;
    }
    (void)show_form_values(kListForm, static_cast<int16_t>(row + 1));  // repetitions count from 1
  }
  for (; row < kListRows; ++row) (void)clear_form_fields(kListForm, static_cast<int16_t>(row + 1));
}

void recall_ticket() {
  (void)bind_variable_storage('S', kEntryForm, 1, vars.entry);
  (void)bind_variable_storage('S', kListForm, 1, vars.type_name);
  reset_walk();
  show_form_with_heading(kEntryForm);
  (void)draw_screen_form(kListForm);
  bool next_page = true;
  for (;;) {
    if (next_page) list_open_tickets();
    next_page = false;
    std::strcpy(vars.entry, "R");
    if (edit_sale_form(-kEntryForm) != kOk) {
      (void)clear_record_fields(kDataRecord, g_invoicing.files.invoices);
      return;
    }
    if (vars.entry[0] == 'R' || vars.entry[0] == 'r') {
      next_page = true;
      continue;
    }
    int ticket = std::atoi(vars.entry);
    int32_t record = ticket > 0 && ticket <= kHighestTicket ? find_ticket(static_cast<int16_t>(ticket)) : 0;
    if (record == 0) {
      show_invalid_entry();
      continue;
    }
    if (!take_up_ticket(record)) continue;
    run_sale_steps(1);
    return;
  }
}

}  // namespace pos

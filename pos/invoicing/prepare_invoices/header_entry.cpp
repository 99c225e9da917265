/*
 * Settles who a sale is for and which clerk makes it. enter_customer loops over three search forms
 * until a customer is picked, found by the typed key, taken as new or, for some sales, left blank,
 * and records the outcome in g_invoicing.sale and the header buffer. The steps pass data through
 * the file buffers, so the customer's record has to be in the customer buffer before its fields
 * are copied, its balance shown or its due dates worked out.
 */
#include "pos/invoicing/prepare_invoices/header_entry.h"

#include <cstring>

#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/index.h"
#include "lib/data/record_manager.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/form_editor.h"
#include "lib/forms/select_list.h"
#include "lib/forms/variables.h"
#include "lib/run/program.h"
#include "lib/dialogues/authorization.h"
#include "lib/system/company.h"
#include "lib/text/file_status.h"
#include "lib/text/format.h"
#include "lib/text/message.h"
#include "pos/invoicing/pos_files.h"
#include "pos/invoicing/prepare_invoices/due_dates.h"
#include "pos/invoicing/prepare_invoices/invoicing_run.h"
#include "pos/invoicing/prepare_invoices/pole_events.h"
#include "pos/invoicing/receivables_files.h"

namespace pos {
namespace {

namespace hf = invoice_header_field;
namespace cf = customer_field;

// The three search forms have to stay consecutive: enter_customer moves to the next one by adding
// 1 and wraps after the last.
constexpr int16_t kNumberSearch = 2;
constexpr int16_t kNameSearch = 3;
constexpr int16_t kPhoneSearch = 4;
constexpr int16_t kClerkForm = 8;
constexpr int16_t kCustomerShown = 11;
constexpr int16_t kNewCustomerQuestion = 52;
constexpr int16_t kAddCustomerOperation = 105;

constexpr int16_t kClerkNotDrawer = 308;
constexpr int16_t kClerkNotSalesperson = 77;
constexpr int16_t kCustomerOnHold = 148;
constexpr int16_t kCustomerFileFull = 304;

// The entry that switches to the next search form.
constexpr char kNextSearchForm[] = ">";

// The typed keys of the three search forms and the other variables.
struct HeaderVariables {
  // These hold null-terminated text, so a number has at most 6 characters, a name 30 and a
  // telephone 14.
  char number[7] = {};
  char name[31] = {};
  char phone[15] = {};
  char answer[2] = {};
  double balance = 0;
};
HeaderVariables vars;

struct FieldPair {
  int16_t customer;
  int16_t header;
};
// The one table serves both copy directions, so a pair added here is also written back to the
// customer. The value passes untyped, so both fields of a pair must hold the same kind of value.
constexpr FieldPair kCustomerFields[] = {
    {cf::kNumber, hf::kCustomer}, {cf::kName, hf::kName},         {cf::kAddress1, hf::kAddress1},
    {21, hf::kAddress2},          {22, hf::kCity},                {23, hf::kStateZip},
    {cf::kTelephone, hf::kTelephone}, {cf::kClerk, hf::kClerk},   {cf::kPriceLevel, hf::kPriceLevel},
    {cf::kTaxExemption, hf::kTaxExemption}, {cf::kTermsCode, hf::kTermsCode},
    {40, 55}, {41, 56}, {42, 57}, {43, 58},
};

// Neither type nor length is checked on the way, so a field has to fit in the 256 bytes.
void copy_field(int16_t from_slot, int16_t from, int16_t to_slot, int16_t to) {
  uint8_t value[256] = {};
  get_record_field(from_slot, from, value);
  put_record_field(to_slot, to, value);
}

// Returns the form's own storage, not a copy, so clearing it here empties what the form shows. A
// form other than name or phone falls back to the number, and search_index_of must choose the same
// way.
char* search_key(int16_t form) {
  return form == kNameSearch ? vars.name : form == kPhoneSearch ? vars.phone : vars.number;
}
int16_t search_index_of(int16_t form) {
  const InvoicingFiles& f = g_invoicing.files;
  return form == kNameSearch ? f.customer_names : form == kPhoneSearch ? f.customer_phones : f.customer_numbers;
}

// Trailing spaces don't count: "AB  " gives 2, and an entry of spaces gives 0, which
// enter_customer treats as blank.
int16_t typed_length(const char* text) {
  int16_t n = static_cast<int16_t>(std::strlen(text));
  while (n > 0 && text[n - 1] == ' ') --n;
  return n;
}

bool is_charge_type() {
  int t = g_invoicing.sale.type;
  return t == sale_type::kCharge || t == sale_type::kChargeEstimate;
}

// The customer file's record of the typed key (exact over its length): its
// record number, or 0 when there is none.
int32_t find_customer(int16_t form) {
  uint8_t key[128] = {};
  const char* typed = search_key(form);
  int16_t length = typed_length(typed);
  std::memcpy(key, typed, static_cast<std::size_t>(length));
  int32_t found = search_index(key, length, 0, search_index_of(form));
  // The key buffer is compared again after the search, because a positive result alone does not
  // prove a match. Only the typed length counts: "SMI" accepts a key that starts with "SMI", such
  // as "SMITH", but not "SNOW".
  if (found <= 0 || std::memcmp(key, typed, static_cast<std::size_t>(length)) != 0) return 0;
  return found;
}

// Shows the customer in the buffer on form 11 with the change not yet
// posted added to its balance.
void show_customer_balance() {
  double balance = 0, unposted = 0;
  get_record_field(g_invoicing.files.customers, cf::kBalance, &balance);
  get_record_field(g_invoicing.files.customers, cf::kUnpostedChange, &unposted);
  vars.balance = balance + unposted;
  (void)show_form_values(kCustomerShown, 0);
}

// The new-customer question and the access code of Add. True when the
// number is taken as a new customer.
bool take_new_customer() {
  // Only a refused access code brings the question back. Leaving the form, or any answer but Y or
  // y, ends with false.
  for (;;) {
    // Reset on each round, so accepting the form unchanged means no.
    std::strcpy(vars.answer, "N");
    (void)draw_screen_form(kNewCustomerQuestion);
    int16_t status = edit_sale_form(-kNewCustomerQuestion);
    (void)clear_form_fields(kNewCustomerQuestion, 0);
    if (status != kOk || (vars.answer[0] != 'Y' && vars.answer[0] != 'y')) return false;
    status = check_authorization("QVAR", g_invoicing.settings.receivables_company, kAddCustomerOperation);
    if (status == kOk) return true;
    show_status_message(status, "");
  }
}

// A failed count is treated as not full, so the search can go on.
bool customer_file_full() {
  int32_t free_records = 0;
  return count_free_records(&free_records, g_invoicing.files.customers) == kOk && free_records <= 0;
}

// The customer not on file.
enum class Missing { kAskAgain, kNewCustomer };
// The full-file check comes first and applies to all three searches. After it, only a number
// search can lead to a new customer, since the typed number becomes the customer's number.
Missing handle_missing(int16_t form) {
  if (customer_file_full()) {
    char name[16];
    format_string(name, sizeof name, "QVAR%s01.DAT", g_invoicing.settings.receivables_company);
    show_status_message(kCustomerFileFull, name);
    return Missing::kAskAgain;
  }
  if (form != kNumberSearch) {
    show_status_message(kKeyNotInIndex, data_file_name(g_invoicing.files.customers));
    return Missing::kAskAgain;
  }
  if (!take_new_customer()) return Missing::kAskAgain;
  (void)clear_record_fields(kDataRecord, g_invoicing.files.customers);
  // The number goes in after the clear, so nothing of the customer read before is left in the
  // buffer when enter_customer copies it to the header.
  put_record_field(g_invoicing.files.customers, cf::kNumber, vars.number);
  return Missing::kNewCustomer;
}

}  // namespace

void copy_customer_to_header() {
  for (const FieldPair& p : kCustomerFields)
    copy_field(g_invoicing.files.customers, p.customer, g_invoicing.files.invoices, p.header);
}

// Customer fields outside the pairs keep what the customer buffer already holds, so the caller has
// to prepare that buffer first.
void copy_header_to_customer() {
  for (const FieldPair& p : kCustomerFields)
    copy_field(g_invoicing.files.invoices, p.header, g_invoicing.files.customers, p.customer);
}

void set_due_date(int k) {
  int16_t days = 0;
  char letter[2] = {};
  // Days and letter alternate in the customer record, hence the step of 2: k = 1 reads fields 61
  // and 62 and fills header field 41.
  get_record_field(g_invoicing.files.customers, static_cast<int16_t>(cf::kTermsDays1 + 2 * k), &days);
  get_record_field(g_invoicing.files.customers, static_cast<int16_t>(cf::kNextMonth1 + 2 * k), letter);
  int32_t due = due_date_of(g_invoicing.working_date, days, letter[0]);
  put_header_field(static_cast<int16_t>(hf::kDueDate1 + k), &due);
}

int16_t enter_customer() {
  SaleInProgress& sale = g_invoicing.sale;
  for (;;) {
    // The form is kept in g_invoicing, so the next search starts on the form used last.
    int16_t form = g_invoicing.search_form;
    char* key = search_key(form);
    (void)bind_variable_storage('S', kNumberSearch, 1, vars.number);
    (void)bind_variable_storage('S', kNameSearch, 1, vars.name);
    (void)bind_variable_storage('S', kPhoneSearch, 1, vars.phone);
    (void)bind_variable_storage('S', kCustomerShown, 1, vars.balance);
    (void)bind_variable_storage('S', kNewCustomerQuestion, 1, vars.answer);
    key[0] = 0;
    // After the form, a nonzero value means a customer was picked, and it wins over the typed key.
    // Without this reset an earlier pick would be taken again.
    g_selected_record = 0;
    (void)draw_screen_form(form);
    int16_t position = 0;
    int16_t status = edit_form(-form, 0, &position);
    if (status == kBackedOut) return kBackedOut;
    if (status != kOk) return kBackedOut;
    int32_t record = g_selected_record;
    if (record == 0) {
      if (std::strcmp(key, kNextSearchForm) == 0) {
        (void)clear_form_fields(form, 0);
        // The forms rotate 2, 3, 4 and back to 2.
        g_invoicing.search_form = form == kPhoneSearch ? kNumberSearch : static_cast<int16_t>(form + 1);
        continue;
      }
      if (typed_length(key) == 0) {
        // A blank number is accepted only for the types up to the cash estimate that are not
        // charge types, and it returns before the sale or the header is changed. On the name and
        // phone forms a blank is invalid.
        if (!is_charge_type() && sale.type <= sale_type::kCashEstimate && form == kNumberSearch) return kOk;
        show_invalid_entry();
        continue;
      }
      record = find_customer(form);
      if (record == 0) {
        if (handle_missing(form) == Missing::kAskAgain) continue;
        // Record 0 together with new_customer tells a new customer from a sale without one, which
        // also has record 0.
        sale.customer = 0;
        sale.new_customer = true;
        copy_customer_to_header();
        show_customer_balance();
        sale.form_cursor = 0;
        show_pole_customer(vars.number);
        return kOk;
      }
    }
    // access_record takes the number by address, so it gets a copy and record stays as it was for
    // sale.customer.
    int32_t n = record;
    status = access_record(kDataRecord, &n, g_invoicing.files.customers, kReadWaiting);
    if (status != kOk) {
      show_status_message(status, data_file_name(g_invoicing.files.customers));
      continue;
    }
    uint8_t hold = 0;
    get_record_field(g_invoicing.files.customers, cf::kHold, &hold);
    // A hold stops charge sales and charge estimates, but not cash types or a layaway (mode 9).
    // The test stands before the assignments below, so a refused customer leaves the sale and the
    // header untouched.
    if (hold != 0 && is_charge_type() && sale.mode != 9) {
      show_status_message(kCustomerOnHold, "");
      continue;
    }
    sale.customer = record;
    sale.new_customer = false;
    copy_customer_to_header();
    (void)show_form_values(kNumberSearch, 0);
    show_customer_balance();
    // Both dates come from the terms in the customer buffer, so they need the read above. The
    // new-customer branch sets neither.
    set_due_date(1);
    set_due_date(0);
    sale.form_cursor = -1;
    show_pole_customer(vars.number[0] != 0 ? vars.number : "");
    return kOk;
  }
}

// The minus sign has the current values shown before editing. Any result other than kOk is
// reported as backed out.
int16_t edit_header_form(int16_t form) {
  int16_t status = edit_sale_form(static_cast<int16_t>(-form));
  return status == kOk ? kOk : kBackedOut;
}

// The clerk number serves both as a drawer number and as a salesperson's record number. With 4
// drawers, clerk 5 fails the strict test with message 308, but without strict goes on to the
// salesperson test.
bool check_clerk(bool strict, int16_t slot) {
  int16_t clerk = 0;
  get_record_field(slot, hf::kClerk, &clerk);
  if (strict && (clerk <= 0 || clerk > g_invoicing.drawer_count)) {
    show_status_message(kClerkNotDrawer, "");
    return false;
  }
  // Here kRecordInUse is the good result: the record exists. The tests before it keep a number
  // below 1 or an unopened file (-1) from reaching the call, and they end in the same message.
  if (clerk <= 0 || g_invoicing.files.salespeople < 0 ||
      check_file_record_free(clerk, g_invoicing.files.salespeople) != kRecordInUse) {
    show_status_message(kClerkNotSalesperson, "");
    return false;
  }
  return true;
}

// A refused number stays in the header buffer and is shown again on the next round; the loop ends
// only with a valid clerk or by leaving the form.
int16_t enter_clerk() {
  for (;;) {
    if (edit_sale_form(-kClerkForm) != kOk) return kBackedOut;
    if (check_clerk(true, g_invoicing.files.invoices)) return kOk;
  }
}

}  // namespace pos

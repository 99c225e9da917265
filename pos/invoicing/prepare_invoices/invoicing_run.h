// The state of one run of Prepare Invoices that its steps share: the open
// files, the settings taken at the start, and the sale in progress.
#pragma once

#include <cstdint>

#include "lib/data/record_lock.h"
#include "pos/invoicing/pos_settings.h"

namespace pos {

// Slots of the open files (-1 = not open).
struct InvoicingFiles {
  // QVPS of the program's company, kept for the whole run.
  int16_t invoices = -1, lines = -1, tickets = -1, presets = -1, preset_index = -1;
  int16_t invoice_numbers = -1, line_dept_clerk = -1, line_dept = -1;
  // QVPS opened around their use.
  int16_t drawers = -1, terminals = -1;
  // QVAR of the receivables company.
  int16_t customers = -1, customer_numbers = -1, customer_names = -1, customer_phones = -1;
  int16_t customer_zips = -1, tax_codes = -1, salespeople = -1, departments = -1, line_codes = -1;
};

// The sale being worked on.
struct SaleInProgress {
  int type = 0;           // row of the step table, 0-6
  int mode = 0;           // = type, 9 for a layaway
  int32_t header = 0;     // the header's record number, 0 until it is added
  int32_t customer = 0;   // the customer's record, 0 = none or a new one
  bool new_customer = false;  // a number not on file, added at completion
  int16_t form_cursor = 0;    // -1: the header forms are revisited (values shown)
  bool completed = false;
};

struct InvoicingRun {
  InvoicingFiles files;
  PosSettings settings;
  bool has_receivables = false;
  bool has_inventory = false;
  int16_t drawer_count = 0;   // field 3 of the drawer file's control record
  int32_t working_date = 0;   // day number
  int16_t default_price_level = 0;  // PosControl 140, of a new cash sale
  int16_t search_form = 2;    // customer search form 2, 3 or 4: the last one used
  char tax_id_label[8] = {};  // "Tax ID" when the firm has one
  SaleInProgress sale;
};

extern InvoicingRun g_invoicing;
// The lock of the sale's header: held from its add (or recall) to the end
// of the sale.
extern RecordLock g_header_lock;

// ---- One-line helpers over the buffers -----------------------------------

// Field n (record type 2) of the invoice header buffer.
void get_header_field(int16_t field, void* value);
void put_header_field(int16_t field, const void* value);
// Field n (record type 2) of the line file's buffer (a line or a tender).
void get_line_field(int16_t field, void* value);
void put_line_field(int16_t field, const void* value);
// Field n (record type 2) of any slot's buffer.
void get_record_field(int16_t slot, int16_t field, void* value);
void put_record_field(int16_t slot, int16_t field, const void* value);

// Edits form |n| from its first field (values shown first when n < 0).
// The form's result: 0 or 45.
[[nodiscard]] int16_t edit_sale_form(int16_t n);
constexpr int16_t kSaleScreenForm = 1;
constexpr int16_t kHeaderScreenForm = 2;

// The screen heading, the sale screen (form 1) and form n drawn.
void show_form_with_heading(int16_t n);
// The sale screen with every header value of the sale shown.
void show_sale_header();
// Clears one row of the sale screen.
void clear_sale_row(int16_t row);
// Message 62 ("Invalid Entry").
void show_invalid_entry();
// Message n with a text.
void show_status_message(int16_t n, const char* text);
// A money field of the header.
double header_amount(int16_t field);

}  // namespace pos

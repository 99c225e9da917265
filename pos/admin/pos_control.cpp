/*
 * Changes the counters kept in the control record and reads and saves the stations' terminal
 * records. Both counters hand their change as a lambda to change_control_record, which holds the
 * lock on record 0 from before the read until after the write, so that two stations cannot take
 * the same number. The company code repair works only on the record already in the buffer; reading
 * and writing it is left to the caller.
 */
#include "pos/admin/pos_control.h"

#include <cstring>

#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/system/company.h"
#include "lib/data/locks.h"
#include "lib/text/numbers.h"
#include "pos/invoicing/pos_files.h"

namespace {

constexpr int16_t kStationOfRecordOne = 99;

// Lock record 0, read it, change it, write it, unlock it.
template <typename Change>
int16_t change_control_record(int16_t slot, Change change) {
  // A failing step skips those after it, so a failed change is not written, but the unlock is
  // still reached. `locked` restricts it to a lock obtained here.
  bool locked = false;
  int16_t status = lock_file_record_waiting(0, slot, &locked);
  if (status != kOk) return report_data_file_error(status, slot);
  int32_t zero = 0;
  status = access_record(kControlRecord, &zero, slot, kReadWaiting);
  if (status == kOk) status = change();
  if (status == kOk) status = access_record(kControlRecord, &zero, slot, kWriteRecord);
  if (locked) unlock_file_record(0, slot);
  return status;
}

bool repair_code(int16_t field, int16_t slot) {
  char code[3] = {};
  if (get_field_value(kControlRecord, field, code, slot) != kOk) return false;
  if (is_valid_company_code(code)) return false;
  return put_field_value(kControlRecord, field, "00", slot) == kOk;
}

}  // namespace

int16_t take_next_ticket(int16_t invoices, int16_t* ticket) {
  return change_control_record(invoices, [&] {
    int16_t last = 0;
    int16_t status = get_field_value(kControlRecord, pos_control_field::kLastTicket, &last, invoices);
    // Added in 32 bits: 32767 + 1 gives 32768, which the test below turns into 1.
    int32_t next = static_cast<int32_t>(last) + 1;
    if (next <= 0 || next > kHighestTicket) next = 1;
    *ticket = static_cast<int16_t>(next);
    if (status == kOk) status = put_field_value(kControlRecord, pos_control_field::kLastTicket, ticket, invoices);
    return status;
  });
}

int16_t take_next_invoice_number(int16_t invoices, char* number) {
  return change_control_record(invoices, [&] {
    char text[kInvoiceNumberLength + 1] = {};
    int16_t status = get_field_value(kControlRecord, pos_control_field::kNextInvoiceNumber, text, invoices);
    // Copied before the raise: the caller gets 00001000 while 00001001 is stored.
    std::memcpy(number, text, sizeof text);
    if (status == kOk) status = increment_number_text(text, kInvoiceNumberLength);
    if (status == kOk) status = put_field_value(kControlRecord, pos_control_field::kNextInvoiceNumber, text, invoices);
    return status;
  });
}

bool repair_company_codes(int16_t invoices) {
  // Two statements on purpose: joining the calls with || would skip the second repair whenever the
  // first one succeeded.
  bool inventory = repair_code(pos_control_field::kInventoryCompany, invoices);
  bool receivables = repair_code(pos_control_field::kReceivablesCompany, invoices);
  return inventory || receivables;
}

int32_t terminal_record_of(int16_t station) { return station == kStationOfRecordOne ? 1 : station + 1; }

int16_t read_terminal_record(int16_t terminals, int16_t station) {
  int32_t n = terminal_record_of(station);
  // kOk here means the record is free.
  if (check_file_record_free(n, terminals) == kOk) return clear_record_fields(kDataRecord, terminals);
  return access_record(kDataRecord, &n, terminals, kReadWaiting);
}

int16_t save_terminal_record(int16_t terminals, int16_t station) {
  int32_t own = terminal_record_of(station);
  int16_t status = access_record(kDataRecord, &own, terminals, kWriteAtRecord);
  for (int32_t n = 1; n <= kTerminalRecords && status == kOk; ++n) {
    // Records in use keep their own settings; only free ones receive a copy.
    if (n == own || check_file_record_free(n, terminals) != kOk) continue;
    int32_t record = n;
    status = access_record(kDataRecord, &record, terminals, kWriteAtRecord);
  }
  return status;
}

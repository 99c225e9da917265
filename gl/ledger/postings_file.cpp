/*
 * Keeps the totals in record 0 of the postings file in step with the postings added and removed.
 * An add or a remove changes the data record first and then goes through count_into_totals, which
 * does its whole read, change and write of record 0 under one lock. Data and control records share
 * the slot's buffer, so the amount and the updated flag are taken out before record 0 is read over
 * them. The account type, which callers can get from account_type_of, decides whether the
 * profit-and-loss total moves too.
 */
#include "gl/ledger/postings_file.h"

#include <cstring>

#include "gl/ledger/ledger_files.h"
#include "lib/data/field_values.h"
#include "lib/data/index.h"
#include "lib/data/record_lock.h"
#include "lib/data/record_manager.h"
#include "lib/text/file_status.h"
#include "lib/text/message_hold.h"
#include "lib/text/numbers.h"

namespace {

double rounded(double value) {
  round_decimal(&value, 2, 'N');
  return value;
}

double control_double(int16_t field, int16_t slot) {
  double value = 0;
  (void)get_field_value(kControlRecord, field, &value, slot);
  return value;
}

// Record 0 locked, read, changed by `amount`, written and unlocked. A
// failure is shown once the lock is given back: the other stations' lines
// wait for it.
int16_t count_into_totals(int16_t slot, double amount, int16_t account_type, int sign, int32_t last_entered,
                          BatchTotals* after) {
  // Declared before the lock and so destroyed after it: on each return the lock is given back
  // first.
  MessageHold hold;
  RecordLock control;
  int16_t status = control.wait(0, slot);
  if (status != kOk) return report_data_file_error(status, slot);
  BatchTotals totals;
  // Totals read before the lock was granted could be out of date by now, so they are read only
  // here.
  status = read_batch_totals(slot, &totals);
  if (status != kOk) return status;
  totals = change_batch_totals(totals, amount, account_type, sign);
  (void)put_field_value(kControlRecord, posting_control_field::kBatchTotal, &totals.batch, slot);
  (void)put_field_value(kControlRecord, posting_control_field::kProfitAndLossTotal, &totals.profit_and_loss, slot);
  // 0 leaves the field as it is; it can't be a posting's number, since record 0 is the control
  // record.
  if (last_entered > 0) (void)put_field_value(kControlRecord, posting_control_field::kLastEntered, &last_entered, slot);
  int32_t zero = 0;
  status = access_record(kControlRecord, &zero, slot, kWriteRecord);
  if (status == kOk && after != nullptr) *after = totals;
  return status;
}

int16_t read_posting(int32_t record, int16_t slot) {
  int32_t n = record;
  return access_record(kDataRecord, &n, slot, kReadWaiting);
}

}  // namespace

BatchTotals change_batch_totals(BatchTotals totals, double amount, int16_t account_type, int sign) {
  double change = sign < 0 ? -amount : amount;
  // Rounding at each change keeps binary fractions from building up over many postings. A -250.10
  // posting on a type 4 account moves both totals by -250.10, one on type 1 only the batch.
  totals.batch = rounded(totals.batch + change);
  if (account_type >= kProfitAndLossType) totals.profit_and_loss = rounded(totals.profit_and_loss + change);
  return totals;
}

int32_t find_account_exactly(const char* number, int16_t index_slot) {
  // A shorter text is compared with its zeros behind it: no account's
  // number.
  uint8_t key[kIndexKeyLimit] = {};
  // At most seven characters are taken, so a longer text is cut and one that fills all seven needs
  // no ending zero.
  std::memcpy(key, number, strnlen(number, kAccountNumberLength));
  return search_index(key, kAccountNumberLength, 0, index_slot);
}

int16_t account_type_of(const char* number, int16_t accounts_slot, int16_t index_slot) {
  int32_t found = find_account_exactly(number, index_slot);
  // A failed search ends here like a missing account, so the caller can't tell the two apart by
  // the 0.
  if (found <= 0) return 0;
  if (access_record(kDataRecord, &found, accounts_slot, kReadWaiting) != kOk) return 0;
  uint8_t type = 0;
  (void)get_field_value(kDataRecord, account_field::kType, &type, accounts_slot);
  return type;
}

int16_t read_batch_totals(int16_t slot, BatchTotals* totals) {
  int32_t zero = 0;
  int16_t status = access_record(kControlRecord, &zero, slot, kReadWaiting);
  if (status != kOk) return status;
  totals->batch = control_double(posting_control_field::kBatchTotal, slot);
  totals->profit_and_loss = control_double(posting_control_field::kProfitAndLossTotal, slot);
  return kOk;
}

bool posting_is_updated(int16_t slot) {
  char updated[2] = {};
  (void)get_field_value(kDataRecord, posting_field::kUpdated, updated, slot);
  return updated[0] == 'Y';
}

int16_t add_posting_with_totals(int16_t slot, int16_t account_type, LastEntered last, int32_t* record,
                                BatchTotals* totals_after) {
  // The amount goes into the file as the totals count it.
  double amount = 0;
  (void)get_field_value(kDataRecord, posting_field::kAmount, &amount, slot);
  amount = rounded(amount);
  (void)put_field_value(kDataRecord, posting_field::kAmount, &amount, slot);
  // Must be asked while the posting is still in the buffer; count_into_totals replaces it with
  // record 0.
  bool counted = !posting_is_updated(slot);
  int32_t n = 0;
  int16_t status = access_record(kDataRecord, &n, slot, kAddRecord);
  if (status != kOk) return status;
  *record = n;
  // A posting that is already updated still goes in with kSet, but with amount 0.0, so only the
  // last entered changes.
  if (counted || last == LastEntered::kSet) {
    status = count_into_totals(slot, counted ? amount : 0.0, account_type, 1, last == LastEntered::kSet ? n : 0,
                               totals_after);
    if (status != kOk) return status;
  }
  return read_posting(n, slot);
}

int16_t remove_posting_with_totals(int16_t slot, int32_t record, int16_t account_type) {
  int16_t status = read_posting(record, slot);
  if (status != kOk) return status;
  double amount = 0;
  (void)get_field_value(kDataRecord, posting_field::kAmount, &amount, slot);
  bool counted = !posting_is_updated(slot);
  int32_t n = record;
  status = access_record(kDataRecord, &n, slot, kDeleteRecord);
  if (status != kOk || !counted) return status;
  // Sign -1 turns the amount round: removing a posting of -250.10 adds 250.10 to the batch.
  return count_into_totals(slot, amount, account_type, -1, 0, nullptr);
}

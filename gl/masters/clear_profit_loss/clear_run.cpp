/*
 * Plans and writes the closing entries in two walks over the accounts file. plan_clear sums and
 * counts the balances and then makes its checks; write_clearing_entries walks again with the same
 * test for an account, so that the entries written match the count agreed to. The helpers work on
 * the record last read into a file's buffer, which makes the order of reads and field calls
 * matter. The caller fills in the two accounts and the profit account's balance, and writes only
 * after plan_clear has returned 0, because the checks are not repeated while writing.
 */
#include "gl/masters/clear_profit_loss/clear_run.h"

#include <cmath>

#include "gl/ledger/ledger_files.h"
#include "gl/ledger/record_walk.h"
#include "gl/ledger/postings_file.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/text/file_status.h"
#include "lib/text/message.h"
#include "lib/text/numbers.h"

namespace {

constexpr int16_t kProfitDiffers = 117;
constexpr int16_t kNotEnoughRoom = 122;
constexpr int16_t kPostingsNotUpdated = 446;
constexpr char kClearText[] = "Clear Profit & Loss";

// Amounts are compared as whole cents, because sums of doubles rarely match to the last bit:
// -1999.999999 and -2000.00 both give -200000.
int64_t cents(double amount) { return std::llround(amount * 100); }

// A profit-and-loss account with a balance, read into the buffer.
bool has_profit_and_loss_balance(const ClearFiles& files, int32_t record, double* balance) {
  if (!read_record_in_use(files.accounts, record)) return false;
  uint8_t type = 0;
  (void)get_field_value(kDataRecord, account_field::kType, &type, files.accounts);
  (void)get_field_value(kDataRecord, account_field::kBalance, balance, files.accounts);
  // A balance that rounds to no cents, such as 0.004, counts as zero and gets no entry.
  return type >= kProfitAndLossType && cents(*balance) != 0;
}

// posting_is_updated looks at the record that read_record_in_use has just put into the buffer, so
// the two calls must stay in this order. Records not in use are passed over.
bool all_postings_updated(int16_t slot) {
  int32_t highest = highest_record_in_use(slot);
  for (int32_t record = 1; record <= highest; ++record)
    if (read_record_in_use(slot, record) && !posting_is_updated(slot)) return false;
  return true;
}

int16_t add_clearing_posting(const ClearFiles& files, const char* account, double amount, int16_t type,
                             const char* reference, int32_t date) {
  int16_t slot = files.postings;
  (void)clear_record_fields(kDataRecord, slot);
  // round_decimal changes its argument in place, so it works on a copy.
  double value = amount;
  round_decimal(&value, 2, 'N');
  // Adding 0.0 turns a negative zero into a plain zero and leaves other values as they are.
  value += 0.0;
  (void)put_field_value(kDataRecord, posting_field::kType, "J", slot);
  (void)put_field_value(kDataRecord, posting_field::kDescription, kClearText, slot);
  (void)put_field_value(kDataRecord, posting_field::kReference, reference, slot);
  (void)put_field_value(kDataRecord, posting_field::kDate, &date, slot);
  (void)put_field_value(kDataRecord, posting_field::kAccount, account, slot);
  (void)put_field_value(kDataRecord, posting_field::kAmount, &value, slot);
  int32_t record = 0;
  return add_posting_with_totals(slot, type, LastEntered::kKeep, &record);
}

// Builds the seven-character number from the account in the buffer, three characters of main, two
// of sub and two of department: "400", "00" and "00" give "4000000". It must run before another
// account is read.
void account_number(const ClearFiles& files, char* number) {
  char part[4] = {};
  (void)get_field_value(kDataRecord, account_field::kMain, part, files.accounts);
  number[0] = part[0], number[1] = part[1], number[2] = part[2];
  (void)get_field_value(kDataRecord, account_field::kSub, part, files.accounts);
  number[3] = part[0], number[4] = part[1];
  (void)get_field_value(kDataRecord, account_field::kDepartment, part, files.accounts);
  number[5] = part[0], number[6] = part[1];
  number[7] = 0;
}

}  // namespace

int16_t plan_clear(const ClearFiles& files, ClearPlan* plan) {
  // The sum and the count start again here, so one plan can be worked out repeatedly;
  // profit_balance is the caller's and is left alone.
  plan->profit = 0;
  plan->entries = 0;
  int32_t highest = highest_record_in_use(files.accounts);
  for (int32_t record = 1; record <= highest; ++record) {
    double balance = 0;
    if (!has_profit_and_loss_balance(files, record, &balance)) continue;
    plan->profit += balance;
    // Rounding after each addition keeps small binary errors from building up over many accounts.
    round_decimal(&plan->profit, 2, 'N');
    ++plan->entries;
  }
  // The two extra entries move the profit. Balances of -5000.00 and 3000.00 give a profit of
  // -2000.00 and 4 entries; -500.00 and 500.00 cancel out and give only 2.
  if (cents(plan->profit) != 0) plan->entries += 2;
  if (cents(plan->profit) != cents(plan->profit_balance))
    return show_message(0, kProfitDiffers, plan->profit_account);
  if (!all_postings_updated(files.postings)) return show_message(0, kPostingsNotUpdated, data_file_name(files.postings));
  int32_t header[4] = {};
  int16_t status = read_file_header(header, files.postings);
  if (status != kOk) return status;
  plan->free_records = header[kHeaderCapacity] - header[kHeaderInUse];
  // Exactly enough room passes: 4 entries fit into 4 free records, but not into 3.
  if (plan->free_records < plan->entries) return show_message(0, kNotEnoughRoom, data_file_name(files.postings));
  return kOk;
}

int16_t write_clearing_entries(const ClearFiles& files, const ClearPlan& plan, const char* reference, int32_t date) {
  int32_t zero = 0;
  // The control record is read first because only two of its fields change and the whole record is
  // written back.
  int16_t status = access_record(kControlRecord, &zero, files.accounts, kReadWaiting);
  if (status != kOk) return status;
  (void)put_field_value(kControlRecord, gl_control_field::kProfitAccount, plan.profit_account, files.accounts);
  (void)put_field_value(kControlRecord, gl_control_field::kRetainedEarnings, plan.retained_earnings, files.accounts);
  status = access_record(kControlRecord, &zero, files.accounts, kWriteRecord);
  if (status != kOk) return status;
  int32_t highest = highest_record_in_use(files.accounts);
  for (int32_t record = 1; record <= highest; ++record) {
    double balance = 0;
    if (!has_profit_and_loss_balance(files, record, &balance)) continue;
    uint8_t type = 0;
    (void)get_field_value(kDataRecord, account_field::kType, &type, files.accounts);
    char number[8];
    account_number(files, number);
    // The opposite amount brings the account to zero: a balance of -5000.00 gets a posting of
    // 5000.00.
    status = add_clearing_posting(files, number, -balance, type, reference, date);
    if (status != kOk) return status;
  }
  if (cents(plan.profit) == 0) return kOk;
  int16_t profit_type = account_type_of(plan.profit_account, files.accounts, files.account_index);
  // With a profit of -2000.00 the profit account gets 2000.00 and retained earnings -2000.00, so
  // these two entries cancel each other.
  status = add_clearing_posting(files, plan.profit_account, -plan.profit, profit_type, reference, date);
  if (status != kOk) return status;
  int16_t retained_type = account_type_of(plan.retained_earnings, files.accounts, files.account_index);
  return add_clearing_posting(files, plan.retained_earnings, plan.profit, retained_type, reference, date);
}

/*
 * Posts the waiting postings into the accounts, their months and the employees, closing a month
 * first if asked. update_masters_run builds a Run, which checks, closes the month, posts each
 * posting as one unit and ends with the net profit entry. The functions share one record buffer
 * per file slot, so a record is read, changed there and written before another of that file is
 * loaded. A failed write ends the run, while a posting that lacks a date, an account or its
 * employee is only listed as waiting. Clearing the updated postings is a separate entry that
 * rebuilds the batch totals.
 */
#include "gl/posting/update_masters/masters_run.h"

#include <cstring>
#include <string>
#include <vector>

#include "gl/ledger/employee_records.h"
#include "gl/ledger/ledger_files.h"
#include "gl/ledger/record_walk.h"
#include "gl/ledger/postings_file.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/index.h"
#include "lib/data/posting_unit.h"
#include "lib/data/record_manager.h"
#include "lib/text/file_status.h"
#include "lib/text/format.h"
#include "lib/text/message.h"
#include "lib/text/numbers.h"

namespace {

constexpr int16_t kNoFreeRecordsForEntries = 119;
constexpr int16_t kMonthClosedAndCleared = 120;
constexpr int16_t kAccountMissing = 175;  // the account number is the message's text
constexpr int16_t kEmployeeMissing = 240;
constexpr int16_t kNoDate = 178;
constexpr uint8_t kCountLimit = 255;  // the counts are one byte

// The texts of the generated entries.
constexpr char kNetProfitEntry[] = "Net Profit Entry";
constexpr char kNetProfitAdjustment[] = "Net Profit Adjustment";
constexpr char kRetainedEarningsAdj[] = "Retained Earnings Adj";
constexpr char kYearEndClear[] = "Year End Clear";

// Brings an amount to two decimals, so that binary fractions do not pile up over many additions.
double rounded(double value) {
  round_decimal(&value, 2, 'N');
  return value;
}

template <typename T>
T field(int16_t record_type, int16_t number, int16_t slot) {
  // The value starts at zero and the status of the read is ignored, so a field that is not
  // delivered counts as 0. T has to match the stored type: uint8_t for a count, double for an
  // amount.
  T value{};
  (void)get_field_value(record_type, number, &value, slot);
  return value;
}

int16_t read_record(int16_t slot, int32_t record) {
  // access_record takes the record number by address, so it gets a copy and the caller's loop
  // counter stays out of its reach.
  int32_t n = record;
  return access_record(kDataRecord, &n, slot, kReadWaiting);
}

int16_t write_record(int16_t slot, int32_t record) {
  int32_t n = record;
  return access_record(kDataRecord, &n, slot, kWriteRecord);
}

// The units of a run commit together every so many postings (or every
// second), so that the syncs of a long run are shared.
constexpr GroupCommit kGroup = {50, 1000};

// Runs the changes of a run as posting units: each lands whole or, after a
// crash at any write, not at all; a run stopped on a failure drops the units
// not yet committed. 0 or the status (shown).
template <typename Units>
int16_t in_posting_units(const std::vector<int16_t>& slots, Units units) {
  // `slots` must not be empty, as a failure to begin or finish is reported against its first file.
  // A failure inside units() is passed on as it is, without a second report.
  int16_t status = begin_posting_units(slots, kGroup);
  if (status != kOk) return report_data_file_error(status, slots[0]);
  status = units();
  if (status != kOk) {
    abandon_posting_units();
    return status;
  }
  status = finish_posting_units();
  return status == kOk ? kOk : report_data_file_error(status, slots[0]);
}

// An account and its months, read together into the buffers.
int16_t read_account(const UpdateFiles& files, int32_t record) {
  int16_t status = read_record(files.accounts, record);
  if (status != kOk) return status;
  // An account may have no months record. The buffer is cleared then, so that the months of the
  // account read before are not taken for this one's; write_account makes the same test and writes
  // no months.
  if (!record_in_use(files.periods, record)) {
    (void)clear_record_fields(kDataRecord, files.periods);
    return kOk;
  }
  return read_record(files.periods, record);
}

// The months first: a stop between the two writes leaves the account
// itself as it was.
int16_t write_account(const UpdateFiles& files, int32_t record) {
  int16_t status = kOk;
  if (record_in_use(files.periods, record)) status = write_record(files.periods, record);
  if (status != kOk) return status;
  return write_record(files.accounts, record);
}

// What the run takes from one posting.
struct PostingValues {
  int32_t record = 0;
  double amount = 0;
  // Room for a seven-character number such as 6000000 and its closing zero.
  char account[8] = {};
  int16_t employee = 0;
  uint8_t count = 0;
  uint8_t payroll_type = 0;
  int32_t date = 0;
};

// Copies the fields out of the buffer, because generated entries are built in the same postings
// buffer and overwrite it while the posting is still being worked on.
PostingValues posting_values(int16_t slot, int32_t record) {
  PostingValues p;
  p.record = record;
  p.amount = field<double>(kDataRecord, posting_field::kAmount, slot);
  (void)get_field_value(kDataRecord, posting_field::kAccount, p.account, slot);
  p.employee = field<int16_t>(kDataRecord, posting_field::kEmployee, slot);
  p.count = field<uint8_t>(kDataRecord, posting_field::kCount, slot);
  p.payroll_type = field<uint8_t>(kDataRecord, posting_field::kPayrollType, slot);
  p.date = field<int32_t>(kDataRecord, posting_field::kDate, slot);
  return p;
}

// A posting the run takes: in use, not yet updated, dated on or before the
// cut-off. Read into the buffer.
bool takes_posting(const UpdateFiles& files, int32_t record, int32_t cut_off) {
  if (!record_in_use(files.postings, record) || read_record(files.postings, record) != kOk) return false;
  if (posting_is_updated(files.postings)) return false;
  // A date of 0 passes this test as well; post_one then lists the posting as waiting.
  return field<int32_t>(kDataRecord, posting_field::kDate, files.postings) <= cut_off;
}

void add_count(int16_t field_number, uint8_t count, int16_t slot) {
  uint8_t value = field<uint8_t>(kDataRecord, field_number, slot);
  // The sum is made in int, so it cannot wrap before the test: 250 + 10 gives 260 and is stored as
  // 255.
  value = static_cast<uint8_t>(value + count > kCountLimit ? kCountLimit : value + count);
  (void)put_field_value(kDataRecord, field_number, &value, slot);
}

// Changes the buffer only: the caller reads the record before and writes it after. The sum is
// rounded, not just the amount added, so the new figure has two decimals whatever the old one
// held.
void add_amount(int16_t record_type, int16_t field_number, double amount, int16_t slot) {
  double value = rounded(field<double>(record_type, field_number, slot) + amount);
  (void)put_field_value(record_type, field_number, &value, slot);
}

// Pay (types 1-2) adds the amount, deductions (3-9, entered as credits)
// subtract it, in the quarter and the year; the counts add the posting's.
int16_t post_to_employee(const UpdateFiles& files, int32_t record, const PostingValues& p) {
  int16_t status = read_record(files.employees, record);
  if (status != kOk) return status;
  int16_t t = p.payroll_type;
  // Type 1 with 100.00 adds 100.00; type 3 with -20.00 adds 20.00 to that deduction. A type
  // outside 1-9 changes no amount, but the counts below still grow.
  if (t >= 1 && t <= 9) {
    double change = t <= 2 ? p.amount : -p.amount;
    add_amount(kDataRecord, employee_field::quarter_amount(t), change, files.employees);
    add_amount(kDataRecord, employee_field::year_amount(t), change, files.employees);
  }
  add_count(employee_field::kQuarterCount, p.count, files.employees);
  add_count(employee_field::kYearCount, p.count, files.employees);
  return write_record(files.employees, record);
}

// A walk tells which amounts of an account a late posting of month n touches: the history of that
// month, the accumulated balance of each listed month, and the current balance (month 0). Both
// buffers of the account must be loaded, and the caller writes them.
void apply_walk(const UpdateFiles& files, const HistoryWalk& walk, int32_t n, double amount) {
  if (walk.own_month) add_to_account_amount(files, 'M', static_cast<int16_t>(month_of_index(n)), amount);
  for (int32_t i : walk.accumulated) add_to_account_amount(files, 'Y', static_cast<int16_t>(month_of_index(i)), amount);
  if (walk.balance) add_to_account_amount(files, 'Y', 0, amount);
}

// One run, from the checks to the net profit entry. It keeps references to the files and the
// options, so both have to outlive it; update_masters_run uses it within a single expression.
class Run {
 public:
  Run(const UpdateFiles& files, const UpdateOptions& options)
      : files_(files), options_(options), periods_(run_periods(options.cut_off, options.fiscal_month)) {}

  UpdateResult run();

 private:
  int16_t check_before_changing();
  int16_t post_everything();
  int16_t close_the_month();
  // The files whose records the run changes; it uses the two index slots for lookups. Accounts
  // come first, so a failure to begin or finish is reported against that file.
  std::vector<int16_t> every_file() const {
    return {files_.accounts, files_.periods, files_.postings, files_.employees};
  }
  int16_t post_one(int32_t record);
  int16_t post_into_history(const PostingValues& p, int32_t account, int16_t type, int32_t n);
  int16_t add_generated_entry(int32_t date, const char* text, const char* account, double amount);
  int16_t take_out_of_totals(const PostingValues& p, int16_t type);
  int16_t end_of_run();
  // An empty number gives 0 without a lookup, which the callers treat like an account not found.
  int32_t account_record(const char* number) const { return number[0] ? find_account_exactly(number, files_.account_index) : 0; }

  const UpdateFiles& files_;
  const UpdateOptions& options_;
  RunPeriods periods_;
  // Profit or loss of the current-period postings that has not yet reached the profit account. It
  // is stored in the control record with each posting, so a later run can pick it up after a stop.
  double run_profit_ = 0;
  UpdateResult result_;
};

int16_t Run::check_before_changing() {
  // Room matters only with the profit option; without it no entry is generated and the count is
  // skipped.
  if (options_.profit && free_record_count(files_.postings) < count_records_needed(files_, options_, periods_))
    return show_message(0, kNoFreeRecordsForEntries, data_file_name(files_.postings));
  if (options_.history == 'Y') {
    int32_t zero = 0;
    int16_t status = access_record(kControlRecord, &zero, files_.accounts, kReadWaiting);
    if (status != kOk) return status;
    int32_t closed = field<int32_t>(kControlRecord, gl_control_field::kClosedMonth, files_.accounts);
    // After a clear the current period no longer holds the month, and copying it again would
    // overwrite the month's history. A mark of 0 means that no such close is recorded. The mark is
    // a month index, not a number from 1 to 12, so the same month a year later is let through.
    if (closed != 0 && closed == closed_month_index(periods_.cut_off, options_.history_month)) {
      char month[4];
      format_string(month, sizeof month, "%d", options_.history_month);
      return show_message(0, kMonthClosedAndCleared, month);
    }
  }
  return kOk;
}

UpdateResult Run::run() {
  // The checks run before any unit is begun, so a refusal leaves the files untouched.
  result_.status = check_before_changing();
  if (result_.status != kOk) return result_;
  result_.status = in_posting_units(every_file(), [this] { return post_everything(); });
  return result_;
}

int16_t Run::post_everything() {
  // The close comes before the postings: the current period still holds the month being closed,
  // and new postings must not be mixed into what is copied or cleared.
  if (options_.history == 'Y' || options_.clear == 'Y') {
    // The whole close and its mark are one unit: a close stopped half way
    // would clear some accounts without the mark that keeps their history.
    int16_t status = close_the_month();
    if (status == kOk) status = end_posting_unit();
    if (status != kOk) return status;
  }
  int32_t zero = 0;
  int16_t status = access_record(kControlRecord, &zero, files_.postings, kReadWaiting);
  if (status != kOk) return status;
  // Starts from the stored figure, not from 0, so that the profit of postings committed by a run
  // that stopped is still carried forward.
  run_profit_ = field<double>(kControlRecord, posting_control_field::kNetProfit, files_.postings);
  // Taken once, before any entry is generated. An entry added beyond it is not visited, and one
  // placed in a gap below it is already marked updated and is passed over.
  int32_t highest = highest_record_in_use(files_.postings);
  for (int32_t record = 1; record <= highest; ++record) {
    if (!takes_posting(files_, record, options_.cut_off)) continue;
    // A posting's employee, accounts, generated entries, mark and batch
    // totals are one unit: a rerun after a crash posts it exactly once.
    status = post_one(record);
    if (status == kOk) status = end_posting_unit();
    if (status != kOk) return status;
  }
  status = end_of_run();
  return status == kOk ? end_posting_unit() : status;
}

int16_t Run::close_the_month() {
  int16_t status = close_month(files_, options_.history, options_.clear, options_.history_month);
  // Only a close that clears leaves a mark. Copying alone can be repeated, as the current period
  // is still there.
  if (status != kOk || options_.clear != 'Y') return status;
  int32_t zero = 0;
  int32_t closed = closed_month_index(periods_.cut_off, options_.history_month);
  // Record 0 is read first so that the write changes the mark and keeps the other fields.
  status = access_record(kControlRecord, &zero, files_.accounts, kReadWaiting);
  if (status != kOk) return status;
  (void)put_field_value(kControlRecord, gl_control_field::kClosedMonth, &closed, files_.accounts);
  return access_record(kControlRecord, &zero, files_.accounts, kWriteRecord);
}

// Expects the posting in the buffer, where takes_posting has read it. The lookups come before the
// first write, so a posting that has to wait changes nothing; it returns kOk, and the run goes on
// with the next one.
int16_t Run::post_one(int32_t record) {
  PostingValues p = posting_values(files_.postings, record);
  if (p.date <= 0) {
    result_.waiting.push_back({record, Waits::kNoDate});
    char number[12];
    format_string(number, sizeof number, "%ld", static_cast<long>(record));
    show_message(0, kNoDate, number);
    return kOk;
  }
  int32_t account = find_account_exactly(p.account, files_.account_index);
  if (account <= 0) {
    result_.waiting.push_back({record, Waits::kAccountMissing});
    show_message(0, kAccountMissing, p.account);
    return kOk;
  }
  if (p.employee != 0) {
    int32_t employee = find_employee_exactly(p.employee, files_.employee_index);
    if (employee <= 0) {
      result_.waiting.push_back({record, Waits::kEmployeeMissing});
      char number[8];
      format_string(number, sizeof number, "%d", p.employee);
      show_message(0, kEmployeeMissing, number);
      return kOk;
    }
    int16_t status = post_to_employee(files_, employee, p);
    if (status != kOk) return status;
  }
  int16_t status = read_account(files_, account);
  if (status != kOk) return status;
  // Read now, because posting into history loads other accounts into the same buffer and the type
  // is needed again for the batch totals.
  int16_t type = field<uint8_t>(kDataRecord, account_field::kType, files_.accounts);
  int32_t n = month_index(p.date);
  // With the cut-off in March and the earlier-months option, a January posting goes into history;
  // without the option it goes into the current period like a March one. Only the second branch
  // adds to run_profit_, since the history branch handles the profit account itself.
  if (n < periods_.cut_off && options_.earlier_months) {
    status = post_into_history(p, account, type, n);
  } else {
    add_to_account_amount(files_, 'M', 0, p.amount);
    add_to_account_amount(files_, 'Y', 0, p.amount);
    status = write_account(files_, account);
    if (type >= kProfitAndLossType) run_profit_ = rounded(run_profit_ + p.amount);
  }
  if (status != kOk) return status;
  // The generated entries used the buffer: the posting is read again.
  status = read_record(files_.postings, record);
  if (status != kOk) return status;
  (void)put_field_value(kDataRecord, posting_field::kPosted, "Y", files_.postings);
  (void)put_field_value(kDataRecord, posting_field::kUpdated, "Y", files_.postings);
  status = write_record(files_.postings, record);
  if (status != kOk) return status;
  ++result_.posted;
  // Belongs to the same unit as the mark, so a posting is not left marked as updated while its
  // amount still stands in the batch totals.
  return take_out_of_totals(p, type);
}

// Posts to up to three accounts in turn: the posting's own, the current-year profit and retained
// earnings. They share one pair of buffers, so each is written before the next is read. Only a
// profit-and-loss posting goes past the first.
int16_t Run::post_into_history(const PostingValues& p, int32_t account, int16_t type, int32_t n) {
  bool profit_and_loss = type >= kProfitAndLossType;
  apply_walk(files_, profit_and_loss ? profit_and_loss_walk(n, periods_) : balance_sheet_walk(n, periods_), n,
             p.amount);
  int16_t status = write_account(files_, account);
  if (status != kOk || !profit_and_loss) return status;

  // 0 when the option is off or the account is not found. The profit account is then skipped, but
  // the retained-earnings part below can still run.
  int32_t profit = options_.profit ? account_record(options_.profit_account) : 0;
  if (profit > 0) {
    status = read_account(files_, profit);
    if (status != kOk) return status;
    HistoryWalk walk = profit_and_loss_walk(n, periods_);
    apply_walk(files_, walk, n, p.amount);
    status = write_account(files_, profit);
    if (status != kOk) return status;
    // The adjustment entry stands for the amount just added to the profit account's own month, so
    // it is generated only when the walk touches that month.
    if (walk.own_month) {
      status = add_generated_entry(month_end_day(p.date), kNetProfitAdjustment, options_.profit_account, p.amount);
      if (status != kOk) return status;
    }
  }
  if (!in_earlier_fiscal_year(n, periods_)) return kOk;
  // Last year's profit or loss belongs to retained earnings now, with or
  // without the profit option: the ledger stays in balance.
  int32_t retained = account_record(options_.retained_earnings);
  if (retained <= 0) return kOk;
  if (options_.profit) {
    // For 100.00 the three entries are 100.00 for retained earnings, -100.00 for the posting's
    // account and -100.00 for the profit account, all with the same year-end date. They go into
    // the postings file only; the retained-earnings balances change further down.
    int32_t year_end = month_end_of_index(fiscal_year_end_index(n, options_.fiscal_month));
    status = add_generated_entry(year_end, kRetainedEarningsAdj, options_.retained_earnings, p.amount);
    if (status == kOk) status = add_generated_entry(year_end, kYearEndClear, p.account, rounded(-p.amount));
    if (status == kOk) status = add_generated_entry(year_end, kYearEndClear, options_.profit_account, -p.amount);
    if (status != kOk) return status;
  }
  status = read_account(files_, retained);
  if (status != kOk) return status;
  // Only accumulated balances and the current balance are raised here; the month history and the
  // current period of retained earnings stay as they are.
  for (int32_t i : retained_earnings_months(periods_))
    add_to_account_amount(files_, 'Y', static_cast<int16_t>(month_of_index(i)), p.amount);
  add_to_account_amount(files_, 'Y', 0, p.amount);
  return write_account(files_, retained);
}

// A journal entry born updated: it changes neither batch total.
int16_t Run::add_generated_entry(int32_t date, const char* text, const char* account, double amount) {
  // An amount of 0 gives no entry and is not a failure. The profit option is tested here too, so
  // no caller can generate an entry without it.
  if (amount == 0 || !options_.profit) return kOk;
  // The entry is built in the postings buffer, so the posting loaded there is lost and post_one
  // has to read its own again.
  int16_t slot = files_.postings;
  (void)clear_record_fields(kDataRecord, slot);
  double value = rounded(amount);
  (void)put_field_value(kDataRecord, posting_field::kType, "J", slot);
  (void)put_field_value(kDataRecord, posting_field::kReference, options_.reference, slot);
  (void)put_field_value(kDataRecord, posting_field::kAccount, account, slot);
  (void)put_field_value(kDataRecord, posting_field::kAmount, &value, slot);
  (void)put_field_value(kDataRecord, posting_field::kDescription, text, slot);
  (void)put_field_value(kDataRecord, posting_field::kDate, &date, slot);
  (void)put_field_value(kDataRecord, posting_field::kPosted, "Y", slot);
  (void)put_field_value(kDataRecord, posting_field::kUpdated, "Y", slot);
  int32_t record = 0;
  int16_t status = add_posting_with_totals(slot, 0, LastEntered::kKeep, &record);
  if (status != kOk) return status;
  ++result_.generated;
  int32_t zero = 0;
  // The file now holds an updated posting, and the control record has to say so until
  // clear_and_count sets the field back to 'N'.
  status = access_record(kControlRecord, &zero, slot, kReadWaiting);
  if (status != kOk) return status;
  (void)put_field_value(kControlRecord, posting_control_field::kUpdatedPresent, "Y", slot);
  return access_record(kControlRecord, &zero, slot, kWriteRecord);
}

int16_t Run::take_out_of_totals(const PostingValues& p, int16_t type) {
  int16_t slot = files_.postings;
  BatchTotals totals;
  int16_t status = read_batch_totals(slot, &totals);
  if (status != kOk) return status;
  // The factor -1 takes the amount out, the reverse of the 1 with which clear_and_count adds it.
  // The account type goes along because the profit-and-loss total is kept beside the batch total.
  totals = change_batch_totals(totals, p.amount, type, -1);
  int32_t none = 0;
  (void)put_field_value(kControlRecord, posting_control_field::kLastEntered, &none, slot);
  (void)put_field_value(kControlRecord, posting_control_field::kUpdatedPresent, "Y", slot);
  (void)put_field_value(kControlRecord, posting_control_field::kBatchTotal, &totals.batch, slot);
  (void)put_field_value(kControlRecord, posting_control_field::kProfitAndLossTotal, &totals.profit_and_loss, slot);
  (void)put_field_value(kControlRecord, posting_control_field::kNetProfit, &run_profit_, slot);
  // One write carries the reduced totals and the run's profit so far, so the two agree after a
  // stop.
  int32_t zero = 0;
  return access_record(kControlRecord, &zero, slot, kWriteRecord);
}

int16_t Run::end_of_run() {
  int16_t status = kOk;
  int32_t profit = options_.profit ? account_record(options_.profit_account) : 0;
  // The entry, the addition to the account and the reset of the stored profit below form one unit,
  // so a rerun after a stop cannot add the same profit twice.
  if (run_profit_ != 0 && profit > 0) {
    status = add_generated_entry(options_.entry_date, kNetProfitEntry, options_.profit_account, run_profit_);
    if (status == kOk) status = read_account(files_, profit);
    if (status != kOk) return status;
    add_to_account_amount(files_, 'M', 0, run_profit_);
    add_to_account_amount(files_, 'Y', 0, run_profit_);
    status = write_account(files_, profit);
    if (status != kOk) return status;
  }
  int32_t zero = 0;
  status = access_record(kControlRecord, &zero, files_.postings, kReadWaiting);
  if (status != kOk) return status;
  // The stored profit goes back to 0, because the next run starts from this field.
  double none = 0;
  (void)put_field_value(kControlRecord, posting_control_field::kNetProfit, &none, files_.postings);
  return access_record(kControlRecord, &zero, files_.postings, kWriteRecord);
}

// Recounts from nothing: updated postings are deleted and each one left adds its amount, so the
// result does not depend on the totals stored before. The stored net profit is left alone.
int16_t clear_and_count(const UpdateFiles& files) {
  int16_t slot = files.postings;
  BatchTotals totals;
  int32_t highest = highest_record_in_use(slot);
  for (int32_t record = 1; record <= highest; ++record) {
    if (!record_in_use(slot, record)) continue;
    int16_t status = read_record(slot, record);
    if (status != kOk) return status;
    if (posting_is_updated(slot)) {
      int32_t n = record;
      status = access_record(kDataRecord, &n, slot, kDeleteRecord);
      if (status != kOk) return status;
      continue;
    }
    PostingValues p = posting_values(slot, record);
    totals = change_batch_totals(totals, p.amount, account_type_of(p.account, files.accounts, files.account_index), 1);
  }
  int32_t zero = 0;
  int16_t status = access_record(kControlRecord, &zero, slot, kReadWaiting);
  if (status != kOk) return status;
  (void)put_field_value(kControlRecord, posting_control_field::kBatchTotal, &totals.batch, slot);
  (void)put_field_value(kControlRecord, posting_control_field::kProfitAndLossTotal, &totals.profit_and_loss, slot);
  (void)put_field_value(kControlRecord, posting_control_field::kUpdatedPresent, "N", slot);
  return access_record(kControlRecord, &zero, slot, kWriteRecord);
}

}  // namespace

int32_t closed_month_index(int32_t cut_off_index, int16_t month) {
  // Adding 12 before the remainder keeps it from going negative. With a cut-off in March, month 3
  // steps back 0, month 12 steps back (3 - 12 + 12) % 12 = 3 to the December before, and month 4
  // steps back 11.
  return cut_off_index - (month_of_index(cut_off_index) - month + 12) % 12;
}

// Walks the postings with the same test as the run and adds up what the late ones will generate.
// Employees are not looked up, so a posting that will wait for its employee is counted too. The
// walk overwrites the postings and accounts buffers.
int32_t count_records_needed(const UpdateFiles& files, const UpdateOptions& options, const RunPeriods& periods) {
  if (!options.profit) return 0;
  // Reserved even if the profit turns out to be 0 and no entry is made.
  int32_t needed = 1;  // the net-profit entry
  if (!options.earlier_months) return needed;
  int32_t highest = highest_record_in_use(files.postings);
  for (int32_t record = 1; record <= highest; ++record) {
    if (!takes_posting(files, record, options.cut_off)) continue;
    PostingValues p = posting_values(files.postings, record);
    int32_t n = month_index(p.date);
    // An undated posting will wait, and one in the cut-off month goes into the current period;
    // neither generates entries of its own.
    if (n <= 0 || n >= periods.cut_off) continue;
    int32_t account = find_account_exactly(p.account, files.account_index);
    if (account <= 0 || read_record(files.accounts, account) != kOk) continue;
    // A balance-sheet posting is finished once its own account is written, so it needs no further
    // records.
    if (field<uint8_t>(kDataRecord, account_field::kType, files.accounts) < kProfitAndLossType) continue;
    needed += generated_entries_for(n, periods);
  }
  return needed;
}

int16_t close_month(const UpdateFiles& files, char history, char clear, int16_t month) {
  int32_t zero = 0;
  // No field of the control record is used here; a failed read ends the close before any account
  // is changed.
  int16_t status = access_record(kControlRecord, &zero, files.accounts, kReadWaiting);
  if (status != kOk) return status;
  int32_t highest = highest_record_in_use(files.accounts);
  for (int32_t record = 1; record <= highest; ++record) {
    if (!record_in_use(files.accounts, record)) continue;
    // An account that cannot be read is skipped; the record manager has
    // shown why.
    if (read_account(files, record) != kOk) continue;
    // The copy has to come before the clear, or 0 would go into the history. With a current period
    // of 120.00 and a balance of 900.00, closing month 3 stores 120.00 as its history and 900.00
    // as its accumulated balance; the clear then zeroes the current period and leaves the balance
    // at 900.00.
    if (history == 'Y') {
      double period = field<double>(kDataRecord, account_field::kCurrentPeriod, files.accounts);
      double balance = field<double>(kDataRecord, account_field::kBalance, files.accounts);
      (void)put_field_value(kDataRecord, period_field::history(month), &period, files.periods);
      (void)put_field_value(kDataRecord, period_field::accumulated(month), &balance, files.periods);
    }
    if (clear == 'Y') {
      double none = 0;
      (void)put_field_value(kDataRecord, account_field::kCurrentPeriod, &none, files.accounts);
    }
    status = write_account(files, record);
    if (status != kOk) return status;
  }
  return kOk;
}

void add_to_account_amount(const UpdateFiles& files, char kind, int16_t month, double amount) {
  // Month 0 lies in the accounts buffer and months 1-12 in the periods buffer, so write_account
  // has to follow to keep either change. Any kind other than 'M' is taken as the balance side.
  if (month == 0) {
    add_amount(kDataRecord, kind == 'M' ? account_field::kCurrentPeriod : account_field::kBalance, amount,
               files.accounts);
  } else {
    add_amount(kDataRecord, kind == 'M' ? period_field::history(month) : period_field::accumulated(month), amount,
               files.periods);
  }
}

UpdateResult update_masters_run(const UpdateFiles& files, const UpdateOptions& options) {
  return Run(files, options).run();
}

// The deletes and the new totals land together.
int16_t clear_updated_postings(const UpdateFiles& files) {
  // The accounts serve only to find the type of each posting left, so the postings file alone
  // takes part in the unit.
  return in_posting_units({files.postings}, [&files] {
    int16_t status = clear_and_count(files);
    return status == kOk ? end_posting_unit() : status;
  });
}

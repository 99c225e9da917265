#include "gl/ledger/account_records.h"

#include <cstring>

#include "gl/ledger/ledger_files.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/index.h"
#include "lib/data/journal.h"
#include "lib/data/record_lock.h"
#include "lib/data/record_manager.h"
#include "lib/text/file_status.h"
#include "lib/text/message.h"
#include "lib/text/message_hold.h"

namespace {

constexpr int16_t kOwnsAutopostEntries = 105;
constexpr int16_t kOwnsFormatLines = 124;
constexpr int16_t kHoldsAmounts = 126;

const int16_t kAutopostChain[] = {account_field::kFirstAutopost, account_field::kLastAutopost};
const int16_t kFormatLineChains[] = {account_field::kFirstLineBefore, account_field::kLastLineBefore,
                                     account_field::kFirstLineAfter, account_field::kLastLineAfter};
const int16_t kAccountAmounts[] = {account_field::kCurrentPeriod, account_field::kBalance};

// The fields read and written here are the ledger files' own (ledger_files.h):
// a field that is not there is a dictionary fault, shown by the record manager.
int32_t long_field(int16_t field, int16_t slot) {
  int32_t value = 0;
  (void)get_field_value(kDataRecord, field, &value, slot);
  return value;
}

double double_field(int16_t field, int16_t slot) {
  double value = 0;
  (void)get_field_value(kDataRecord, field, &value, slot);
  return value;
}

template <std::size_t N>
bool any_link(const int16_t (&fields)[N], int16_t slot) {
  for (int16_t f : fields)
    if (long_field(f, slot) != 0) return true;
  return false;
}

bool holds_amounts(const AccountFiles& files) {
  for (int16_t f : kAccountAmounts)
    if (double_field(f, files.accounts) != 0) return true;
  for (int16_t month = 1; month <= kMonthsInYear; ++month) {
    const int16_t fields[] = {period_field::history(month), period_field::budget(month),
                              period_field::accumulated(month)};
    for (int16_t f : fields)
      if (double_field(f, files.periods) != 0) return true;
  }
  return false;
}

// Adds the account (the locks of the add held) and writes its months.
[[nodiscard]] int16_t add_account_pair(const AccountFiles& files, int32_t* record) {
  int32_t found = search_account(files);
  if (found > 0) return kAlreadyOnFile;
  if (found != kSearchNotFound) return show_message(0, static_cast<int16_t>(-found), data_file_name(files.accounts));
  int32_t n = 0;
  int16_t status = access_record(kDataRecord, &n, files.accounts, kAddRecord);
  if (status != kOk) return status;
  status = write_account_periods(files, n);
  if (status != kOk) {
    // No half account: without its months the account goes again. The
    // months' failure is the one reported.
    (void)access_record(kDataRecord, &n, files.accounts, kDeleteRecord);
    return status;
  }
  *record = n;
  return kOk;
}

}  // namespace

void get_account_number(const AccountFiles& files, char* number) {
  char part[4];
  (void)get_field_value(kDataRecord, account_field::kMain, part, files.accounts);
  std::memcpy(number, part, 3);
  (void)get_field_value(kDataRecord, account_field::kSub, part, files.accounts);
  std::memcpy(number + 3, part, 2);
  (void)get_field_value(kDataRecord, account_field::kDepartment, part, files.accounts);
  std::memcpy(number + 5, part, 2);
  number[kAccountNumberLength] = 0;
}

void put_account_number(const AccountFiles& files, const char* number) {
  char part[4] = {};
  std::memcpy(part, number, 3);
  (void)put_field_value(kDataRecord, account_field::kMain, part, files.accounts);
  part[2] = 0;
  std::memcpy(part, number + 3, 2);
  (void)put_field_value(kDataRecord, account_field::kSub, part, files.accounts);
  std::memcpy(part, number + 5, 2);
  (void)put_field_value(kDataRecord, account_field::kDepartment, part, files.accounts);
}

int32_t search_account(const AccountFiles& files) {
  uint8_t key[kIndexKeyLimit] = {};
  int16_t length = 0;
  int16_t status = build_index_key(key, 0, files.accounts, files.index, &length);
  if (status != kOk) return -status;
  return search_index(key, kAccountNumberLength, 0, files.index);
}

int16_t add_account(const AccountFiles& files, int32_t* record) {
  // A failure is shown once both locks are given back: another station's
  // add is waiting for them.
  MessageHold hold;
  RecordLock serial;
  int16_t status = serial.wait(0, files.distribution_index);
  if (status != kOk) return show_message(0, status, data_file_name(files.distribution_index));
  // The add gives back record 0 of the accounts file with the header it
  // writes; the holder gives it back on the ways that do not get that far.
  RecordLock header;
  status = header.wait(0, files.accounts);
  if (status != kOk) return show_message(0, status, data_file_name(files.accounts));
  // The account and its months land together or not at all.
  status = begin_joint_change({files.accounts, files.periods});
  if (status != kOk) return show_message(0, status, data_file_name(files.periods));
  status = add_account_pair(files, record);
  int16_t committed = end_joint_change({files.accounts, files.periods});
  if (status == kOk && committed != kOk) status = report_data_file_error(committed, files.accounts);
  return status;
}

int16_t write_account_periods(const AccountFiles& files, int32_t record) {
  char number[kAccountNumberLength + 1];
  get_account_number(files, number);
  // The account number field is the months file's own (ledger_files.h).
  (void)put_field_value(kDataRecord, period_field::kAccount, number, files.periods);
  // Months at a free record number are counted in use by the header, or
  // stay free when that fails.
  int32_t n = record;
  return access_record(kDataRecord, &n, files.periods, kWriteAtRecord);
}

int16_t write_account(const AccountFiles& files, int32_t record) {
  int16_t status = begin_joint_change({files.accounts, files.periods});
  if (status != kOk) return show_message(0, status, data_file_name(files.accounts));
  status = write_account_periods(files, record);
  int32_t n = record;
  if (status == kOk) status = access_record(kDataRecord, &n, files.accounts, kWriteRecord);
  int16_t committed = end_joint_change({files.accounts, files.periods});
  if (status == kOk && committed != kOk) status = report_data_file_error(committed, files.accounts);
  return status;
}

int16_t delete_account(const AccountFiles& files, int32_t record) {
  // The account and its months go together or not at all.
  int16_t status = begin_joint_change({files.accounts, files.periods});
  if (status != kOk) return show_message(0, status, data_file_name(files.accounts));
  int32_t n = record;
  status = access_record(kDataRecord, &n, files.accounts, kDeleteRecord);
  if (status == kOk) status = access_record(kDataRecord, &n, files.periods, kDeleteRecord);
  int16_t committed = end_joint_change({files.accounts, files.periods});
  if (status == kOk && committed != kOk) status = report_data_file_error(committed, files.accounts);
  return status;
}

int16_t account_deletion_refusal(const AccountFiles& files) {
  if (any_link(kAutopostChain, files.accounts)) return kOwnsAutopostEntries;
  if (any_link(kFormatLineChains, files.accounts)) return kOwnsFormatLines;
  if (holds_amounts(files)) return kHoldsAmounts;
  return 0;
}

/*
 * Walks the postings and the employees by record number, from 1 to the highest in use, passing
 * over gaps. The count looks up the employee each waiting posting names; the purge deletes or
 * zeroes each employee in turn. Both judge the employee in the record buffer, so a record has to
 * be read before is_inactive or clear_totals is called.
 */
#include "gl/posting/employee_purge/purge_run.h"

#include "gl/ledger/employee_records.h"
#include "gl/ledger/ledger_files.h"
#include "gl/ledger/record_walk.h"
#include "gl/ledger/postings_file.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/text/file_status.h"

namespace {

constexpr int16_t kFirstTotal = employee_field::kQuarterCount;  // 78
constexpr int16_t kLastTotal = 97;

bool is_inactive(int16_t slot) {
  // The zeroed buffer makes a status that is not filled in read as not inactive, so such an
  // employee is kept.
  char status[2] = {};
  (void)get_field_value(kDataRecord, employee_field::kStatus, status, slot);
  return status[0] == 'I';
}

// Zeros every count and amount of the quarter and the year.
void clear_totals(int16_t slot) {
  for (int16_t f = kFirstTotal; f <= kLastTotal; ++f) {
    // The two counts are one byte and the other fields are doubles, so each needs a zero of its
    // own type.
    if (f == employee_field::kQuarterCount || f == employee_field::kYearCount) {
      uint8_t none = 0;
      (void)put_field_value(kDataRecord, f, &none, slot);
    } else {
      double none = 0;
      (void)put_field_value(kDataRecord, f, &none, slot);
    }
  }
}

}  // namespace

int32_t count_postings_of_inactive_employees(const PurgeFiles& files) {
  int32_t count = 0;
  int32_t highest = highest_record_in_use(files.postings);
  for (int32_t record = 1; record <= highest; ++record) {
    if (!read_record_in_use(files.postings, record) || posting_is_updated(files.postings)) continue;
    int16_t number = 0;
    (void)get_field_value(kDataRecord, posting_field::kEmployee, &number, files.postings);
    // 0 means that the posting names no employee.
    if (number == 0) continue;
    int32_t employee = find_employee_exactly(number, files.employee_index);
    if (employee > 0 && read_record_in_use(files.employees, employee) && is_inactive(files.employees)) ++count;
  }
  return count;
}

int16_t purge_employees(const PurgeFiles& files) {
  int32_t highest = highest_record_in_use(files.employees);
  for (int32_t record = 1; record <= highest; ++record) {
    if (!read_record_in_use(files.employees, record)) continue;
    int32_t n = record;
    if (is_inactive(files.employees)) {
      int16_t status = access_record(kDataRecord, &n, files.employees, kDeleteRecord);
      // The first failure ends the walk; employees already handled keep their change.
      if (status != kOk) return status;
      continue;
    }
    clear_totals(files.employees);
    int16_t status = access_record(kDataRecord, &n, files.employees, kWriteRecord);
    if (status != kOk) return status;
  }
  return kOk;
}

#include "gl/ledger/employee_records.h"

#include "gl/ledger/ledger_files.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/index.h"
#include "lib/data/record_lock.h"
#include "lib/data/record_manager.h"
#include "lib/text/file_status.h"
#include "lib/text/message.h"
#include "lib/text/message_hold.h"

namespace {

// The add under the locks: 0, 100, or a status not yet shown.
int16_t add_under_locks(const EmployeeFiles& files, int32_t* record) {
  int16_t number = 0;
  (void)get_field_value(kDataRecord, employee_field::kNumber, &number, files.employees);
  int32_t found = find_employee_exactly(number, files.index);
  if (found > 0) return kAlreadyOnFile;
  if (found != kSearchNotFound) return static_cast<int16_t>(-found);
  int32_t n = 0;
  int16_t status = access_record(kDataRecord, &n, files.employees, kAddRecord);
  if (status == kOk) *record = n;
  return status;
}

}  // namespace

int32_t find_employee_exactly(int16_t number, int16_t index_slot) {
  uint8_t key[kIndexKeyLimit] = {};
  key[0] = static_cast<uint8_t>(static_cast<uint16_t>(number) >> 8);
  key[1] = static_cast<uint8_t>(number & 0xFF);
  return search_index(key, 2, 0, index_slot);
}

int16_t add_employee(const EmployeeFiles& files, int32_t* record) {
  // A failure is shown once both locks are given back: another station's
  // add is waiting for them.
  MessageHold hold;
  RecordLock serial;
  int16_t status = serial.wait(0, files.distribution_index);
  if (status != kOk) return show_message(0, status, data_file_name(files.distribution_index));
  // The add gives back record 0 of the employee file with the header it
  // writes; the holder gives it back on the ways that do not get that far.
  RecordLock header;
  status = header.wait(0, files.employees);
  if (status != kOk) return show_message(0, status, data_file_name(files.employees));
  status = add_under_locks(files, record);
  if (status != kOk && status != kAlreadyOnFile) return show_message(0, status, data_file_name(files.employees));
  return status;
}

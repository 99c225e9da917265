#include "gl/masters/cash_flow_formats/cash_flow_lines.h"

#include <cstring>

#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/index.h"
#include "lib/data/locks.h"
#include "lib/data/record_lock.h"
#include "lib/data/record_manager.h"
#include "lib/text/byte_order.h"
#include "lib/text/file_status.h"
#include "lib/text/message.h"
#include "lib/text/message_hold.h"

namespace {

// A key of the index part: the section and the line number (one byte each,
// fields 98 and 100), then the record number, high byte first.
constexpr int kKeyLength = 6;
constexpr int16_t kSectionAndLine = 2;

struct LineKey {
  uint8_t bytes[kKeyLength] = {};
  int section() const { return bytes[0]; }
  int line() const { return bytes[1]; }
};

LineKey key_of(int section, int line, uint32_t record) {
  LineKey k;
  k.bytes[0] = static_cast<uint8_t>(section);
  k.bytes[1] = static_cast<uint8_t>(line);
  put_be32(k.bytes + 2, record);
  return k;
}

// The key after (mode 1) or before (-1) the one in `key`, which then holds
// it: its record, or 0 at either end of the index (any status of 0 or less
// ends a walk; one that is not the end is shown).
int32_t step_index(const CashFlowFiles& files, LineKey* key, int16_t mode, int16_t* status) {
  int32_t found = search_index(key->bytes, kKeyLength, mode, files.index);
  *status = kOk;
  if (found > 0) return found;
  if (found != kSearchNotFound && found != -kShortTransfer && found != 0)
    *status = show_message(0, static_cast<int16_t>(-found), data_file_name(files.lines));
  return 0;
}

int16_t read_line(const CashFlowFiles& files, int32_t record) {
  int32_t n = record;
  return access_record(kDataRecord, &n, files.lines, kReadWaiting);
}

// The highest number of the section, with record 0 locked.
int16_t highest_line(const CashFlowFiles& files, int section, int* highest) {
  LineKey key = key_of(section, kMostCashFlowLines, 0xFFFFFFFFu);
  int16_t status;
  int32_t found = step_index(files, &key, -1, &status);
  *highest = found > 0 && key.section() == section ? key.line() : 0;
  return status;
}

// True when the line in the buffer is line `line` of the section.
bool is_line(const CashFlowFiles& files, int section, int line) {
  uint8_t s = 0;
  uint8_t l = 0;
  (void)get_field_value(kDataRecord, cash_flow_field::kSection, &s, files.lines);
  (void)get_field_value(kDataRecord, cash_flow_field::kLine, &l, files.lines);
  return s == section && l == line;
}

int16_t lock_header_waiting(const CashFlowFiles& files) {
  int16_t status = lock_record_waiting(0, files.lines);
  if (status != kOk) report_data_file_error(status, files.lines);
  return status;
}

}  // namespace

int32_t find_cash_flow_line(const CashFlowFiles& files, int section, int line) {
  LineKey key = key_of(section, line, 0);
  int32_t found = search_index(key.bytes, kSectionAndLine, 0, files.index);
  if (found > 0) return found;
  if (found == kSearchNotFound) return 0;
  show_message(0, static_cast<int16_t>(-found), data_file_name(files.lines));
  return found;
}

int16_t count_cash_flow_lines(const CashFlowFiles& files, int section, int* count) {
  return highest_line(files, section, count);
}

int16_t load_cash_flow_page(const CashFlowFiles& files, int section, int page, int32_t rows[kCashFlowPageRows],
                            int* shown) {
  std::memset(rows, 0, sizeof(int32_t) * kCashFlowPageRows);
  *shown = 0;
  const int first = page * kCashFlowPageRows + 1;
  LineKey key = key_of(section, first, 0);
  for (;;) {
    int16_t status;
    int32_t found = step_index(files, &key, 1, &status);
    if (found <= 0) return status;
    if (key.section() != section || key.line() >= first + kCashFlowPageRows) return kOk;
    if (key.line() < first) continue;
    int row = key.line() - first;
    rows[row] = found;
    if (row + 1 > *shown) *shown = row + 1;
  }
}

int16_t renumber_cash_flow_lines(const CashFlowFiles& files, int direction, int section, int line, int32_t except) {
  // After an add the walk goes down from the section's end, after a delete
  // up from the line: a line moved lies behind the walk.
  LineKey key = direction == kAfterAdd ? key_of(section, kMostCashFlowLines, 0xFFFFFFFFu) : key_of(section, line, 0);
  const int16_t mode = direction == kAfterAdd ? -1 : 1;
  for (;;) {
    int16_t status;
    int32_t found = step_index(files, &key, mode, &status);
    if (found <= 0) return status;
    if (key.section() != section) return kOk;
    if (direction == kAfterAdd && key.line() < line) return kOk;
    if (found == except || (direction == kAfterDelete && key.line() <= line)) continue;
    status = read_line(files, found);
    if (status != kOk) return status;
    auto number = static_cast<uint8_t>(key.line() + direction);
    (void)put_field_value(kDataRecord, cash_flow_field::kLine, &number, files.lines);
    int32_t n = found;
    status = access_record(kDataRecord, &n, files.lines, kWriteRecord);
    if (status != kOk) return status;
  }
}

int16_t add_cash_flow_line(const CashFlowFiles& files, int section, int line, const CashFlowLine& values,
                           int32_t* record) {
  MessageHold hold;
  int16_t status = lock_header_waiting(files);
  if (status != kOk) return status;
  int highest = 0;
  status = highest_line(files, section, &highest);
  if (status == kOk && highest >= kMostCashFlowLines) status = kSectionFull;
  if (status == kOk) {
    if (line > highest + 1) line = highest + 1;
    status = renumber_cash_flow_lines(files, kAfterAdd, section, line, 0);
  }
  if (status != kOk) {
    (void)unlock_file_record(0, files.lines);
    return status;
  }
  (void)clear_record_fields(kDataRecord, files.lines);
  auto s = static_cast<uint8_t>(section);
  auto l = static_cast<uint8_t>(line);
  (void)put_field_value(kDataRecord, cash_flow_field::kSection, &s, files.lines);
  (void)put_field_value(kDataRecord, cash_flow_field::kLine, &l, files.lines);
  (void)put_field_value(kDataRecord, cash_flow_field::kAccount, values.account, files.lines);
  (void)put_field_value(kDataRecord, cash_flow_field::kDescription, values.description, files.lines);
  (void)put_field_value(kDataRecord, cash_flow_field::kAmount, &values.amount, files.lines);
  int32_t n = 0;
  // The add writes the header last, which ends the lock of record 0.
  status = access_record(kDataRecord, &n, files.lines, kAddRecord);
  if (status == kOk) {
    *record = n;
    return kOk;
  }
  // No line came: the lines moved for it close the gap again.
  if (lock_header_waiting(files) == kOk) {
    // A failure here has been shown; the add's own status is the answer.
    (void)renumber_cash_flow_lines(files, kAfterDelete, section, line, 0);
    (void)unlock_file_record(0, files.lines);
  }
  return status;
}

int16_t delete_cash_flow_line(const CashFlowFiles& files, int section, int line, int32_t record) {
  MessageHold hold;
  int16_t status = lock_header_waiting(files);
  if (status != kOk) return status;
  // The line chosen on the screen must still be that line on file.
  status = read_line(files, record);
  if (status == kOk && !is_line(files, section, line)) status = kChangedAtAnotherStation;
  if (status == kOk) status = renumber_cash_flow_lines(files, kAfterDelete, section, line, record);
  if (status != kOk) {
    (void)unlock_file_record(0, files.lines);
    return status;
  }
  int32_t n = record;
  // The delete writes the header last, which ends the lock of record 0.
  status = access_record(kDataRecord, &n, files.lines, kDeleteRecord);
  if (status == kOk) return kOk;
  // The line stays: the lines moved down go back up behind it.
  if (lock_header_waiting(files) == kOk) {
    // A failure here has been shown; the delete's own status is the answer.
    (void)renumber_cash_flow_lines(files, kAfterAdd, section, line, record);
    (void)unlock_file_record(0, files.lines);
  }
  return status;
}

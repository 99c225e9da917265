// The file header of data files, the search for a free record, and the
// record manager's reports and pauses.
#include "lib/data/record_manager.h"

#include <cstring>

#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/journal.h"
#include "lib/data/locks.h"
#include "lib/text/byte_order.h"
#include "lib/text/message.h"
#include "platform/process.h"

namespace {

constexpr MessageOrigin kRecordOrigin = 58;
constexpr MessageOrigin kHeaderOrigin = 72;
constexpr int kPauseMs = 2;
// Passes over the file while the only free records are held by other
// stations; after them the add is refused (6) rather than waiting for ever
// with record 0 locked.
constexpr int kLockedFreePasses = 50;

}  // namespace

void pause_briefly() { platform::sleep_ms(kPauseMs); }

int16_t report_data_file_error(int16_t status, int16_t slot) {
  return show_message(kRecordOrigin, status, data_file_name(slot));
}

void swap_header_longs(int32_t header[4]) {
  for (int i = 0; i < 4; ++i) header[i] = byte_swap32(header[i]);
}

int16_t read_file_header(int32_t header[4], int16_t slot) {
  uint8_t bytes[16];
  int16_t status = read_record(bytes, 0, sizeof bytes, slot);
  if (status != kOk) return show_message(kHeaderOrigin, status, "");
  for (int i = 0; i < 4; ++i) header[i] = static_cast<int32_t>(get_be32(bytes + 4 * i));
  return kOk;
}

int16_t write_file_header(int32_t header[4], int16_t slot) {
  uint8_t bytes[16];
  for (int i = 0; i < 4; ++i) put_be32(bytes + 4 * i, static_cast<uint32_t>(header[i]));
  // The caller's words are left as they were written.
  for (int i = 0; i < 4; ++i) std::memcpy(&header[i], bytes + 4 * i, 4);
  int16_t status = write_record(bytes, 0, sizeof bytes, slot);
  if (status != kOk) return report_data_file_error(status, slot);
  // The header is written under the record-0 lock of an add or a delete;
  // writing it ends that lock (inside a change, once the change is written).
  unlock_after_change(0, g_file_table[slot].record_length, slot);
  return kOk;
}

int16_t count_free_records(int32_t* free_records, int16_t slot) {
  int32_t header[4];
  int16_t status = read_file_header(header, slot);
  if (status != kOk) return status;
  *free_records = header[kHeaderCapacity] - header[kHeaderInUse];
  return kOk;
}

int32_t find_free_record(const int32_t header[4], int16_t slot) {
  const int32_t capacity = header[kHeaderCapacity];
  int32_t start = header[kHeaderHint];
  if (start < 1 || start > capacity) start = 1;
  for (int pass = 0;; ++pass) {
    bool held_by_others = false;
    // One pass meets every record once: the hint up to the capacity, then
    // record 1 up to the hint.
    for (int32_t k = 0; k < capacity; ++k) {
      int32_t n = start + k <= capacity ? start + k : start + k - capacity;
      int16_t status = check_file_record_free(n, slot);
      if (status == kLocked) held_by_others = true;
      if (status != kOk) continue;  // in use, or unreadable
      status = lock_file_record(n, slot);
      if (status == kOk) return n;
      if (status != kLocked) return -status;
      held_by_others = true;  // another station is taking it
    }
    if (!held_by_others) {
      report_data_file_error(kFileFull, slot);
      return -kFileFull;
    }
    if (pass >= kLockedFreePasses) {
      report_data_file_error(kLocked, slot);
      return -kLocked;
    }
    pause_briefly();
  }
}

// access_record: adding, deleting, reading and writing the records of a
// keyed master through its slot's buffer.
#include <cstring>
#include <vector>

#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/index.h"
#include "lib/data/journal.h"
#include "lib/data/locks.h"
#include "lib/data/record_lock.h"
#include "lib/data/record_manager.h"
#include "lib/text/bytes.h"
#include "lib/text/message_hold.h"
#include "platform/file.h"

namespace {

constexpr int32_t kHeaderBytes = 16;

bool is_used_pair(const uint8_t pair[2]) { return pair[0] != 0 && pair[0] != 0xFF; }

// The highest record number the slot's file can hold, from its layout: the
// first index part starts (capacity + 3) records into the file; a master
// without index parts ends (capacity + 3) records long. No I/O on record 0,
// which another station may hold locked for as long as it edits it.
int32_t record_number_limit(int16_t slot) {
  const FileSlot& s = g_file_table[slot];
  if (s.record_length <= 0) return 0;
  int16_t first_part = s.index_slots[0];
  if (is_open_slot(first_part) && g_file_table[first_part].handle == kIndexPartHandle &&
      g_file_table[first_part].base_offset > 0)
    return static_cast<int32_t>(g_file_table[first_part].base_offset / s.record_length - 3);
  if (s.handle < 0) return INT32_MAX;  // no file: every transfer fails on its own
  int error = 0;
  int64_t size = platform::file_size(s.handle, &error);
  if (size < 0) return INT32_MAX;
  int64_t records = size / s.record_length - 3;
  return records < 0 ? 0 : records > INT32_MAX ? INT32_MAX : static_cast<int32_t>(records);
}

// The control record is record 0 only; data records are 1 up to the file's
// capacity, never the slack records or the index parts after them.
bool is_valid_record_number(int16_t record_type, int32_t n, int16_t slot) {
  if (record_type == kControlRecord) return n == 0;
  if (record_type != kDataRecord) return false;
  return n >= 1 && n <= record_number_limit(slot);
}

bool is_free_image(const uint8_t* record) {
  for (int i = 0; i < 6; ++i)
    if (record[i] != 0xFF) return false;
  return true;
}

[[nodiscard]] int16_t write_free_record(int32_t n, int16_t slot) {
  std::vector<uint8_t> image(static_cast<std::size_t>(g_file_table[slot].record_length), 0xFF);
  return write_record(image.data(), n, g_file_table[slot].record_length, slot);
}

[[nodiscard]] int16_t read_record_into_layout(int16_t record_type, int32_t n, int16_t slot, char operation) {
  FieldDescriptor* first = find_file_field(record_type, 0, slot);
  if (first == nullptr || first->place == nullptr) return report_data_file_error(kNoField, slot);
  int16_t status;
  for (;;) {
    status = read_record(first->place, n, g_file_table[slot].record_length, slot);
    if (status != kLocked) break;
    if (operation == kReadOrRefuse) return kLocked;
    pause_briefly();
  }
  if (status != kOk) return report_data_file_error(status, slot);
  refresh_key_copies(record_type, slot);
  return kOk;
}

// The control record over record 0, without its first 16 bytes: the header
// words belong to the adds and deletes, which change them under the
// record-0 lock, and the buffer may hold a data record's bytes there.
[[nodiscard]] int16_t write_control_record(const uint8_t* buffer, int16_t slot) {
  int16_t length = g_file_table[slot].record_length;
  if (length <= kHeaderBytes) return kOk;
  int16_t status = seek_file(slot, kHeaderBytes);
  if (status == kOk) status = write_record(buffer + kHeaderBytes, -1, static_cast<int16_t>(length - kHeaderBytes), slot);
  return status;
}

// True when any key field of the index part is marked changed.
bool key_changed(int16_t data_slot, int16_t part, int16_t* status) {
  bool changed = false;
  for (const FieldDescriptor* k = find_file_field(1, 0, part); k != nullptr && k->record_type == 1; ++k) {
    const FieldDescriptor* field = find_file_field(kDataRecord, k->number, data_slot);
    if (field == nullptr) {
      *status = report_data_file_error(kNoLayout, data_slot);
      return false;
    }
    if (field->mark == kMarkChanged) changed = true;
  }
  return changed;
}

// 'P' and 'p' of a data record: the indexes whose key changed ('P'), or all
// of them ('p'), take the new key. The first failure is returned; a missing
// old key (a record written into a free place) is none.
[[nodiscard]] int16_t rekey_record(int32_t n, int16_t slot, char operation) {
  const FileSlot& s = g_file_table[slot];
  int16_t first_failure = kOk;
  for (int i = 0; i < kIndexPartLimit && is_used_pair(s.index_parts[i]); ++i) {
    int16_t part = index_part_slot(slot, i);
    if (part < 0 || find_file_field(1, 0, part) == nullptr) continue;
    int16_t status = kOk;
    bool changed = key_changed(slot, part, &status);
    if (status == kOk && (changed || operation == kWriteAllKeys)) {
      if (operation == kWriteRecord) {
        status = update_index_keys(n, slot, static_cast<int16_t>(i), kDeleteOldKeys);
        if (status == kKeyNotInIndex) status = kOk;
      }
      int16_t inserted = update_index_keys(n, slot, static_cast<int16_t>(i), kInsertKeys);
      if (status == kOk) status = inserted;
    }
    if (first_failure == kOk) first_failure = status;
  }
  refresh_key_copies(kDataRecord, slot);
  return first_failure;
}

// A master opened for reading only (no key upkeep) keeps no copies of the
// keys as they were read, so a write through it cannot move a record's index
// keys: a write that would change a key field of a record in use is refused
// (7) instead of leaving the indexes pointing at the old key.
[[nodiscard]] int16_t refuse_key_change_without_upkeep(const uint8_t* buffer, int32_t n, int16_t slot) {
  const FileSlot& s = g_file_table[slot];
  if (s.key_flag != 1 || !is_used_pair(s.index_parts[0])) return kOk;
  std::vector<uint8_t> stored(static_cast<std::size_t>(s.record_length));
  int16_t status = read_record(stored.data(), n, s.record_length, slot);
  if (status != kOk) return report_data_file_error(status, slot);
  if (check_filled(stored.data(), 6, 0xFF) == 0) return kOk;
  for (int i = 0; i < kIndexPartLimit && is_used_pair(s.index_parts[i]); ++i) {
    int16_t part = index_part_slot(slot, i);
    if (part < 0) continue;
    for (const FieldDescriptor* k = find_file_field(1, 0, part); k != nullptr && k->record_type == 1; ++k) {
      const FieldDescriptor* field = find_file_field(kDataRecord, k->number, slot);
      if (field == nullptr || field->place == nullptr) continue;
      std::ptrdiff_t offset = field->place - buffer;
      if (offset < 0 || offset + field->length > s.record_length) continue;
      if (std::memcmp(field->place, stored.data() + offset, field->length) != 0)
        return report_data_file_error(kAccessDenied, slot);
    }
  }
  return kOk;
}

// True when a write of a data record changes index keys: 'p', or a key
// field changed since the record was read or written.
bool moves_keys(int16_t slot, char operation) {
  const FileSlot& s = g_file_table[slot];
  if (!is_used_pair(s.index_parts[0])) return false;
  if (operation == kWriteAllKeys) return true;
  for (const FieldDescriptor* f = s.fields; f != nullptr && f->record_type != 0xFF; ++f)
    if (f->record_type == kDataRecord && f->mark == kMarkChanged) return true;
  return false;
}

[[nodiscard]] int16_t end_change(int16_t status, int16_t slot);

[[nodiscard]] int16_t write_record_from_layout(int16_t record_type, int32_t n, int16_t slot, char operation) {
  FieldDescriptor* first = find_file_field(record_type, 0, slot);
  if (first == nullptr || first->place == nullptr) return report_data_file_error(kNoField, slot);
  if (record_type == kControlRecord) {
    int16_t status = write_control_record(first->place, slot);
    return status == kOk ? kOk : report_data_file_error(status, slot);
  }
  int16_t status = refuse_key_change_without_upkeep(first->place, n, slot);
  if (status != kOk) return status;
  // A write that moves keys changes several places: it lands whole.
  const bool rekeys = moves_keys(slot, operation);
  if (rekeys) {
    status = begin_file_change(slot);
    if (status != kOk) return report_data_file_error(status, slot);
  }
  status = write_record(first->place, n, g_file_table[slot].record_length, slot);
  if (status != kOk) status = report_data_file_error(status, slot);
  else status = rekey_record(n, slot, operation);
  return rekeys ? end_change(status, slot) : status;
}

// Gives a lock back, or inside a change once the change is written.
void unlock_record_after_change(int32_t n, int16_t slot) {
  unlock_after_change(n, g_file_table[slot].record_length, slot);
}

// The keys the first `parts` indexes took for record n, and the record
// itself, taken back: record n is free again. The undo goes on past a
// failure of its own: the failure that started it is the one reported.
void take_back_record(int32_t n, int16_t slot, int parts) {
  for (int i = 0; i < parts; ++i) {
    const uint8_t* pair = g_file_table[slot].index_parts[i];
    if (pair[1] == 'P' || pair[1] == 'S') (void)update_index_keys(n, slot, static_cast<int16_t>(i), kDeleteKeys);
  }
  (void)write_free_record(n, slot);
}

// Takes an add back after a failure past the record write: the keys, the
// record itself, and the locks.
void undo_add(int32_t n, int16_t slot, int parts) {
  take_back_record(n, slot, parts);
  unlock_record_after_change(n, slot);
  unlock_record_after_change(0, slot);
}

// Every index of the slot takes record n's keys; on a failure the keys
// already taken and the record are taken back. 0 or the failure.
[[nodiscard]] int16_t key_new_record(int32_t n, int16_t slot) {
  const FileSlot& s = g_file_table[slot];
  for (int i = 0; i < kIndexPartLimit && is_used_pair(s.index_parts[i]); ++i) {
    if (s.index_parts[i][1] != 'P' && s.index_parts[i][1] != 'S') continue;
    int16_t status = update_index_keys(n, slot, static_cast<int16_t>(i), kInsertKeys);
    if (status != kOk) {
      take_back_record(n, slot, i);
      return status;
    }
  }
  return kOk;
}

// Takes the record-0 lock, begins the change of the file (which rolls back
// what a dead station left half made) and reads the header under them; on
// a failure both are given back.
[[nodiscard]] int16_t lock_and_read_header(int32_t header[4], int16_t slot) {
  int16_t status = lock_record_waiting(0, slot);
  if (status != kOk) return report_data_file_error(status, slot);
  status = begin_file_change(slot);
  if (status != kOk) {
    unlock_file_record(0, slot);
    return report_data_file_error(status, slot);
  }
  status = read_file_header(header, slot);
  if (status != kOk) {
    unlock_record_after_change(0, slot);
    (void)end_file_change(slot);  // nothing was written
  }
  return status;
}

// Ends the change an add or a delete began: its writes land whole. A
// failed commit wrote nothing; it is reported unless the operation failed
// already.
[[nodiscard]] int16_t end_change(int16_t status, int16_t slot) {
  int16_t committed = end_file_change(slot);
  if (status == kOk && committed != kOk) return report_data_file_error(committed, slot);
  return status;
}

[[nodiscard]] int16_t add_record_in_change(int32_t* record_number, int16_t slot, const int32_t* read_header) {
  int32_t header[4];
  std::memcpy(header, read_header, sizeof header);
  if (header[kHeaderInUse] >= header[kHeaderCapacity]) {
    unlock_record_after_change(0, slot);
    return report_data_file_error(kFileFull, slot);
  }
  int32_t n = find_free_record(header, slot);
  if (n < 0) {
    unlock_record_after_change(0, slot);
    return static_cast<int16_t>(-n);
  }
  FieldDescriptor* first = find_file_field(kDataRecord, 0, slot);
  if (first == nullptr || first->place == nullptr) {
    unlock_record_after_change(n, slot);
    unlock_record_after_change(0, slot);
    return report_data_file_error(kNoLayout, slot);
  }
  int16_t status = write_record(first->place, n, g_file_table[slot].record_length, slot);
  if (status != kOk) {
    unlock_record_after_change(n, slot);
    unlock_record_after_change(0, slot);
    return report_data_file_error(status, slot);
  }
  if (n > header[kHeaderHighest]) header[kHeaderHighest] = n;
  ++header[kHeaderInUse];
  header[kHeaderHint] = n + 1;
  // Every index takes the key, or the add is taken back whole: no record in
  // use that the header does not count, no key without its record.
  status = key_new_record(n, slot);
  if (status != kOk) {
    unlock_record_after_change(n, slot);
    unlock_record_after_change(0, slot);
    return status;
  }
  status = write_file_header(header, slot);
  if (status != kOk) {
    undo_add(n, slot, kIndexPartLimit);
    return status;
  }
  unlock_record_after_change(n, slot);
  *record_number = n;
  return kOk;
}

[[nodiscard]] int16_t add_record(int32_t* record_number, int16_t slot) {
  int32_t header[4];
  int16_t status = lock_and_read_header(header, slot);
  if (status != kOk) return status;
  int32_t n = 0;
  status = end_change(add_record_in_change(&n, slot, header), slot);
  if (status != kOk) return status;
  refresh_key_copies(kDataRecord, slot);
  *record_number = n;
  return kOk;
}

// 'W': the buffer written as record n. A record in use is written as 'P'
// writes it. A free one becomes in use as an add would make it, at the
// chosen number: under the record-0 lock it is written, every index takes
// its keys and the header counts it, or it is free again. The caller's lock
// on record n, if any, is left as it was.
[[nodiscard]] int16_t write_record_at_in_change(int32_t n, int16_t slot, const int32_t* read_header) {
  int32_t header[4];
  std::memcpy(header, read_header, sizeof header);
  int16_t status = check_file_record_free(n, slot);
  if (status != kOk) {
    unlock_record_after_change(0, slot);
    if (status != kRecordInUse) return report_data_file_error(status, slot);
    return write_record_from_layout(kDataRecord, n, slot, kWriteRecord);
  }
  FieldDescriptor* first = find_file_field(kDataRecord, 0, slot);
  if (first == nullptr || first->place == nullptr) {
    unlock_record_after_change(0, slot);
    return report_data_file_error(kNoLayout, slot);
  }
  if (is_free_image(first->place)) {
    // A record that would read as free cannot be counted in use.
    unlock_record_after_change(0, slot);
    return report_data_file_error(kBadRecordNumber, slot);
  }
  status = write_record(first->place, n, g_file_table[slot].record_length, slot);
  if (status != kOk) {
    unlock_record_after_change(0, slot);
    return report_data_file_error(status, slot);
  }
  status = key_new_record(n, slot);
  if (status != kOk) {
    unlock_record_after_change(0, slot);
    return status;
  }
  if (n > header[kHeaderHighest]) header[kHeaderHighest] = n;
  ++header[kHeaderInUse];
  if (header[kHeaderHint] == n) header[kHeaderHint] = n + 1;
  status = write_file_header(header, slot);
  if (status != kOk) {
    take_back_record(n, slot, kIndexPartLimit);
    unlock_record_after_change(0, slot);
    return status;
  }
  return kOk;
}

[[nodiscard]] int16_t write_record_at(int32_t n, int16_t slot) {
  int32_t header[4];
  int16_t status = lock_and_read_header(header, slot);
  if (status != kOk) return status;
  status = end_change(write_record_at_in_change(n, slot, header), slot);
  if (status == kOk) refresh_key_copies(kDataRecord, slot);
  return status;
}

// Lowers the highest record in use below n past every free record.
int32_t highest_below(int32_t n, int16_t slot) {
  int32_t highest = n - 1;
  while (highest > 0 && check_file_record_free(highest, slot) == kOk) --highest;
  return highest;
}

[[nodiscard]] int16_t delete_record_in_change(int32_t n, int16_t slot, const int32_t* read_header) {
  int32_t header[4];
  std::memcpy(header, read_header, sizeof header);
  FieldDescriptor* first = find_file_field(kDataRecord, 0, slot);
  if (first == nullptr || first->place == nullptr) {
    unlock_record_after_change(0, slot);
    return report_data_file_error(kNoLayout, slot);
  }
  // The record is read so that its keys can be built.
  int16_t status = read_record(first->place, n, g_file_table[slot].record_length, slot);
  if (status == kOk && is_free_image(first->place)) {
    // Another station deleted it first: the header counts it free already.
    unlock_record_after_change(n, slot);
    unlock_record_after_change(0, slot);
    return kOk;
  }
  if (status == kOk) status = write_free_record(n, slot);
  if (status != kOk) {
    unlock_record_after_change(n, slot);
    unlock_record_after_change(0, slot);
    return report_data_file_error(status, slot);
  }
  unlock_record_after_change(n, slot);
  if (n == header[kHeaderHighest]) header[kHeaderHighest] = highest_below(n, slot);
  if (n < header[kHeaderHint]) header[kHeaderHint] = n;
  --header[kHeaderInUse];
  status = write_file_header(header, slot);
  if (status != kOk) {
    unlock_record_after_change(0, slot);
    return status;
  }
  return update_index_keys(n, slot, -1, kDeleteKeys);
}

[[nodiscard]] int16_t delete_record(int32_t n, int16_t slot) {
  if (check_file_record_free(n, slot) == kOk) return kOk;
  int32_t header[4];
  int16_t status = lock_and_read_header(header, slot);
  if (status != kOk) return status;
  return end_change(delete_record_in_change(n, slot, header), slot);
}

}  // namespace

int16_t access_record(int16_t record_type, int32_t* record_number, int16_t slot, char operation) {
  // The operation's message is shown once it has given back its locks.
  MessageHold hold;
  if (!is_open_slot(slot)) return report_data_file_error(kNotOpen, slot);
  const int32_t n = *record_number;
  switch (operation) {
    case kAddRecord:
      if (record_type != kDataRecord) return report_data_file_error(kBadRecordNumber, slot);
      return add_record(record_number, slot);
    case kDeleteRecord:
      if (record_type != kDataRecord || !is_valid_record_number(record_type, n, slot))
        return report_data_file_error(kBadRecordNumber, slot);
      return delete_record(n, slot);
    case kReadWaiting:
    case kReadOrRefuse:
      if (!is_valid_record_number(record_type, n, slot)) return report_data_file_error(kBadRecordNumber, slot);
      return read_record_into_layout(record_type, n, slot, operation);
    case kWriteAtRecord:
      if (record_type != kDataRecord || !is_valid_record_number(record_type, n, slot))
        return report_data_file_error(kBadRecordNumber, slot);
      return write_record_at(n, slot);
    case kWriteRecord:
    case kWriteAllKeys:
      if (!is_valid_record_number(record_type, n, slot)) return report_data_file_error(kBadRecordNumber, slot);
      return write_record_from_layout(record_type, n, slot, operation);
    default:
      return kOk;
  }
}

#include "lib/program/edited_fields.h"

#include <array>
#include <cstring>
#include <vector>

#include "lib/data/field_values.h"
#include "lib/text/file_status.h"
#include "lib/data/file_table.h"
#include "lib/data/record_lock.h"
#include "lib/data/record_manager.h"
#include "lib/data/dictionary.h"
#include "lib/text/message.h"
#include "lib/text/message_hold.h"

namespace {

// One field's value: its stored bytes (a text may hold any byte, the
// drawer's control bytes a zero), or for a key field its value as
// get_field_value gives it, so that putting it back keeps the key's mark.
using FieldValue = std::array<uint8_t, 256>;

int16_t keep_fields(const EditedRecord& r, std::vector<FieldValue>* kept) {
  kept->assign(r.fields.size(), FieldValue{});
  for (std::size_t i = 0; i < r.fields.size(); ++i) {
    const FieldDescriptor* f = find_file_field(kDataRecord, r.fields[i], r.slot);
    if (f == nullptr || f->place == nullptr) return show_message(0, kNoLayout, data_file_name(r.slot));
    if (f->mark != kMarkNone) {
      int16_t status = get_field_value(kDataRecord, r.fields[i], (*kept)[i].data(), r.slot);
      if (status != kOk) return status;
    } else {
      std::memcpy((*kept)[i].data(), f->place, f->length);
    }
  }
  return kOk;
}

int16_t put_fields(const EditedRecord& r, const std::vector<FieldValue>& kept) {
  for (std::size_t i = 0; i < r.fields.size(); ++i) {
    FieldDescriptor* f = find_file_field(kDataRecord, r.fields[i], r.slot);
    if (f->mark != kMarkNone) {
      int16_t status = put_field_value(kDataRecord, r.fields[i], kept[i].data(), r.slot);
      if (status != kOk) return status;
    } else {
      std::memcpy(f->place, kept[i].data(), f->length);
    }
  }
  return kOk;
}

// True when the record read names the same thing as the one edited.
bool is_same_record(const EditedRecord& r, const FieldValue& identity) {
  FieldValue now{};
  if (get_field_value(kDataRecord, r.identity_field, now.data(), r.slot) != kOk) return false;
  return now == identity;
}

}  // namespace

int16_t write_edited_fields(const EditedRecord& r) {
  std::vector<FieldValue> kept;
  FieldValue identity{};
  int16_t status = keep_fields(r, &kept);
  if (status == kOk && r.identity_field != 0)
    status = get_field_value(kDataRecord, r.identity_field, identity.data(), r.slot);
  if (status != kOk) return status;
  // A failure is shown once the lock is given back.
  MessageHold hold;
  RecordLock lock;
  status = lock.wait(r.record_number, r.slot);
  if (status != kOk) return show_message(0, status, data_file_name(r.slot));
  int32_t n = r.record_number;
  status = check_file_record_free(n, r.slot);
  if (status == kOk) {  // free
    if (r.identity_field != 0) return kKeyNotInIndex;
    status = clear_record_fields(kDataRecord, r.slot);
    if (status == kOk) status = put_fields(r, kept);
    if (status == kOk) status = access_record(kDataRecord, &n, r.slot, kWriteAtRecord);
    return status;
  }
  if (status != kRecordInUse) return show_message(0, status, data_file_name(r.slot));
  status = access_record(kDataRecord, &n, r.slot, kReadOrRefuse);
  if (status != kOk) return status;
  if (r.identity_field != 0 && !is_same_record(r, identity)) return kKeyNotInIndex;
  status = put_fields(r, kept);
  if (status == kOk) status = access_record(kDataRecord, &n, r.slot, kWriteRecord);
  return status;
}

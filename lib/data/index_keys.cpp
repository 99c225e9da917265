// Index keys of a master's records, and keeping every index part of the
// master in step with a record.
#include <cstring>

#include "lib/data/dictionary.h"
#include "lib/data/index.h"
#include "lib/data/record_manager.h"
#include "lib/text/byte_order.h"
#include "lib/text/message.h"

namespace {

constexpr MessageOrigin kKeyOrigin = 53;

// The first byte is the part's file number, as index_part_slot uses it; 0 and 0xFF both mean that
// no part is entered here.
bool is_used_pair(const uint8_t pair[2]) { return pair[0] != 0 && pair[0] != 0xFF; }

}  // namespace

int16_t index_part_slot(int16_t data_slot, int index) {
  if (!is_open_slot(data_slot) || index < 0 || index >= kIndexPartLimit) return -1;
  const FileSlot& master = g_file_table[data_slot];
  if (!is_used_pair(master.index_parts[index])) return -1;
  int16_t slot = master.index_slots[index];
  // The remembered slot may have been closed or given to another file since, so it counts only
  // while it is open under the expected file number; otherwise the part is looked up afresh.
  if (is_open_slot(slot) && g_file_table[slot].file_number == master.index_parts[index][0]) return slot;
  return find_file_slot(master.module, master.company, master.index_parts[index][0]);
}

int16_t build_index_key(uint8_t* key, int32_t record_number, int16_t data_slot, int16_t index_slot,
                        int16_t* length) {
  *length = 0;
  // The sign is a flag: a negative number asks for the key from before the change, and the key
  // itself gets the positive number.
  bool old_key = record_number < 0;
  if (old_key) record_number = -record_number;
  const FieldDescriptor* part = find_file_field(1, 0, index_slot);
  if (part == nullptr) return show_message(kKeyOrigin, kNoLayout, "");
  int total = 0;
  for (; part->record_type == 1; ++part) {
    const FieldDescriptor* field = find_file_field(2, part->number, data_slot);
    if (field == nullptr || field->place == nullptr) return show_message(kKeyOrigin, kNoLayout, "");
    // Four bytes stay reserved for the record number, and the check comes before the copy, so the
    // key cannot outgrow a buffer of kIndexKeyLimit bytes.
    if (total + field->length + 4 > kIndexKeyLimit) return show_message(kKeyOrigin, kNoLayout, "");
    const uint8_t* from = old_key && field->mark != kMarkPrimary && field->key_place != nullptr ? field->key_place
                                                                                                : field->place;
    std::memcpy(key + total, from, field->length);
    total += field->length;
  }
  // The record number goes last and big-endian, so keys with equal fields sort by record under
  // memcmp: a 2-byte field 5 of record 3 gives 00 05 00 00 00 03, length 6.
  put_be32(key + total, static_cast<uint32_t>(record_number));
  *length = static_cast<int16_t>(total + 4);
  return kOk;
}

int16_t update_index_keys(int32_t record_number, int16_t data_slot, int16_t index, int16_t direction) {
  if (!is_open_slot(data_slot)) return kNotOpen;
  const FileSlot& master = g_file_table[data_slot];
  int first = index < 0 ? 0 : index;
  int last = index < 0 ? kIndexPartLimit - 1 : index;
  if (last >= kIndexPartLimit) return kOk;
  int16_t first_failure = kOk;
  for (int i = first; i <= last; ++i) {
    const uint8_t* pair = master.index_parts[i];
    if (!is_used_pair(pair)) break;
    // This filter applies to a run over the whole list; a part asked for by its index is handled
    // whatever its second byte is.
    if (index < 0 && pair[1] != 'P' && pair[1] != 'S') continue;
    int16_t part = index_part_slot(data_slot, i);
    int16_t status;
    if (part < 0) {
      status = report_data_file_error(kBadHandle, data_slot);
    } else {
      uint8_t key[kIndexKeyLimit];
      int16_t length = 0;
      status = build_index_key(key, direction == kDeleteOldKeys ? -record_number : record_number, data_slot, part,
                               &length);
      if (status == kOk) status = direction == kInsertKeys ? insert_index_key(key, part) : delete_index_key(key, part);
    }
    if (status == kOk) continue;
    if (first_failure == kOk) first_failure = status;
    // An insertion stops, so that the caller knows which parts took the
    // key; a deletion takes the key out of every other part still.
    if (direction == kInsertKeys) break;
  }
  return first_failure;
}

/*
 * Builds a working file slot with no dictionary to read. A zero-filled scratch file is opened into
 * the file table, and the slot is then pointed at a hand-made descriptor list and at one heap
 * block holding the record followed by the key copies. The two lookups work on that same list and
 * block, so bytes a test stores through a descriptor's place are what it reads back.
 */
#include "tests/support/hand_slot.h"

#include <cstdio>
#include <cstring>

#include "lib/data/file_table.h"
#include "lib/text/heap.h"
#include "tests/support/test_env.h"

namespace qvtest {

HandSlot::HandSlot(const std::string& path, int16_t record_length, const std::vector<HandField>& fields) {
  write_file(path, std::string(static_cast<std::size_t>(record_length) * 4, '\0'));
  int key_length = 0;
  for (const HandField& f : fields)
    if (f.mark != 'X') key_length += f.length;
  // Record and key copies share one block: a 64-byte record with keys of 8 and 4 bytes takes 76,
  // the copies starting at offset 64.
  int32_t buffer_size = record_length + key_length;
  buffer_ = static_cast<uint8_t*>(allocate_memory(buffer_size));
  std::memset(buffer_, 0, static_cast<std::size_t>(buffer_size));
  field_count_ = fields.size();
  fields_ = static_cast<FieldDescriptor*>(
      allocate_memory(static_cast<int32_t>((field_count_ + 1) * sizeof(FieldDescriptor))));
  // One running offset per record type, so the layouts overlay each other from byte 0; record_type
  // has to be 0, 1 or 2.
  int place[3] = {0, 0, 0};
  int key_place = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const HandField& f = fields[i];
    FieldDescriptor d;
    d.number = f.number;
    d.record_type = f.record_type;
    d.type = f.type;
    d.length = f.length;
    d.mark = f.mark;
    d.place = buffer_ + place[f.record_type];
    place[f.record_type] += f.length;
    // Key copies follow one another in list order whatever the record type, unlike the places in
    // the record.
    if (f.mark != 'X') {
      d.key_place = buffer_ + record_length + key_place;
      key_place += f.length;
    }
    fields_[i] = d;
  }
  // The extra entry with length 0xFF closes the list, hence the field_count_ + 1 in the
  // allocation.
  fields_[field_count_] = FieldDescriptor{};
  fields_[field_count_].length = 0xFF;
  (void)open_file(path.c_str(), 0, &slot_);
  FileSlot& s = g_file_table[slot_];
  s.fields = fields_;
  s.record_length = record_length;
  s.record_buffer = buffer_;
  s.key_area = buffer_ + record_length;
  s.key_area_length = static_cast<int16_t>(key_length);
  s.kind = 'M';
  s.file_number = 1;
  std::snprintf(s.module, sizeof s.module, "%s", "QVTS");
  std::snprintf(s.company, sizeof s.company, "%s", "01");
}

FieldDescriptor* HandSlot::field(uint8_t record_type, int16_t number) {
  for (std::size_t i = 0; i < field_count_; ++i)
    if (fields_[i].record_type == record_type && fields_[i].number == number) return &fields_[i];
  return nullptr;
}

std::string HandSlot::bytes(uint8_t record_type, int16_t number) {
  FieldDescriptor* d = field(record_type, number);
  return d == nullptr ? "" : std::string(reinterpret_cast<const char*>(d->place), d->length);
}

}  // namespace qvtest

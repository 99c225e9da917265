// Reading file definitions from the dictionary, and finding open files and
// their fields.
#include "lib/data/dictionary.h"

#include <cstring>

#include "lib/data/record_search.h"
#include "lib/run/settings.h"
#include "lib/text/byte_order.h"
#include "lib/text/format.h"
#include "lib/text/heap.h"
#include "lib/text/message.h"

namespace {

constexpr int16_t kDictionaryOrigin = 102;

void* allocate_or_fail(int32_t size) {
  void* p = allocate_memory(size);
  if (p == nullptr) fail_out_of_memory(kDictionaryOrigin, size);
  return p;
}

// Frees what a half-read definition holds. The caller in open_data_files counts a definition only
// after it loaded, so undo_call would not reach this one.
void release_definition(StagedDefinition* staged) {
  if (staged->fields) free_memory(staged->fields);
  if (staged->record_buffer) free_memory(staged->record_buffer);
  staged->fields = nullptr;
  staged->record_buffer = nullptr;
}

// Where the next field of a layout goes, while the field records are read.
struct Places {
  // Both offsets start again with each layout of a master, while `count` runs on through all the
  // field records of the file.
  int32_t buffer = 0;  // offset in the record buffer
  int32_t key = 0;     // offset in the key-copy area
  int16_t count = 0;   // descriptors filled
};

// Fills the descriptors of one field record. 0 or 32 (does not fit).
[[nodiscard]] int16_t take_field_record(const uint8_t* record, StagedDefinition* staged, int16_t field_count,
                          Places* places) {
  bool master = staged->kind == 'M';
  uint8_t record_type = record[kDictRecordType];
  // A master has field records of layouts 1 and 2, an index part only its key records of type 1.
  if (master ? (record_type != 1 && record_type != 2) : record_type != 1) return kIndexDamaged;
  int entries = static_cast<int16_t>(get_be16(record + kDictEntryCount));
  if (entries < 0 || entries > kDictEntryLimit) return kIndexDamaged;
  // Both layouts describe the same buffer, so the first field of layout 2 lies over the first
  // field of layout 1.
  if (master && record[kDictContinues] == 0) {
    places->buffer = 0;
    places->key = 0;
  }
  for (int i = 0; i < entries; ++i) {
    const uint8_t* e = record + kDictEntries + kDictEntrySize * i;
    // Checked before the write: the list has field_count + 1 places, and the last is kept for the
    // end mark.
    if (places->count >= field_count) return kIndexDamaged;
    char type = static_cast<char>(e[3]);
    uint8_t length = e[4];
    int fixed = fixed_field_length(type);
    // A 'D' field must say 8, while a 'T' field may have any length but 0.
    if (length == 0 || (fixed != 0 && length != fixed)) return kIndexDamaged;
    FieldDescriptor& d = staged->fields[places->count];
    d = FieldDescriptor{};
    d.number = static_cast<int16_t>(get_be16(e));
    d.record_type = record_type;
    d.type = type;
    d.length = length;
    if (master) {
      // In a 100-byte record with 96 bytes placed, a 4-byte field still fits, but an 8-byte one
      // would end at 104 and is refused.
      if (places->buffer + length > staged->record_length) return kIndexDamaged;
      d.place = staged->record_buffer + places->buffer;
      places->buffer += length;
      char mark = static_cast<char>(e[2]);
      // With key flag 1 there is no key-copy area, so the key fields keep the default mark 'X' and
      // a null key_place.
      if (staged->key_flag != 1 && (mark == 'P' || mark == 'S')) {
        if (places->key + length > staged->key_area_length) return kIndexDamaged;
        d.mark = mark == 'P' ? kMarkPrimary : kMarkUnchanged;
        // The key copies follow the record in the same allocation; fill_slot computes the slot's
        // key_area from the same offset.
        d.key_place = staged->record_buffer + staged->record_length + places->key;
        places->key += length;
      }
    }
    ++places->count;
  }
  return kOk;
}

// Checks the file record's numbers and copies them into the definition.
// 0 or 32.
[[nodiscard]] int16_t take_file_record(const uint8_t* record, uint8_t number, const OpenFileRequest& request,
                         StagedDefinition* staged, int16_t* field_count) {
  *staged = StagedDefinition{};
  staged->file_number = number;
  staged->kind = record[kDictKind];
  staged->path_index = record[kDictPathIndex];
  staged->master_number = record[kDictMasterNumber];
  staged->record_length = static_cast<int16_t>(get_be16(record + kDictRecordLength));
  staged->key_flag = request.key_flag;
  staged->open_mode = request.open_mode;
  std::memcpy(staged->index_parts, record + kDictIndexPairs, sizeof staged->index_parts);
  *field_count = static_cast<int16_t>(get_be16(record + kDictFieldCount));
  int16_t key_area = static_cast<int16_t>(get_be16(record + kDictKeyAreaLength));
  // A master's record 0 holds the 16-byte file header; an index part's
  // record 0 the 32-byte index header.
  if (staged->kind == 'M') {
    // The length is signed, so a stored value of 0x8000 or more reads as negative and is refused
    // here too.
    if (staged->record_length < 16) return kIndexDamaged;
  } else if (staged->kind == 'K') {
    if (staged->record_length < 32) return kIndexDamaged;
  } else {
    return kIndexDamaged;
  }
  if (*field_count < 0 || key_area < 0) return kIndexDamaged;
  // A zero area makes the record buffer just the record's length for a file that is only read.
  staged->key_area_length = staged->kind == 'M' && request.key_flag != 1 ? key_area : 0;
  return kOk;
}

}  // namespace

int fixed_field_length(char type) {
  switch (type) {
    case kFieldDouble: return 8;
    case kFieldFixed: case kFieldDate: case kFieldLong: return 4;
    case kFieldShort: return 2;
    case kFieldByte: return 1;
    default: return 0;
  }
}

// Binary search of the dictionary for the file record (number, 0) among
// records 1 to the last before the trailer. The record is left in `record`.
// Returns its number, 0 not found (message 37 shown) or a negative status.
int32_t find_dictionary_file_record(uint8_t number, int32_t highest, int16_t slot, uint8_t* record) {
  const uint8_t key[] = {number, 0};  // the file number and record type 0
  // The number and type must be neighbours in the record, because the search compares them as one
  // two-byte key.
  static_assert(kDictRecordType == kDictFileNumber + 1);
  return find_record_by_key(1, highest - 1, key, sizeof key, record, kDictionaryRecordLength, kDictFileNumber, slot,
                            kDictionaryOrigin, kNotInDictionary);
}

// Finds the file record, checks it, allocates the lists it calls for and then reads the field
// records that follow it. On success the caller owns `fields` and `record_buffer`; on a failure
// status from the field records both are freed and null again.
int16_t load_file_definition(const char* module, const char* company, uint8_t number,
                             const OpenFileRequest& request, StagedDefinition* staged, int32_t highest,
                             int16_t dictionary_slot) {
  (void)module;
  (void)company;
  uint8_t record[kDictionaryRecordLength];
  int32_t at = find_dictionary_file_record(number, highest, dictionary_slot, record);
  if (at == 0) return -1;
  // The search gives failures as negative numbers; callers here expect the status itself,
  // positive, with -1 kept for a missing definition.
  if (at < 0) return static_cast<int16_t>(-at);
  int16_t field_count = 0;
  int16_t status = take_file_record(record, number, request, staged, &field_count);
  if (status != kOk) return status;
  // Every descriptor comes from an entry of a field record after this one,
  // at most 23 to a record: a larger count cannot be right.
  if (field_count > static_cast<int64_t>(highest - at) * kDictEntryLimit) return kIndexDamaged;

  // One descriptor more than the file has fields, for the end mark: 10 fields take 11.
  int32_t list_size = (field_count + 1) * static_cast<int32_t>(sizeof(FieldDescriptor));
  staged->fields = static_cast<FieldDescriptor*>(allocate_or_fail(list_size));
  // An index part gets no buffer of its own, and its descriptors keep a null `place`.
  if (staged->kind == 'M') {
    int32_t size = staged->record_length + staged->key_area_length;
    staged->record_buffer = static_cast<uint8_t*>(allocate_or_fail(size));
    std::memset(staged->record_buffer, 0, static_cast<std::size_t>(size));
  }
  Places places;
  // The records are sorted by file number and type, so the fields stand directly after the file
  // record. The loop stops before the trailer, whose number is `highest`.
  for (int32_t n = at + 1; n < highest; ++n) {
    status = read_record(record, n, kDictionaryRecordLength, dictionary_slot);
    if (status != kOk) break;
    // The next file's record is the normal end: status is still kOk here, which tells this exit
    // from the failures after the loop.
    if (record[kDictFileNumber] != number) break;
    status = take_field_record(record, staged, field_count, &places);
    if (status != kOk) break;
  }
  if (status != kOk) {
    release_definition(staged);
    return status;
  }
  // The end mark goes after the descriptors really filled, not at field_count. Its default
  // record_type of 0xFF is what find_file_field stops on.
  staged->fields[places.count] = FieldDescriptor{};
  staged->fields[places.count].length = 0xFF;
  staged->fields[places.count].type = static_cast<char>(0xFF);
  return kOk;
}

// Callers pass one more than the code's length, so the closing zero is compared too and "00" does
// not match "001".
static bool same_code(const char* a, const char* b, std::size_t n) { return std::strncmp(a, b, n) == 0; }

// Company "00" takes the lowest matching slot of whichever company. It does not work the other
// way: a file open under "00" is not found for company "01".
int16_t find_file_slot(const char* module, const char* company, int file_number) {
  bool any_company = same_code(company, "00", 3);
  for (int16_t i = 0; i < kFileTableSize; ++i) {
    const FileSlot& s = g_file_table[i];
    if (s.handle == kFreeHandle || s.file_number != file_number || !same_code(s.module, module, 5)) continue;
    if (any_company || same_code(s.company, company, 3)) return i;
  }
  return -1;
}

// The walk has no count to limit it and relies on the end mark that load_file_definition writes.
// With both arguments 0 it gives the first descriptor, or null for an empty list.
FieldDescriptor* find_file_field(int record_type, int field_number, int16_t slot) {
  if (!is_open_slot(slot)) return nullptr;
  FieldDescriptor* d = g_file_table[slot].fields;
  if (d == nullptr) return nullptr;
  for (; d->record_type != 0xFF; ++d)
    if ((record_type == 0 || d->record_type == record_type) && (field_number == 0 || d->number == field_number))
      return d;
  return nullptr;
}

// The name lives in one static buffer that the next call overwrites, so use or copy it before
// then. A slot number outside the table gives an empty string.
const char* data_file_name(int16_t slot) {
  static char name[32];
  if (slot < 0 || slot >= kFileTableSize) {
    name[0] = 0;
    return name;
  }
  const FileSlot& s = g_file_table[slot];
  // Module "ABCD", company "01" and file 7 give "ABCD0107.DAT".
  format_string(name, "%s%s%02d.DAT", s.module, s.company, static_cast<int>(s.file_number));
  return name;
}

void dictionary_path(const char* module, const char* company, char* destination, int capacity) {
  const char* directory = same_code(company, "00", 3) ? shared_directory() : user_directory();
  // No separator is put between directory and name, so the directory must bring its own.
  format_string(destination, static_cast<std::size_t>(capacity), "%s%s%sFR.DAT", directory, module, company);
}

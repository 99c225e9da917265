#include "lib/forms/screen_format.h"

#include <cstdint>
#include <cstring>

#include "lib/console/screen.h"
#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/data/record_search.h"
#include "lib/forms/layout_control.h"
#include "lib/run/program.h"
#include "lib/run/settings.h"
#include "lib/text/byte_order.h"
#include "lib/text/bytes.h"
#include "lib/text/format.h"
#include "lib/text/heap.h"
#include "lib/text/message.h"

namespace {

constexpr MessageOrigin kLoadOrigin = 63;
// One read moves at most this many records (the transfer count is 16 bits).
constexpr int32_t kRecordsPerRead = 800;

bool is_free_record(const uint8_t* record) { return check_filled(record, 6, 0xFF) == 0; }

// The header record of program p: key (p, 0, 0, 0).
bool is_program_header(const uint8_t* record, uint8_t program) {
  return record[0] == program && record[1] == 0 && record[2] == 0 && record[3] == 0;
}

// The record number of the program's header, left in `record`; 0 when the
// file has none (message 44 shown), or a negative status.
int32_t find_program_header(int16_t slot, int32_t highest, uint8_t program, uint8_t* record, const char* name) {
  uint8_t directory[kFormRecordLength];
  // The directory follows the highest record; a highest at the top of the
  // record numbers (a damaged header) leaves no room for it.
  int64_t directory_record = int64_t{highest} + 1 + program / 8;
  if (directory_record <= INT32_MAX &&
      read_record(directory, static_cast<int32_t>(directory_record), kFormRecordLength, slot) == kOk &&
      !is_free_record(directory)) {
    uint32_t n = get_be32(directory + 4 * (program % 8));
    // An entry is trusted only when it names this program's header: an
    // absent program, a zero or a stale number never loads another
    // program's forms.
    if (n != kAbsentProgram && n >= 1 && static_cast<int64_t>(n) <= highest &&
        read_record(record, static_cast<int32_t>(n), kFormRecordLength, slot) == kOk &&
        is_program_header(record, program))
      return static_cast<int32_t>(n);
    show_message(kLoadOrigin, kFormatNotFound, name);
    return 0;
  }
  // The whole key of the header: any other record of form 0 is no header.
  const uint8_t key[4] = {program, 0, 0, 0};
  return find_record_by_key(1, highest, key, 4, record, kFormRecordLength, 0, slot, kLoadOrigin,
                            kFormatNotFound);
}

// Reads count records from record `first` on into the table.
[[nodiscard]] int16_t read_block(FormEntry* table, int32_t first, int32_t count, int16_t slot) {
  for (int32_t done = 0; done < count;) {
    int32_t n = count - done < kRecordsPerRead ? count - done : kRecordsPerRead;
    int16_t status = seek_file(slot, static_cast<int64_t>(first + done) * kFormRecordLength);
    if (status == kOk)
      status = read_record(table + done, -1, static_cast<int16_t>(n * kFormRecordLength), slot);
    if (status != kOk) return status;
    done += n;
  }
  return kOk;
}

// Unpacks the block's records; the block ends at the first record that is
// not the program's. Variable fields get their slots in order. Returns the
// number of entries.
int32_t unpack_block(FormEntry* table, int32_t count, uint8_t program, int32_t* variables) {
  *variables = 0;
  int32_t n = 0;
  for (; n < count; ++n) {
    uint8_t* r = table[n].bytes;
    if (is_free_record(r) || r[0] != program) break;
    unpack_form_record(r);
    if (r[kEntryKind] == kFormText) r[kTextStart + kTextLength] = 0;
    if (r[kEntryKind] == kFormDataField && r[kFieldSource] == kSourceVariable)
      set_entry_slot(table[n], 'S', ++*variables);
  }
  return n;
}

[[nodiscard]] int16_t load_block(int16_t slot, const char* name) {
  int32_t header[4];
  int16_t status = read_file_header(header, slot);
  if (status != kOk) return show_message(kLoadOrigin, status, name);
  int32_t highest = header[kHeaderHighest];
  g_screen_layout.highest = highest;

  uint8_t record[kFormRecordLength];
  int32_t first = find_program_header(slot, highest, g_program.number, record, name);
  if (first < 0) return static_cast<int16_t>(-first);
  if (first == 0) return kFormatNotFound;

  // The header's count never reaches past the file's records.
  int32_t count = static_cast<uint16_t>(get_be16(record + kProgramRecordCount));
  if (count < 1) count = 1;
  if (count > highest - first + 1) count = highest - first + 1;

  int32_t size = (count + 2) * kFormRecordLength;
  auto* table = static_cast<FormEntry*>(allocate_memory(size));
  if (table == nullptr) fail_out_of_memory(kLoadOrigin, size);
  g_screen_layout.entries = table;
  status = read_block(table, first, count, slot);
  if (status != kOk) return show_message(kLoadOrigin, status, name);

  int32_t variables = 0;
  int32_t entries = unpack_block(table, count, g_program.number, &variables);
  std::memset(table[entries].bytes, 0xFF, kFormEntrySize);
  g_screen_layout.entry_count = entries;
  g_screen_layout.slots = allocate_variable_slots(variables, kLoadOrigin);
  g_screen_layout.slot_count = variables;
  return kOk;
}

// The area of a loaded form, for the screen heading's blanking of a form.
bool find_form_area(int16_t form, FormArea* area) {
  const FormEntry* header = find_screen_form(form, kFormHeader);
  if (header == nullptr) return false;
  area->top = entry_row(*header);
  area->left = entry_column(*header);
  area->bottom = header->bytes[kFormBottom];
  area->right = header->bytes[kFormRight];
  return true;
}

}  // namespace

void unpack_form_record(uint8_t* r) {
  r[kEntryForm] = r[2];
  r[kEntryKind] = r[3];
  r[kEntryRow] = r[4];
  r[kEntryColumn] = r[5];
  std::memset(r + kEntryBlock, 0, 4);
}

int16_t load_screen_format_file() {
  set_form_area_finder(find_form_area);
  release_layout_tables('S');
  char name[16];
  format_string(name, "%4sSCFM.DAT", g_program.module);
  char path[192];
  format_string(path, "%s%s", shared_directory(), name);
  int16_t slot = -1;
  int16_t status = open_file(path, 0, &slot);
  if (status != kOk) return show_message(kLoadOrigin, status, name);
  g_screen_layout.file_slot = slot;
  status = load_block(slot, name);
  if (status != kOk) {
    release_layout_tables('S');
    return status;
  }
  (void)close_file(slot);
  g_screen_layout.file_slot = -1;
  return kOk;
}

FormEntry* find_screen_form(int16_t form, int16_t kind) {
  FormEntry* e = g_screen_layout.entries;
  if (e == nullptr || form < 0 || form >= kEndOfTable) return nullptr;
  for (; !is_end_entry(*e); ++e)
    if (entry_form(*e) == form && entry_kind(*e) == kind) return e;
  return nullptr;
}

FormEntry* find_form_entry_at(int16_t form, int16_t kind, int16_t row, int16_t column) {
  FormEntry* e = find_screen_form(form, kind);
  if (e == nullptr) return nullptr;
  for (; !is_end_entry(*e); ++e)
    if (entry_form(*e) == form && entry_kind(*e) == kind && entry_row(*e) == row && entry_column(*e) == column)
      return e;
  return nullptr;
}

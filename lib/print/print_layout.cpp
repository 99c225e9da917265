/*
 * Finds the chosen layout in its file by key and hands out its records section by section. Loading
 * puts the page values into the print state, then either unpacks the whole layout into memory or,
 * when memory is short, keeps the file open beside a table of the layout's variables. Reading
 * picks the same way by looking at which of the two tables is set, so callers needn't know. Both
 * ways keep a single cursor: after a load, mode 0 must place it on a section's header before mode
 * 1 steps through the items. Records arrive in file order and must be unpacked before the entry
 * functions can be used on them.
 */
#include "lib/print/print_layout.h"

#include <cstring>
#include <string>

#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/data/record_search.h"
#include "lib/forms/layout_control.h"
#include "lib/print/print_state.h"
#include "lib/run/program.h"
#include "lib/run/settings.h"
#include "lib/text/byte_order.h"
#include "lib/text/format.h"
#include "lib/text/heap.h"
#include "lib/text/message.h"

FormEntry g_layout_record;

namespace {

constexpr int16_t kRecordLength = kFormEntrySize;
constexpr MessageOrigin kLoadOrigin = 62;
constexpr MessageOrigin kReadOrigin = 66;
constexpr MessageOrigin kTitleOrigin = 52;
constexpr int kHeaderRecords = 8;
constexpr int kHeaderVariables = 10;
constexpr int kHeaderPageLength = 13;
constexpr int kHeaderLineWidth = 14;
constexpr int kHeaderTitle = 15;
constexpr int kTitleSize = 16;
constexpr int kHeaderFootLines = 31;
constexpr int kSectionType = 12;
constexpr int kSectionLines = 13;
constexpr int kRepeatKind = 5;
constexpr int kLayoutTextEnd = 35;  // a text ends at the record's end at the latest

bool g_force_file_mode = false;

// The place of the section being read: an entry of the table, or a record
// of the file.
const FormEntry* g_table_cursor = nullptr;
int32_t g_file_cursor = 0;

// The key of a record: (program, layout, section, row, kind).
void layout_key(uint8_t* key, int16_t section, int16_t row, int16_t kind) {
  // The same order as the first five bytes of a record, by which the file is sorted. The column,
  // the sixth sort byte, is left out of the key.
  key[0] = g_program.number;
  key[1] = g_print_state.layout_number;
  key[2] = static_cast<uint8_t>(section);
  key[3] = static_cast<uint8_t>(row);
  key[4] = static_cast<uint8_t>(kind);
}

// Only for a record still in file order: unpacking overwrites these two bytes.
bool is_layout_record(const uint8_t* record) {
  return record[0] == g_program.number && record[1] == g_print_state.layout_number;
}

std::string layout_path(const char* directory, const char* module, const char* company) {
  char name[24];
  format_string(name, "%4s%2sPL.DAT", module, company);
  return std::string(directory) + name;
}

// A text field of a layout ('T', 'C') is a text variable; any other gets
// the field's rounding letter.
char variable_kind(const FormEntry& e) {
  char type = field_type(e);
  return type == 'T' || type == 'C' ? kTextVariable : static_cast<char>(e.bytes[kFieldRounding]);
}

bool is_variable_item(const FormEntry& e) {
  return entry_kind(e) == kFormDataField && is_variable_field(e);
}

// Variable numbers 1 to 255 have slots; any other reads as zero, so that
// two numbers never share one.
bool has_slot_number(const FormEntry& e) { return field_number(e) >= 1 && field_number(e) <= 255; }

// Within a section, fields with one variable number share a slot; each new
// number takes the next one.
int32_t assign_slots(FormEntry* table, int32_t count) {
  // Slots count from 1, so 0 can mean that no earlier field has the number. Numbers 7, 3, 7 in one
  // section get slots 1, 2, 1; a 7 in the next section gets 3.
  int32_t slots = 0;
  for (int32_t i = 0; i < count; ++i) {
    FormEntry& e = table[i];
    if (!is_variable_item(e) || !has_slot_number(e)) continue;
    int32_t slot = 0;
    // The section must match as well as the number, since the same number in another section is a
    // different variable.
    for (int32_t j = 0; j < i && slot == 0; ++j)
      if (is_variable_item(table[j]) && entry_form(table[j]) == entry_form(e) && field_number(table[j]) == field_number(e))
        slot = entry_slot_number(table[j]);
    set_entry_slot(e, 'R', slot != 0 ? slot : ++slots);
  }
  return slots;
}

// The header of a layout read from record `header_record` of the open file:
// its line width fits the print line and its variable count the records of
// the file after it (each variable is a field record of its own).
bool is_sound_layout_header(const uint8_t* record, int32_t header_record) {
  if (record[kHeaderLineWidth] > kLineWidthLimit) return false;
  // With the header in record 40 and 50 as the highest, ten records follow, so a count of 11 is
  // refused. This also bounds the variable table allocated from that count.
  return get_be16(record + kHeaderVariables) <= g_print_layout.highest - header_record;
}

// Looks at the kind where the entry form has it, so the record must be unpacked first.
void end_text(uint8_t* record) {
  if (record[kEntryKind] == kFormText) record[kLayoutTextEnd] = 0;
}

// After the one seek, record number -1 reads on from the current position, so the parts must
// follow each other without another seek on this slot.
[[nodiscard]] int16_t read_records(FormEntry* table, int32_t first, int32_t count, int16_t slot) {
  int16_t status = seek_file(slot, static_cast<int64_t>(first) * kRecordLength);
  for (int32_t done = 0; status == kOk && done < count;) {
    // 900 records of 36 bytes are 32400 bytes, which fits the 16-bit length. 2000 records are read
    // as 900, 900 and 200.
    int32_t n = count - done < 900 ? count - done : 900;  // at most 32767 bytes a transfer
    status = read_record(table + done, -1, static_cast<int16_t>(n * kRecordLength), slot);
    done += n;
  }
  return status;
}

// The whole layout in memory: its records from the header on, while they
// are this layout's, unpacked, with their variable slots and the end entry.
[[nodiscard]] int16_t load_into_memory(int32_t header_record, int32_t count, int16_t slot, const char* path) {
  // Leaves room behind the records for the end entry, even when all of them belong to this layout.
  int32_t size = (count + 2) * kRecordLength;
  auto* table = static_cast<FormEntry*>(allocate_memory(size));
  // No message and the file stays open: -1 tells the caller to go on in file mode.
  if (table == nullptr) return -1;
  int16_t status = read_records(table, header_record, count, slot);
  if (status != kOk) {
    // The table isn't in the print block yet, so it has to be freed here.
    free_memory(table);
    release_layout_tables('R');
    return show_message(kLoadOrigin, status, path);
  }
  (void)close_file(slot);
  // From here on the layout is read from memory alone.
  g_print_layout.file_slot = -1;
  int32_t n = 0;
  // The header's count may reach into the next layout, so the first record of another one ends the
  // loop. The test comes before unpacking, which destroys the bytes it compares.
  while (n < count && is_layout_record(table[n].bytes)) {
    unpack_layout_record(table[n].bytes);
    end_text(table[n].bytes);
    ++n;
  }
  std::memset(table[n].bytes, 0xFF, kFormEntrySize);
  g_print_layout.entries = table;
  g_print_layout.entry_count = n;
  int32_t slots = assign_slots(table, n);
  g_print_layout.slots = allocate_variable_slots(slots, kLoadOrigin);
  g_print_layout.slot_count = slots;
  return kOk;
}

// In file mode, a variable item takes the slot of its variable record.
void bind_item_slot(FormEntry* e) {
  // An item whose variable isn't in the table keeps the empty slot that unpacking gave it.
  if (!is_variable_item(*e)) return;
  for (const LayoutVariable* v = g_print_layout.variables; v != nullptr && v->mark != 0xFF; ++v) {
    if (v->section == entry_form(*e) && v->number == field_number(*e)) {
      set_entry_slot(*e, 'R', v->slot);
      return;
    }
  }
}

bool in_table_section(const FormEntry* e, int16_t section) {
  return e != nullptr && !is_end_entry(*e) && entry_form(*e) == section;
}

// Copies the entry into buffer. Only modes 0 and 1 move the cursor; mode 2 can be used between
// items without losing the place.
[[nodiscard]] int16_t read_from_table(int16_t mode, int16_t section, FormEntry* buffer) {
  const FormEntry* header = find_layout_section(section);
  if (header == nullptr) return kSectionMissing;
  if (mode == 0) {
    g_table_cursor = header;
    *buffer = *header;
    return kOk;
  }
  if (mode == 2) {
    // Rows are sorted within a section, so the repeat record can only be among the row 0 entries
    // at its start.
    for (const FormEntry* e = header; in_table_section(e, section) && entry_row(*e) == 0; ++e) {
      if (entry_kind(*e) == kRepeatKind) {
        *buffer = *e;
        return kOk;
      }
    }
    return kLayoutEnd;
  }
  // A cursor in another section is of no use here, so reading starts at this section's header and
  // gives its first item.
  if (!in_table_section(g_table_cursor, section)) g_table_cursor = header;
  const FormEntry* next = g_table_cursor + 1;
  while (in_table_section(next, section) && entry_row(*next) == 0) ++next;  // the header's records
  // The cursor stays on the last item, so asking again gives the end again.
  if (!in_table_section(next, section)) return kLayoutEnd;
  g_table_cursor = next;
  *buffer = *next;
  return kOk;
}

[[nodiscard]] int16_t read_from_file(int16_t mode, int16_t section, FormEntry* buffer) {
  int16_t slot = g_print_layout.file_slot;
  uint8_t key[5];
  if (mode == 0 || mode == 2) {
    // Row 0 with kind 0 is the section's header, and row 0 with the repeat kind its repeat record.
    layout_key(key, section, 0, mode == 0 ? 0 : kRepeatKind);
    int32_t found = find_record_by_key(1, g_print_layout.highest, key, 5, buffer->bytes, kRecordLength, 0, slot,
                                       kReadOrigin, 42);
    // A negative result is a failed search with its status negated; 0 means that no record has the
    // key.
    if (found < 0) return static_cast<int16_t>(-found);
    if (found == 0) return mode == 0 ? kSectionMissing : kLayoutEnd;
    // Mode 2 leaves the cursor alone, so that the items go on where they were.
    if (mode == 0) g_file_cursor = found;
  } else {
    for (;;) {
      // Below 1 no header has been found yet; at the highest record nothing follows.
      if (g_file_cursor < 1 || g_file_cursor >= g_print_layout.highest) return kLayoutEnd;
      int16_t status = read_record(buffer->bytes, g_file_cursor + 1, kRecordLength, slot);
      if (status != kOk) return show_message(kReadOrigin, status, "");
      ++g_file_cursor;
      // Bytes 2 and 3 are the section and row in file order, since unpacking waits until the loop
      // has ended.
      if (!is_layout_record(buffer->bytes) || buffer->bytes[2] != section) return kLayoutEnd;
      if (buffer->bytes[3] != 0) break;  // past the section's header records
    }
  }
  // This order matters: the text end and the slot both need the entry form, and unpacking would
  // clear a slot set before it.
  unpack_layout_record(buffer->bytes);
  end_text(buffer->bytes);
  bind_item_slot(buffer);
  return kOk;
}

}  // namespace

void force_layout_file_mode(bool on) { g_force_file_mode = on; }

void unpack_layout_record(uint8_t* r) {
  // All four are read before any is written, because the new places overlap the old ones. File
  // bytes 3, 1, 2, 5, 3, 10 become section 2, kind 3, row 5, column 10. Unpacking a record twice
  // would scramble it.
  uint8_t section = r[2], row = r[3], kind = r[4], column = r[5];
  r[kEntryForm] = section;
  r[kEntryKind] = kind;
  r[kEntryRow] = row;
  r[kEntryColumn] = column;
  std::memset(r + kEntryBlock, 0, 4);
}

// Only a missing company file leads to company 00's; any other failure is returned as it is, so a
// locked or unreadable file isn't silently replaced by the shared one.
int16_t open_print_layout_file(const char* module, const char* company, int16_t* slot, char* path) {
  std::string name = layout_path(user_directory(), module, company);
  int16_t status = open_file(name.c_str(), 0, slot);
  if (status == kNotFound) {
    name = layout_path(shared_directory(), module, "00");
    status = open_file(name.c_str(), 0, slot);
  }
  format_string(path, 160, "%s", name);
  return status;
}

int16_t load_print_layout_file() {
  release_layout_tables('R');
  // Stays 0xFF if loading fails before the header is accepted; only then is it set to 0.
  g_print_layout.destination = 0xFF;
  char path[160];
  int16_t slot = -1;
  int16_t status = open_print_layout_file(g_program.module, g_program.company, &slot, path);
  if (status != kOk) return show_message(kLoadOrigin, status, path);
  g_print_layout.file_slot = slot;
  int32_t header[4];
  status = read_file_header(header, slot);
  if (status != kOk) {
    release_layout_tables('R');
    return show_message(kLoadOrigin, status, path);
  }
  // Must be set before the header is checked, as the check measures against it.
  g_print_layout.highest = header[kHeaderHighest];
  if (g_print_state.layout_number == 0) {
    release_layout_tables('R');
    return show_message(kLoadOrigin, kLayoutMissing, "");
  }
  uint8_t key[5];
  // Section, row and kind 0 together are the layout's own header.
  layout_key(key, 0, 0, 0);
  uint8_t record[kRecordLength];
  int32_t found =
      find_record_by_key(1, g_print_layout.highest, key, 5, record, kRecordLength, 0, slot, kLoadOrigin, kLayoutMissing);
  // A line wider than the print line holds, or more variables than the
  // layout has records after its header, is a damaged layout.
  if (found > 0 && !is_sound_layout_header(record, found)) found = -kLayoutMissing;
  if (found <= 0) {
    release_layout_tables('R');
    // The search found this record, so a damaged header still needs its message here.
    if (found == -kLayoutMissing) return show_message(kLoadOrigin, kLayoutMissing, "");
    return found == 0 ? kLayoutMissing : static_cast<int16_t>(-found);
  }
  g_print_state.page_length = record[kHeaderPageLength];
  g_print_state.line_width = record[kHeaderLineWidth];
  g_print_state.foot_lines = record[kHeaderFootLines];
  g_print_state.lines_printed = 0;
  g_print_layout.output_slot = kOutputReset;
  g_print_layout.destination = 0;
  int32_t count = get_be16(record + kHeaderRecords);
  if (count < 1) count = 1;
  // The header itself counts: found at 40 with 50 as the highest, at most 11 records can be read.
  if (count > g_print_layout.highest - found + 1) count = g_print_layout.highest - found + 1;
  if (!g_force_file_mode) {
    status = load_into_memory(found, count, slot, path);
    // Only a lack of memory goes on to file mode; success and read failures both end here.
    if (status != -1) return status;
  }
  return load_print_layout_section(found);
}

int16_t load_print_layout_section(int32_t header_record) {
  // Null entries are what makes read_layout_record turn to the file.
  g_print_layout.entries = nullptr;
  g_print_layout.entry_count = 0;
  int16_t slot = g_print_layout.file_slot;
  uint8_t record[kRecordLength];
  int16_t status = read_record(record, header_record, kRecordLength, slot);
  if (status != kOk) return show_message(kLoadOrigin, status, "");
  // Checked here as well, because a caller may come straight to this function with a record
  // number.
  if (!is_sound_layout_header(record, header_record)) {
    release_layout_tables('R');
    return show_message(kLoadOrigin, kLayoutMissing, "");
  }
  int32_t count = get_be16(record + kHeaderVariables);
  int32_t size = static_cast<int32_t>((count + 2) * sizeof(LayoutVariable));
  auto* table = static_cast<LayoutVariable*>(allocate_memory(size));
  // The variable table is needed even in file mode, so there is no smaller way to fall back on.
  if (table == nullptr) fail_out_of_memory(kLoadOrigin, size);
  int32_t used = 0;
  for (int32_t n = header_record; n <= g_print_layout.highest && used <= count; ++n) {
    status = read_record(record, n, kRecordLength, slot);
    if (status != kOk) {
      free_memory(table);
      return show_message(kLoadOrigin, status, "");
    }
    // The layout's records lie together in the sorted file, so the first foreign one ends it.
    if (!is_layout_record(record)) break;
    FormEntry e;
    std::memcpy(e.bytes, record, kRecordLength);
    unpack_layout_record(e.bytes);
    if (!is_variable_item(e) || !has_slot_number(e)) continue;
    bool known = false;
    for (int32_t i = 0; i < used && !known; ++i)
      known = table[i].section == entry_form(e) && table[i].number == field_number(e);
    if (known || used == count) continue;
    // Slots are numbered by first appearance, as assign_slots does, so a field shares its slot in
    // either mode. One entry stands for all fields with that number in the section, with the width
    // and decimals of the first.
    table[used] = LayoutVariable{kLayoutVariableMark, entry_form(e), field_number(e), used + 1,
                                 static_cast<uint8_t>(field_width(e)), e.bytes[kFieldDecimals], variable_kind(e)};
    ++used;
  }
  table[used] = LayoutVariable{};
  g_print_layout.variables = table;
  g_print_layout.slots = allocate_variable_slots(used, kLoadOrigin);
  g_print_layout.slot_count = used;
  return kOk;
}

// In file mode there are no entries and the result is null. Row and kind are tested too, since
// every record of a section carries its number.
FormEntry* find_layout_section(int16_t section) {
  for (FormEntry* e = g_print_layout.entries; e != nullptr && !is_end_entry(*e); ++e)
    if (entry_form(*e) == section && entry_row(*e) == 0 && entry_kind(*e) == kFormHeader) return e;
  return nullptr;
}

int16_t read_layout_record(int16_t mode, int16_t section, FormEntry* buffer) {
  if (g_print_layout.entries != nullptr) return read_from_table(mode, section, buffer);
  if (g_print_layout.file_slot >= 0 && g_print_layout.variables != nullptr)
    return read_from_file(mode, section, buffer);
  return kSectionMissing;
}

int16_t find_layout_title(const char* module, const char* company, int16_t layout, char* title, int16_t flag) {
  int16_t slot = g_print_layout.file_slot;
  bool opened = false;
  char path[160];
  // When the print block has a file open, that one is searched and module and company aren't
  // looked at.
  if (slot < 0) {
    int16_t status = open_print_layout_file(module, company, &slot, path);
    if (status != kOk) return show_message(kTitleOrigin, status, path);
    opened = true;
  }
  int32_t header[4];
  int16_t status = read_file_header(header, slot);
  // Built from the parameter and not with layout_key, which would take the layout already chosen.
  // Program 3, layout 7 and flag 1 give 3, 7, 1, 0, 0: the header of section 1.
  uint8_t key[5] = {g_program.number, static_cast<uint8_t>(layout), static_cast<uint8_t>(flag == 1 ? 1 : 0), 0, 0};
  uint8_t record[kRecordLength];
  // The search shows nothing for a layout that is not there: the listing
  // asks for one number after another.
  bool showing = g_system.message_showing;
  g_system.message_showing = 1;
  int32_t found = status == kOk ? find_record_by_key(1, header[kHeaderHighest], key, 5, record, kRecordLength, 0,
                                                     slot, kTitleOrigin, kLayoutMissing)
                                : 0;
  g_system.message_showing = showing;
  // A file that was already open belongs to the caller and stays open.
  if (opened) (void)close_file(slot);
  // With this flag a failed read also counts as no section 1.
  if (flag == 1) return found > 0 ? 1 : 0;
  if (found <= 0) return kLayoutMissing;
  std::memcpy(title, record + kHeaderTitle, kTitleSize);
  // The caller's title needs 16 bytes and holds at most 15 characters. It is left untouched when
  // the layout is missing.
  title[kTitleSize - 1] = 0;
  return kOk;
}

/*
 * Lets the user pick a record from a window of rows, a key text and a description in each, and
 * gives the key text back to the form field. select_from_list finds the field's look-up, saves the
 * data file's record buffer, opens the window, loads a first page and runs the key loop. Pages
 * come either from an index or from record numbers, and both kinds begin after a start position
 * that is moved before loading. The state is one static list, so a list has to be closed before
 * another is prepared.
 */
#include "lib/forms/select_list.h"

#include <cstring>

#include "lib/console/editor.h"
#include "lib/console/help.h"
#include "lib/console/screen.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/index.h"
#include "lib/data/record_manager.h"
#include "lib/forms/screen_format.h"
#include "lib/run/program.h"
#include "lib/system/system_tables.h"
#include "lib/text/byte_order.h"
#include "lib/text/format.h"
#include "lib/text/heap.h"
#include "lib/text/message.h"

// The record number of the row chosen last. It is set to 0 once a look-up is accepted with flag 1
// and stays 0 when the user backs out; a refused look-up or a mere check leaves the earlier value.
int32_t g_selected_record = 0;

namespace {

constexpr MessageOrigin kListOrigin = 152;
constexpr int16_t kNoLookup = 36;
constexpr int16_t kListAttributes = 16;
constexpr int16_t kCurrentRowAttributes = 32;
constexpr int16_t kTypedRow = 10;
// "Select:" starts at column 2 and takes seven columns, so the typed text begins at 9.
constexpr int16_t kTypedColumn = 9;
constexpr int kKeyTextSize = 81;   // a field is at most 80 wide
constexpr int kWalkKeys = kSelectRows + 1;

// The key is filled for lists by index and left alone for lists by record number. Since it ends in
// the record number, rows with equal text still differ when paging.
struct SelectRow {
  uint8_t key[kIndexKeyLimit];  // the whole index key (by key)
  char text[kKeyTextSize];      // the key text shown and chosen
  int32_t record = 0;
};

// The open list.
struct SelectList {
  FormEntry* field = nullptr;
  int16_t data_slot = -1;
  int16_t index_slot = -1;
  bool by_record = false;
  // Keys carry leading blanks: typed text is padded alike before a search, and the blanks are
  // dropped from the chosen text.
  bool right_aligned = false;
  int16_t key_length = 0;  // K: the key fields and the record number
  int16_t width = 0;       // the field's width, at most 80
  int16_t description = 0;
  int16_t description_length = 0;
  int16_t window_width = 0;
  int32_t highest = 0;     // by record number: the last record listed
  SelectRow rows[kSelectRows];
  int16_t loaded = 0;
  // Counted from 1, so the current row is rows[current - 1].
  int16_t current = 1;
  char typed[kKeyTextSize] = {};
  int16_t typed_length = 0;
  // The page starts after this key (its first start_length bytes) or record.
  uint8_t start_key[kIndexKeyLimit] = {};
  // 0 starts at the first key of the index, a part of a key at the first key from that text on,
  // and the full key length after that very key.
  int16_t start_length = 0;
  int32_t start_record = 0;
  // The data file's record buffer, key copies and key marks as they were.
  uint8_t* saved = nullptr;
};

SelectList g_list;
// A page is gathered here first, so that an empty result leaves the rows on display unchanged.
SelectRow g_loading[kSelectRows];
uint8_t g_walk[kIndexKeyLimit * kWalkKeys];

bool is_blank_module(const uint8_t* module) { return module[0] == ' ' || module[0] == 0; }

void copy_module(const uint8_t* from, char* module) {
  std::memcpy(module, from, 4);
  module[4] = 0;
}

// Silent unless flag is 1, so a caller can test for a look-up without messages. File 7 is shown
// with 07 before ".DAT".
void report_not_open(const char* module, int file, int16_t flag) {
  if (flag != 1) return;
  char name[24];
  format_string(name, "%s%s%02d.DAT", module, g_program.company, file);
  show_message(kListOrigin, kBadHandle, name);
}

// The key text of an index key: its first bytes, in the field's width.
void key_text(const uint8_t* key, char* text) {
  // The last four key bytes are the record number and stay out of the text. With width 10 and key
  // length 12 at most 8 characters are copied; a zero byte ends the text earlier.
  int n = g_list.width < g_list.key_length - 4 ? g_list.width : g_list.key_length - 4;
  int i = 0;
  for (; i < n && key[i] != 0; ++i) text[i] = static_cast<char>(key[i]);
  text[i] = 0;
}

int32_t key_record(const uint8_t* key) { return static_cast<int32_t>(get_be32(key + g_list.key_length - 4)); }

bool record_in_use(int32_t n) { return check_file_record_free(n, g_list.data_slot) == kRecordInUse; }

// Up to seven rows after the page's start, into g_loading.
[[nodiscard]] int16_t fill_rows_by_key() {
  int k = g_list.key_length;
  // g_walk takes the search key in and brings the found keys out. After clearing, a position the
  // search leaves unwritten reads as record 0, which ends the loop below.
  std::memset(g_walk, 0, static_cast<std::size_t>(k) * kSelectRows);
  std::memcpy(g_walk, g_list.start_key, static_cast<std::size_t>(g_list.start_length));
  int32_t n = search_index(g_walk, g_list.start_length, kSelectRows, g_list.index_slot);
  int16_t loaded = 0;
  for (int32_t i = 0; i < n && i < kSelectRows; ++i) {
    const uint8_t* key = g_walk + i * k;
    int32_t record = key_record(key);
    if (record <= 0) break;
    SelectRow& row = g_loading[loaded++];
    std::memcpy(row.key, key, static_cast<std::size_t>(k));
    key_text(key, row.text);
    row.record = record;
  }
  return loaded;
}

[[nodiscard]] int16_t fill_rows_by_record() {
  int16_t loaded = 0;
  // Numbers not in use take no row: from start 10, with 11 and 13 in use, the rows are 11 and 13.
  // One page can therefore test far more than seven numbers.
  for (int32_t r = g_list.start_record + 1; r <= g_list.highest && loaded < kSelectRows; ++r) {
    if (!record_in_use(r)) continue;
    SelectRow& row = g_loading[loaded++];
    format_string(row.text, "%-*ld", g_list.width, static_cast<long>(r));
    row.text[g_list.width] = 0;
    row.record = r;
  }
  return loaded;
}

// The keys (records) in use before the page's first row, up to eight; the
// eighth becomes the start of the page before.
[[nodiscard]] int16_t count_before_first_row() {
  // Needs a loaded page, and moves the page start as well as counting. If record 20 is first and
  // those before it are in use, 12 is the eighth back and becomes the start, so the next load
  // shows 13 to 19. With fewer than eight the start is the beginning.
  const SelectRow& first = g_list.rows[0];
  int16_t m = 0;
  if (g_list.by_record) {
    for (int32_t r = first.record - 1; r >= 1 && m < kWalkKeys; --r) {
      if (!record_in_use(r)) continue;
      if (++m == kWalkKeys) g_list.start_record = r;
    }
    if (m < kWalkKeys) g_list.start_record = 0;
    return m;
  }
  int k = g_list.key_length;
  std::memcpy(g_walk, first.key, static_cast<std::size_t>(k));
  // A negative count walks backwards with the nearest key first, so the eighth lies at offset 7 *
  // k. The whole key is searched, record number included, which keeps rows of equal text apart.
  int32_t n = search_index(g_walk, static_cast<int16_t>(k), -kWalkKeys, g_list.index_slot);
  for (int32_t i = 0; i < n && i < kWalkKeys && key_record(g_walk + i * k) > 0; ++i) ++m;
  if (m == kWalkKeys) {
    std::memcpy(g_list.start_key, g_walk + (kWalkKeys - 1) * k, static_cast<std::size_t>(k));
    g_list.start_length = static_cast<int16_t>(k);
  } else {
    g_list.start_length = 0;
  }
  return m;
}

// The page starts after the typed (or the field's) text.
void start_from_text(const char* text) {
  if (g_list.by_record) {
    // Digits are taken while n is below 100000000, so it ends at 999999999 at most and cannot
    // overflow. The start is one less because a page begins after it: 25 gives 24, and the first
    // row is 25 or the next record in use.
    int32_t n = 0;
    for (const char* c = text; *c >= '0' && *c <= '9'; ++c)
      if (n < 100000000) n = n * 10 + (*c - '0');
    g_list.start_record = n > 0 ? n - 1 : 0;
    return;
  }
  int16_t length = static_cast<int16_t>(strnlen(text, static_cast<std::size_t>(g_list.width)));
  int16_t room = static_cast<int16_t>(g_list.key_length - 4);
  char aligned[kKeyTextSize];
  // 42 in a field of width 6 is searched with four blanks before it, as the key is stored; without
  // them the digits would be compared with the key's blanks.
  if (g_list.right_aligned && length < g_list.width) {
    format_string(aligned, "%*r%.*s", g_list.width - length, ' ', length, text);
    length = g_list.width;
  } else {
    std::memcpy(aligned, text, static_cast<std::size_t>(length));
  }
  // The text must not run into the four bytes of the record number.
  if (length > room) length = room;
  std::memset(g_list.start_key, 0, sizeof g_list.start_key);
  std::memcpy(g_list.start_key, aligned, static_cast<std::size_t>(length));
  g_list.start_length = length;
}

void start_from_beginning() {
  g_list.start_length = 0;
  g_list.start_record = 0;
}

// The description of the row's record, as text.
void description_text(const SelectRow& row, char* text, int size) {
  text[0] = 0;
  int32_t record = row.record;
  // When the record cannot be read its fields are cleared, so that the row does not show the
  // description of a record read earlier.
  if (access_record(kDataRecord, &record, g_list.data_slot, kReadOrRefuse) != kOk)
    (void)clear_record_fields(kDataRecord, g_list.data_slot);
  const FieldDescriptor* d = find_file_field(kDataRecord, g_list.description, g_list.data_slot);
  uint8_t value[264] = {};
  if (d == nullptr || get_field_value(kDataRecord, g_list.description, value, g_list.data_slot) != kOk) return;
  switch (d->type) {
    case 'D': case 'F': {
      double v;
      std::memcpy(&v, value, 8);
      // Amounts show two decimals whatever the field's own number of them: 3.5 becomes 3.50.
      format_string(text, static_cast<std::size_t>(size), "%.2f", v);
      break;
    }
    case 'I': {
      int16_t v;
      std::memcpy(&v, value, 2);
      format_string(text, static_cast<std::size_t>(size), "%d", v);
      break;
    }
    case 'J': case 'L': {
      int32_t v;
      std::memcpy(&v, value, 4);
      format_string(text, static_cast<std::size_t>(size), "%ld", static_cast<long>(v));
      break;
    }
    case 'Y': format_string(text, static_cast<std::size_t>(size), "%d", value[0]); break;
    default: format_string(text, static_cast<std::size_t>(size), "%s", reinterpret_cast<const char*>(value)); break;
  }
}

void show_typed_text() {
  // The line follows the current row until something is typed. Without loaded rows the typed text
  // is taken, so that no row is looked at.
  const char* shown = g_list.typed_length > 0 || g_list.loaded == 0 ? g_list.typed
                                                                      : g_list.rows[g_list.current - 1].text;
  print_at(kTypedRow, kTypedColumn, 0, "%-*.*s", g_list.width, g_list.width, shown);
}

// One byte per field is added for its mark; the field list ends at record type 0xFF. A record of
// 128 bytes, a key area of 20 and 12 fields need 160 bytes.
int32_t saved_size(const FileSlot& s) {
  int32_t marks = 0;
  for (const FieldDescriptor* d = s.fields; d != nullptr && d->record_type != 0xFF; ++d) ++marks;
  return s.record_length + s.key_area_length + marks;
}

void save_record_buffer() {
  const FileSlot& s = g_file_table[g_list.data_slot];
  int32_t size = saved_size(s);
  g_list.saved = static_cast<uint8_t*>(allocate_memory(size));
  if (g_list.saved == nullptr) fail_out_of_memory(kListOrigin, size);
  uint8_t* p = g_list.saved;
  // The position moves on even when a buffer is null, so restore_record_buffer finds the parts at
  // the same offsets.
  if (s.record_buffer) std::memcpy(p, s.record_buffer, static_cast<std::size_t>(s.record_length));
  p += s.record_length;
  if (s.key_area) std::memcpy(p, s.key_area, static_cast<std::size_t>(s.key_area_length));
  p += s.key_area_length;
  for (const FieldDescriptor* d = s.fields; d != nullptr && d->record_type != 0xFF; ++d) *p++ = static_cast<uint8_t>(d->mark);
}

void restore_record_buffer() {
  // Nothing was saved or it is already restored, so a repeated call does no harm.
  if (g_list.saved == nullptr) return;
  FileSlot& s = g_file_table[g_list.data_slot];
  const uint8_t* p = g_list.saved;
  if (s.record_buffer) std::memcpy(s.record_buffer, p, static_cast<std::size_t>(s.record_length));
  p += s.record_length;
  if (s.key_area) std::memcpy(s.key_area, p, static_cast<std::size_t>(s.key_area_length));
  p += s.key_area_length;
  for (FieldDescriptor* d = s.fields; d != nullptr && d->record_type != 0xFF; ++d) d->mark = static_cast<char>(*p++);
  free_memory(g_list.saved);
  g_list.saved = nullptr;
}

// The files and fields of the field's look-up; 0, or 45 after the refusal
// (shown when flag is 1).
[[nodiscard]] int16_t prepare_list(FormEntry* field, int16_t flag) {
  // The look-up is an entry of its own, tied to the field by having the same form, row and column.
  FormEntry* lookup = find_form_entry_at(entry_form(*field), kFormLookup, entry_row(*field), entry_column(*field));
  if (lookup == nullptr) {
    if (flag == 1) show_message(kListOrigin, kNoLookup, "");
    return kBackedOut;
  }
  // A blank module code is the field's own.
  if (is_blank_module(lookup->bytes + kLookupModule)) std::memcpy(lookup->bytes + kLookupModule, field->bytes + kFieldModule, 5);
  // The replacement above was written into the loaded entry itself, so later calls find the
  // field's module there.
  char module[5];
  copy_module(lookup->bytes + kLookupModule, module);
  int file = lookup->bytes[kLookupFile];
  int index = lookup->bytes[kLookupIndex];
  int16_t key_field = entry_word(*lookup, kLookupKeyField);
  if (key_field < 0) key_field = static_cast<int16_t>(-key_field);
  g_list = SelectList{};
  g_list.field = field;
  g_list.width = field_width(*field) < kKeyTextSize - 1 ? field_width(*field) : static_cast<int16_t>(kKeyTextSize - 1);
  g_list.right_aligned = lookup->bytes[kLookupAlign] == 'R';
  g_list.description = entry_word(*lookup, kLookupDescription);
  g_list.data_slot = find_file_slot(module, "00", file);
  if (g_list.data_slot < 0) {
    report_not_open(module, file, flag);
    return kBackedOut;
  }
  // Without an index or a key field there is no key to walk, and the rows are the record numbers
  // themselves.
  g_list.by_record = index == 0 || key_field == 0;
  if (!g_list.by_record) {
    g_list.index_slot = find_file_slot(module, "00", index);
    if (g_list.index_slot < 0) {
      report_not_open(module, index, flag);
      return kBackedOut;
    }
    uint8_t header[kIndexHeaderSize];
    if (read_record(header, 0, kIndexHeaderSize, g_list.index_slot) == kOk)
      g_list.key_length = static_cast<int16_t>(get_be16(header + 22));
    // A length above 4 leaves at least one byte of text before the record number, and the upper
    // limit keeps a key within SelectRow's key and g_walk. A failed header read leaves 0 and is
    // refused here too.
    if (g_list.key_length <= 4 || g_list.key_length > kIndexKeyLimit) {
      report_not_open(module, index, flag);
      return kBackedOut;
    }
  }
  const FieldDescriptor* description = find_file_field(kDataRecord, g_list.description, g_list.data_slot);
  bool key_defined = key_field == 0 || find_file_field(kDataRecord, key_field, g_list.data_slot) != nullptr;
  if (g_list.description <= 0 || description == nullptr || !key_defined) {
    if (flag == 1) show_message(kListOrigin, kNoLayout, data_file_name(g_list.data_slot));
    return kBackedOut;
  }
  g_list.description_length = description->length;
  return kOk;
}

// The highest record a list by record number shows: field 3 of the control
// record. A control record that cannot be read (locked) gives no list.
[[nodiscard]] int16_t read_highest_record() {
  int32_t zero = 0;
  int16_t status = access_record(kControlRecord, &zero, g_list.data_slot, kReadOrRefuse);
  if (status != kOk) return status;
  const FieldDescriptor* d = find_file_field(kControlRecord, 3, g_list.data_slot);
  // The value goes straight into a 32-bit integer, so a field of another type is refused.
  if (d == nullptr || (d->type != 'L' && d->type != 'J')) return kNoLayout;
  return get_field_value(kControlRecord, 3, &g_list.highest, g_list.data_slot);
}

void draw_frame_texts() {
  // At the smallest width, 33, the second text begins at 33 / 2 - 7 = 9 and the third at 22, so
  // the three texts do not overlap.
  int16_t w = g_list.window_width;
  auto horizontal = static_cast<uint8_t>(g_station_record[kStationHorizontal]);
  print_at(8, 1, 0, "%*r", w - 1, horizontal);
  print_at(9, 2, 0, "UP/DN");
  print_at(9, static_cast<int16_t>(w / 2 - 7), 0, "<RTN>=Select");
  print_at(9, static_cast<int16_t>(w - 11), 0, "<ESC>=Quit");
  print_at(10, 2, 0, "Select:");
}

// Loads the page after the start; keeps the page shown when nothing follows.
bool load_page_from_start() { return load_select_page(1) > 0; }

// The next page starts after the last row; when nothing follows, the page
// and its start stay.
void next_page() {
  static uint8_t start_key[kIndexKeyLimit];
  std::memcpy(start_key, g_list.start_key, sizeof start_key);
  int16_t start_length = g_list.start_length;
  int32_t start_record = g_list.start_record;
  // Needs at least one loaded row. Its key is copied out before the load below overwrites the
  // rows.
  const SelectRow& last = g_list.rows[g_list.loaded - 1];
  if (g_list.by_record) {
    g_list.start_record = last.record;
  } else {
    std::memcpy(g_list.start_key, last.key, static_cast<std::size_t>(g_list.key_length));
    g_list.start_length = g_list.key_length;
  }
  if (load_page_from_start()) {
    g_list.current = 1;
    return;
  }
  g_list.start_record = start_record;
  std::memcpy(g_list.start_key, start_key, sizeof g_list.start_key);
  g_list.start_length = start_length;
}

void restart_from_typed_text() {
  // When the typed text lies past the last key, the list goes back to its first page while the
  // typed text stays.
  g_list.current = 1;
  start_from_text(g_list.typed);
  if (!load_page_from_start()) {
    start_from_beginning();
    load_page_from_start();
  }
}

bool accepts_typed(int16_t key) {
  // Stopping at the field's width, at most 80, keeps the typed text and its zero byte within the
  // array.
  if (key < 32 || key > 126 || g_list.typed_length >= g_list.width) return false;
  return !g_list.by_record || (key >= '0' && key <= '9');
}

[[nodiscard]] int16_t choose_current_row(char* text) {
  const char* chosen = g_list.rows[g_list.current - 1].text;
  if (g_list.right_aligned)
    while (*chosen == ' ') ++chosen;
  // The caller's text needs room for the field's width and a zero byte.
  std::size_t n = strnlen(chosen, static_cast<std::size_t>(g_list.width));
  std::memcpy(text, chosen, n);
  text[n] = 0;
  int32_t record = g_list.rows[g_list.current - 1].record;
  close_select_list(0);
  g_selected_record = record;
  return kOk;
}

[[nodiscard]] int16_t run_list(char* text) {
  for (;;) {
    // A page is drawn without highlight, so the current row is marked anew on each turn of the
    // loop.
    highlight_select_row(g_list.current);
    show_typed_text();
    // No text is passed for editing; the call stands behind the typed text and returns a key,
    // which is handled here.
    int16_t key = edit_text_field(kTypedRow, static_cast<int16_t>(kTypedColumn + g_list.typed_length), 0, 0, nullptr);
    switch (key) {
      case kKeyTab: case kKeyEscape:
        close_select_list(0);
        return kBackedOut;
      case kKeyReturn: case 10: return choose_current_row(text);
      case kKeyDown:
        // Has to come before current changes, or the old row would stay highlighted.
        unhighlight_select_row(g_list.current);
        if (g_list.current < g_list.loaded && g_list.current < kSelectRows) ++g_list.current;
        else next_page();
        break;
      case kKeyUp:
        unhighlight_select_row(g_list.current);
        if (g_list.current > 1) --g_list.current;
        else (void)load_select_page(-1);
        break;
      case kKeyF1: show_help(0, 0, 'W', 0); break;
      case kKeyCtrlZ: ask_abort_exit(1); break;
      case kKeyRubOut: case kKeyDelete:
        // Shortens the typed text without moving the list. Once it is empty, the line shows the
        // current row's text again.
        if (g_list.typed_length > 0) g_list.typed[--g_list.typed_length] = 0;
        break;
      default:
        if (accepts_typed(key)) {
          g_list.typed[g_list.typed_length++] = static_cast<char>(key);
          g_list.typed[g_list.typed_length] = 0;
          restart_from_typed_text();
        }
        break;
    }
  }
}

}  // namespace

// Direction 1 loads from the start already set and does not advance it; next_page does that first.
// A negative direction goes back a page.
int16_t load_select_page(int16_t direction) {
  if (direction < 0) {
    if (g_list.loaded == 0) return 0;
    int16_t before = count_before_first_row();
    if (before == 0) return 0;  // the first page: up stays on its first row
    // The row just above the old first one becomes current. With three keys before it the list
    // restarts at the beginning with row 3 current; with eight, a full page is shown with row 7
    // current.
    int16_t row = before < kSelectRows ? before : kSelectRows;
    if (load_select_page(1) == 0) return 0;
    g_list.current = row;
    return g_list.loaded;
  }
  int16_t loaded = g_list.by_record ? fill_rows_by_record() : fill_rows_by_key();
  if (loaded == 0) return 0;
  for (int16_t i = 0; i < loaded; ++i) g_list.rows[i] = g_loading[i];
  g_list.loaded = loaded;
  // A shorter page could leave current past its last row.
  if (g_list.current > loaded) g_list.current = loaded;
  draw_select_page();
  return loaded;
}

int16_t draw_select_page() {
  auto vertical = static_cast<uint8_t>(g_station_record[kStationVertical]);
  int16_t w = g_list.width;
  int16_t dl = g_list.description_length;
  for (int16_t i = 1; i <= kSelectRows; ++i) {
    if (i <= g_list.loaded) {
      // Typing ahead stays quick: the rows wait while a key is waiting.
      if (get_key(-1) != 0) return 0;
      char description[264];
      description_text(g_list.rows[i - 1], description, sizeof description);
      print_at(i, 2, 0, "%-*.*s", w, w, g_list.rows[i - 1].text);
      print_at(i, static_cast<int16_t>(2 + w), 0, "%c", vertical);
      print_at(i, static_cast<int16_t>(3 + w), 0, "%-*.*s", dl, dl, description);
    } else {
      // Blanks what a longer page left in this row and keeps the separator.
      print_at(i, 2, 0, "%*r%c%*r", w, ' ', vertical, dl, ' ');
    }
  }
  return 0;
}

// Covers text, separator and description: widths 10 and 20 give columns 2 to 32.
int16_t highlight_select_row(int16_t row) {
  return redraw_window_area(row, 2, row, static_cast<int16_t>(2 + g_list.width + g_list.description_length),
                            kCurrentRowAttributes);
}

int16_t unhighlight_select_row(int16_t row) {
  return redraw_window_area(row, 2, row, static_cast<int16_t>(2 + g_list.width + g_list.description_length), 0);
}

// The status is just shown, and the result is 0 whatever it was. With loaded at 0, a later request
// for the page before does nothing.
int16_t close_select_list(int16_t status) {
  if (status != 0) show_message(kListOrigin, status, "");
  restore_record_buffer();
  close_window();
  g_list.loaded = 0;
  return 0;
}

int16_t select_from_list(FormEntry* field, char* text, int16_t flag) {
  int16_t status = prepare_list(field, flag);
  // Any flag but 1 ends here: the caller learns whether the field has a usable look-up, without a
  // message or a window.
  if (status != kOk || flag != 1) return status;
  g_selected_record = 0;
  // Must precede read_highest_record, which reads the control record through the same slot. From
  // here on each return to the caller has to restore the buffer.
  save_record_buffer();
  if (g_list.by_record) {
    status = read_highest_record();
    if (status != kOk) {
      // A control record another station holds: no list.
      if (status == kLocked) show_message(kListOrigin, status, data_file_name(g_list.data_slot));
      restore_record_buffer();
      return kBackedOut;
    }
  }
  // Wide enough for the bottom texts, a whole row and the typed line. Widths 30 and 2 need 36 for
  // the row but 39 for the typed line, so 39 is taken.
  int16_t w = 33;
  if (g_list.width + g_list.description_length + 4 > w) w = static_cast<int16_t>(g_list.width + g_list.description_length + 4);
  if (g_list.width + 9 > w) w = static_cast<int16_t>(g_list.width + 9);
  g_list.window_width = w;
  // Centred on 80 columns: width 33 starts at column 24, and a window too wide for that starts at
  // 0.
  int16_t left = static_cast<int16_t>(40 - w / 2 < 0 ? 0 : 40 - w / 2);
  if (open_window(5, left, 11, w, kListAttributes) != 0) {
    restore_record_buffer();
    return kBackedOut;
  }
  draw_frame_texts();
  // A text in the field places the list at the first key at or after it.
  char start[kKeyTextSize];
  // Blanks at both ends are dropped; start_from_text puts the padding of a right-aligned key back.
  std::size_t n = strnlen(text, static_cast<std::size_t>(g_list.width));
  while (n > 0 && text[n - 1] == ' ') --n;
  std::size_t first = 0;
  while (first < n && text[first] == ' ') ++first;
  std::memcpy(start, text + first, n - first);
  start[n - first] = 0;
  bool placed = false;
  if (start[0] != 0) {
    start_from_text(start);
    // A number from the field must be a record in use, or the list opens at its beginning; a typed
    // number moves on to the next one in use instead.
    if (g_list.by_record && !record_in_use(g_list.start_record + 1)) start_from_beginning();
    placed = load_page_from_start();
  }
  if (!placed) {
    start_from_beginning();
    placed = load_page_from_start();
  }
  // Even the beginning gave no row. The window waits for a key so that the message can be read
  // before it closes.
  if (!placed) {
    print_at(4, static_cast<int16_t>(w / 2 - 9), 2, "No Data To Display");
    get_key(0);
    close_select_list(0);
    return kBackedOut;
  }
  return run_list(text);
}

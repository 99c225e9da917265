#include "lib/forms/form_drawing.h"

#include <cstring>

#include "lib/console/screen.h"
#include "lib/forms/field_value.h"
#include "lib/forms/screen_format.h"
#include "lib/system/system_tables.h"
#include "lib/text/file_status.h"
#include "lib/text/format.h"
#include "lib/text/message.h"

namespace {

constexpr MessageOrigin kDrawOrigin = 39;
constexpr MessageOrigin kShowOrigin = 37;
constexpr MessageOrigin kOffsetOrigin = 59;
constexpr MessageOrigin kCountOrigin = 110;

[[nodiscard]] int16_t draw_attributes(const FormEntry& e) {
  return e.bytes[kDrawMark] == 'H' || e.bytes[kDrawMark] == 'h' ? 1 : 0;
}

// The message text naming a form.
const char* form_text(int16_t form) {
  static char text[16];
  format_string(text, "form %d", form);
  return text;
}

bool is_repeated(const FormEntry& field) {
  for (int i = 0; i < 4; ++i)
    if (field.bytes[kFieldRepeats + i] != 0) return true;
  return false;
}

// A line's character text or first number, as a zero-terminated text.
void line_text(const FormEntry& e, char* text) {
  std::size_t n = strnlen(reinterpret_cast<const char*>(e.bytes + kLineText), kLineTextLength);
  std::memcpy(text, e.bytes + kLineText, n);
  text[n] = 0;
}

void draw_line(const FormEntry& e) {
  int16_t attributes = draw_attributes(e);
  int16_t row = entry_row(e);
  int16_t column = entry_column(e);
  int16_t end_row = e.bytes[kLineEndRow];
  int16_t end_column = e.bytes[kLineEndColumn];
  char text[kLineTextLength + 1];
  line_text(e, text);
  if (end_row > row) {
    int step = e.bytes[kLineStep];
    if (step <= 128) {
      convert_line_marks(text);
      for (int16_t r = row; r <= end_row; ++r) print_at(r, column, attributes, "%s", text);
      return;
    }
    // Numbered rows: every (256 - step)-th row, counting up from the first number.
    int16_t number = 0;
    for (const char* c = text; *c >= '0' && *c <= '9'; ++c) number = static_cast<int16_t>(number * 10 + (*c - '0'));
    int16_t width = e.bytes[kLineNumberWidth];
    for (int16_t r = row; r <= end_row; r = static_cast<int16_t>(r + 256 - step))
      print_at(r, column, attributes, "%*d", width, number++);
    return;
  }
  convert_line_marks(text);
  auto count = static_cast<int16_t>(end_column - column + 1);
  if (count > 0) print_at(row, column, attributes, "%*r", count, static_cast<uint8_t>(text[0]));
}

// The n-th repeat record after the first (each holds twelve places), when
// the table has it.
const FormEntry* repeat_record(const FormEntry* first, int n) {
  const FormEntry* e = first;
  for (int i = 0; i < n; ++i) {
    ++e;
    if (is_end_entry(*e) || entry_form(*e) != entry_form(*first) || entry_kind(*e) != kFormRepeat) return nullptr;
  }
  return e;
}

}  // namespace

void convert_line_marks(char* text) {
  auto vertical = static_cast<char>(g_station_record[kStationVertical]);
  auto horizontal = static_cast<char>(g_station_record[kStationHorizontal]);
  for (char* c = text; *c != 0; ++c) {
    if (*c == '|' && vertical != 0) *c = vertical;
    else if (*c == '~' && horizontal != 0) *c = horizontal;
  }
}

int16_t draw_screen_form(int16_t form) {
  FormEntry* e = find_screen_form(form, kFormHeader);
  if (e == nullptr) return show_message(kDrawOrigin, kFormatNotFound, form_text(form));
  for (; !is_end_entry(*e) && entry_form(*e) == form && entry_kind(*e) < kFormDataField; ++e) {
    if (entry_kind(*e) == kFormText) {
      char* text = reinterpret_cast<char*>(e->bytes + kTextStart);
      convert_line_marks(text);
      print_at(entry_row(*e), entry_column(*e), draw_attributes(*e), "%.25s", text);
    } else if (entry_kind(*e) == kFormLine) {
      draw_line(*e);
    }
  }
  return kOk;
}

int16_t get_form_repeat_count(int16_t form, int16_t* count) {
  FormEntry* first = find_screen_form(form, kFormDataField);
  if (first == nullptr) return show_message(kCountOrigin, kFormNotFound, form_text(form));
  *count = 0;
  if (!is_repeated(*first)) return kOk;
  const FormEntry* repeat = find_form_entry_at(form, kFormRepeat, entry_row(*first), entry_column(*first));
  if (repeat != nullptr) *count = static_cast<int16_t>(repeat->bytes[kRepeatLast] + 1);
  return kOk;
}

int16_t get_form_repeat_offset(int16_t form, int16_t repetition, FormEntry** first, int16_t* row_offset,
                               int16_t* column_offset) {
  *row_offset = 0;
  *column_offset = 0;
  FormEntry* field = find_screen_form(form, kFormDataField);
  if (field == nullptr) return show_message(kOffsetOrigin, kFormNotFound, form_text(form));
  *first = field;
  if (!is_repeated(*field) || repetition <= 1) return kOk;
  const FormEntry* repeat = find_form_entry_at(form, kFormRepeat, entry_row(*field), entry_column(*field));
  if (repeat == nullptr) return kOk;
  int count = repeat->bytes[kRepeatLast] + 1;
  int k = repetition - 1 < count ? repetition - 1 : (repetition - 1) % count;
  if (k == 0) return kOk;
  const FormEntry* places = repeat_record(repeat, (k - 1) / kRepeatPairsPerRecord);
  if (places == nullptr) return kOk;
  int at = kRepeatPairs + 2 * ((k - 1) % kRepeatPairsPerRecord);
  *row_offset = static_cast<int16_t>(places->bytes[at] - entry_row(*field));
  *column_offset = static_cast<int16_t>(places->bytes[at + 1] - entry_column(*field));
  return kOk;
}

int16_t show_form_values(int16_t form, int16_t repetition) {
  FormEntry* e = nullptr;
  int16_t dr = 0, dc = 0;
  int16_t status = get_form_repeat_offset(form, repetition, &e, &dr, &dc);
  if (status != kOk) return status;
  for (; is_data_field(*e) && entry_form(*e) == form; ++e) {
    status = format_field_value(*e, static_cast<int16_t>(entry_row(*e) + dr), static_cast<int16_t>(entry_column(*e) + dc));
    if (status != kOk) show_message(kShowOrigin, status, "");
  }
  return kOk;
}

int16_t clear_form_fields(int16_t form, int16_t repetition) {
  FormEntry* e = nullptr;
  int16_t dr = 0, dc = 0;
  int16_t status = get_form_repeat_offset(form, repetition, &e, &dr, &dc);
  if (status != kOk) return status;
  for (; is_data_field(*e) && entry_form(*e) == form; ++e)
    print_at(static_cast<int16_t>(entry_row(*e) + dr), static_cast<int16_t>(entry_column(*e) + dc), 1, "%*r",
             field_width(*e), ' ');
  return kOk;
}

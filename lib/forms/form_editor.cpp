#include "lib/forms/form_editor.h"

#include <cstring>

#include "lib/console/editor.h"
#include "lib/console/help.h"
#include "lib/console/screen.h"
#include "lib/forms/field_value.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/screen_format.h"
#include "lib/forms/select_list.h"
#include "lib/run/program.h"
#include "lib/text/bytes.h"
#include "lib/text/file_status.h"
#include "lib/text/message.h"


namespace {

constexpr MessageOrigin kEntryOrigin = 76;
constexpr int kTextSize = 256;

// Where the walk of one form stands: its number and the repetition's offsets.
struct FormWalk {
  int16_t form = 0;
  int16_t row_offset = 0;
  int16_t column_offset = 0;
  FormEntry* first = nullptr;  // the form's first data field
  bool may_be_empty = false;
};

bool is_required(const FormEntry& e) { return e.bytes[kFieldEntryKind] == 'M'; }
bool is_in_form(const FormEntry& e, int16_t n) { return !is_end_entry(e) && entry_form(e) == n; }

[[nodiscard]] int16_t editor_attributes(const FormEntry& e) {
  switch (e.bytes[kFieldDisplay]) {
    case 'H': return 0x41;
    case 'L': return 0x40;
    case 'l': return 0;
    default: return 1;
  }
}

void show_invalid_entry() { show_message(kEntryOrigin, kInvalidEntry, ""); }

// The stored value as the text to edit: trailing blanks removed, and leading
// ones too, except for a text field that is not right-aligned.
void stored_text(const FormEntry& e, char* text) {
  text[0] = 0;
  if (format_field_value(e, -1, 0) != kOk) return;
  const char* value = g_console.text_buffer;
  std::size_t n = strnlen(value, kTextSize - 1);
  std::size_t start = 0;
  char type = field_type(e);
  bool keep_leading = (type == 'T' || type == 'C') && e.bytes[kFieldAlign] != 'R';
  if (!keep_leading)
    while (start < n && value[start] == ' ') ++start;
  while (n > start && value[n - 1] == ' ') --n;
  std::memcpy(text, value + start, n - start);
  text[n - start] = 0;
}

// The check of the current field's stored value; true when it passes.
bool stored_value_passes(int16_t n) {
  char text[kTextSize] = {};
  if (format_field_value(*g_form_cursor, -1, 0) == kOk) {
    std::size_t length = strnlen(g_console.text_buffer, kTextSize - 1);
    std::memcpy(text, g_console.text_buffer, length);
    text[length] = 0;
  }
  return check_field_value(n, text) == 0;
}

[[nodiscard]] int16_t field_row(const FormWalk& w) { return static_cast<int16_t>(entry_row(*g_form_cursor) + w.row_offset); }
[[nodiscard]] int16_t field_column(const FormWalk& w) {
  return static_cast<int16_t>(entry_column(*g_form_cursor) + w.column_offset);
}

// The field shows its stored value again: drawn as the form draws its
// values, or, for a field those drawings leave out, as the editor left it.
void show_stored_value(const FormWalk& w) {
  const FormEntry& e = *g_form_cursor;
  char show = static_cast<char>(e.bytes[kFieldShow]);
  if (show == 'D' || show == 'Z') {
    format_field_value(e, field_row(w), field_column(w));
    return;
  }
  char text[kTextSize];
  stored_text(e, text);
  int16_t width = field_width(e);
  print_at(field_row(w), field_column(w), editor_attributes(e), "%-*.*s", width, width, text);
}

// What the dialogue of one field leads to.
enum class Next { kEditAgain, kRestartField, kNextField, kDone };

struct Outcome {
  Next next;
  int16_t status = 0;
};

Outcome after_advance(int16_t result) {
  if (result == -1) return {Next::kDone, kOk};
  if (result == -2) show_invalid_entry();
  return {Next::kNextField};
}

Outcome back_out(FormWalk& w, int16_t* position) {
  show_stored_value(w);
  for (FormEntry* e = g_form_cursor; e != w.first;) {
    --e;
    if (is_input_field_kind(e->bytes[kFieldEntryKind])) {
      g_form_cursor = e;
      return {Next::kNextField};
    }
  }
  *position = -2;
  return {Next::kDone, kBackedOut};
}

// ';' or '@', then an optional count of fields to jump.
Outcome jump(FormWalk& w, const char* text, int16_t* position) {
  show_stored_value(w);
  if (is_required(*g_form_cursor)) {
    show_invalid_entry();
    return {Next::kRestartField};
  }
  const char* c = text + 1;
  while (*c == ' ') ++c;
  int32_t count = 0;
  for (; *c >= '0' && *c <= '9'; ++c)
    if (count < 1000) count = count * 10 + (*c - '0');
  while (*c == ' ') ++c;
  if (*c != 0) {
    show_invalid_entry();
    return {Next::kRestartField};
  }
  if (count != 0) {
    *position = static_cast<int16_t>(count);
    return after_advance(advance_field(w.form, position));
  }
  // Finishing the form: the current field's stored value first, then every
  // following field.
  if (!stored_value_passes(w.form)) {
    show_invalid_entry();
    *position = 0;
    return {Next::kRestartField};
  }
  *position = 0;
  return after_advance(advance_field(w.form, position));
}

Outcome accept(FormWalk& w, char* text, int16_t* position) {
  int16_t status = accept_field_entry(w.form, text);
  if (status == -1) {
    show_invalid_entry();
    return {Next::kEditAgain};
  }
  if (status != kOk) return {Next::kDone, show_message(kEntryOrigin, status, "")};
  show_stored_value(w);
  *position = 1;
  return after_advance(advance_field(w.form, position));
}

// The down key on a blank field that was not changed.
Outcome skip(FormWalk& w, int16_t* position) {
  if (is_required(*g_form_cursor)) {
    show_invalid_entry();
    return {Next::kEditAgain};
  }
  *position = 1;
  return after_advance(advance_field(w.form, position));
}

Outcome handle_result(FormWalk& w, int16_t result, char* text, const char* start, int16_t* position) {
  switch (result) {
    case kFieldUnchanged:
      if (is_blank(text) != 0 && std::strcmp(text, start) == 0) return skip(w, position);
      return accept(w, text, position);
    case kFieldBackedOut:
      if (std::strcmp(text, start) != 0) {
        int16_t status = accept_field_entry(w.form, text);
        if (status == -1) {
          show_invalid_entry();
          return {Next::kEditAgain};
        }
        if (status != kOk) return {Next::kDone, show_message(kEntryOrigin, status, "")};
      }
      return back_out(w, position);
    case kFieldAccepted:
      if (text[0] == ';' || text[0] == '@') return jump(w, text, position);
      return accept(w, text, position);
    default: return {Next::kEditAgain};
  }
}

// Edits the current field until the dialogue leaves it.
Outcome edit_current_field(FormWalk& w, int16_t* position) {
  FormEntry& field = *g_form_cursor;
  // A field of width 0 takes no text (the line editor would only read a
  // key): it is passed as if its value were accepted.
  if (field_width(field) == 0) {
    *position = 1;
    return after_advance(advance_field(w.form, position));
  }
  char start[kTextSize];
  char text[kTextSize];
  stored_text(field, start);
  std::memcpy(text, start, sizeof text);
  char probe[kTextSize] = {};
  bool lookup = select_from_list(&field, probe, 0) == 0;
  bool may_be_empty = w.may_be_empty;
  int16_t width = field_width(field);
  for (;;) {
    int16_t row = field_row(w);
    int16_t column = field_column(w);
    int16_t result = edit_text_field(may_be_empty ? static_cast<int16_t>(-row) : row,
                                     lookup ? static_cast<int16_t>(column + 80) : column,
                                     editor_attributes(field), width, text);
    if (result == kKeyF1) {
      show_help(g_program.number, w.form, static_cast<char>(field.bytes[kFieldSource]), field_number(field));
      continue;
    }
    if (result == kKeyF6) {
      char chosen[kTextSize];
      std::memcpy(chosen, text, sizeof chosen);
      if (select_from_list(&field, chosen, 1) == kBackedOut) {
        std::memcpy(text, start, sizeof text);
      } else {
        std::memcpy(text, chosen, sizeof text);
        may_be_empty = false;
      }
      continue;
    }
    Outcome o = handle_result(w, result, text, start, position);
    if (o.next != Next::kEditAgain) return o;
  }
}

}  // namespace


void back_up_field(int16_t n) {
  FormEntry* e = find_screen_form(n, kFormDataField);
  for (; e != nullptr && is_in_form(*e, n) && is_data_field(*e); ++e)
    if (is_input_field_kind(e->bytes[kFieldEntryKind])) g_form_cursor = e;
}

int16_t advance_field(int16_t n, int16_t* k) {
  for (;;) {
    if (!stored_value_passes(n)) {
      *k = 0;
      return -2;
    }
    if (!is_end_entry(*g_form_cursor)) ++g_form_cursor;
    FormEntry& next = *g_form_cursor;
    if (!is_in_form(next, n)) {
      if (*k > 0) --*k;
      return -1;
    }
    bool data = is_data_field(next);
    if (data && is_required(next)) {
      *k = 0;
      return 0;
    }
    if (data && is_display_only_field()) continue;
    if (*k > 0) {
      --*k;
      if (*k == 0) return data ? 0 : -1;
      if (!data) return -1;
      continue;
    }
    if (!data) {
      *k = -1;
      return -1;
    }
  }
}

int16_t edit_form(int16_t n, int16_t repetition, int16_t* position) {
  FormWalk w;
  w.may_be_empty = n < 0;
  w.form = n < 0 ? static_cast<int16_t>(-n) : n;
  int16_t status = get_form_repeat_offset(w.form, repetition, &w.first, &w.row_offset, &w.column_offset);
  // A form without data fields is not a completed form.
  if (status != kOk) return status;
  g_form_cursor = w.first;
  if (*position == -2) {
    back_up_field(w.form);
    *position = 0;
  } else if (*position > 0) {
    int16_t result = advance_field(w.form, position);
    if (result == -1) return kOk;
    if (result == -2) show_invalid_entry();
  }
  while (is_data_field(*g_form_cursor) && is_in_form(*g_form_cursor, w.form) && is_display_only_field())
    ++g_form_cursor;
  if (!is_data_field(*g_form_cursor) || !is_in_form(*g_form_cursor, w.form)) return kOk;
  for (;;) {
    Outcome o = edit_current_field(w, position);
    if (o.next == Next::kDone) return o.status;
  }
}

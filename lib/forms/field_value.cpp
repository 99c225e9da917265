/*
 * Turns a field of a screen form or print layout into text in two steps. The value is first
 * fetched into a FieldValue, from a variable's slot or from the record of an open data file, and
 * then laid out by type, width, decimals and show letter. The finished text stays in the console's
 * shared buffer, so a caller must use it before anything else writes there. A read that fails ends
 * the work and its status goes back to the caller.
 */
#include "lib/forms/field_value.h"

#include <cstring>
#include <string>

#include "lib/console/screen.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/forms/layout_control.h"
#include "lib/forms/report_styles.h"
#include "lib/forms/variables.h"
#include "lib/run/program.h"
#include "lib/run/settings.h"
#include "lib/text/dates.h"
#include "lib/text/format.h"
#include "lib/text/numbers.h"

namespace {

constexpr MessageOrigin kFieldFileOrigin = 38;
constexpr int kTextCapacity = sizeof(FieldValue::text);

char base_type(char type) { return type == 'C' ? 'T' : type; }

bool is_number_type(char type) {
  return type == 'D' || type == 'F' || type == 'I' || type == 'J' || type == 'L' || type == 'Y';
}

// Casting a double outside the range of the integer is undefined, so the ends are cut first. The
// negated tests also catch a value that is not a number: it enters the first branch, is not below
// 0 and gives 0.
int32_t clamp_long(double v) {
  if (!(v > -2147483648.0)) return v < 0 ? INT32_MIN : 0;
  if (!(v < 2147483647.0)) return INT32_MAX;
  return static_cast<int32_t>(v);
}

// Goes through the long first, so 40000 becomes 32767 and huge values are already within reach of
// the comparison.
[[nodiscard]] int16_t clamp_short(double v) {
  int32_t l = clamp_long(v);
  return static_cast<int16_t>(l < -32768 ? -32768 : l > 32767 ? 32767 : l);
}

// The source may fill its field without a zero byte, so limit bounds the read and the capacity
// bounds the write.
void copy_text(char* out, const char* text, std::size_t limit) {
  std::size_t n = strnlen(text, limit);
  if (n > kTextCapacity - 1) n = kTextCapacity - 1;
  std::memcpy(out, text, n);
  out[n] = 0;
}

[[nodiscard]] int16_t read_variable_value(const FormEntry& entry, FieldValue* value) {
  // A variable field without a slot reads as zero, as an unbound slot does.
  VariableSlot* slot = entry_variable_slot(entry);
  if (slot == nullptr) return kOk;
  // The storage decides which member is filled. A text field bound to a number leaves text empty
  // and so shows blanks.
  VariableStorage storage = slot_storage(*slot, field_type(entry));
  if (is_text_storage(storage))
    read_storage_text(storage, value->text, kTextCapacity);
  else
    (void)read_storage_number(storage, &value->number);
  return kOk;
}

[[nodiscard]] int16_t read_file_value(const FormEntry& entry, FieldValue* value) {
  char module[5] = {};
  std::memcpy(module, entry.bytes + kFieldModule, 4);
  int file = entry.bytes[kFieldFile];
  int16_t slot = find_file_slot(module, "00", file);
  if (slot < 0) {
    char name[24];
    format_string(name, "%s%s%02d.DAT", module, g_program.company, file);
    // The message names the file with the running program's company, for example QVGL0103.DAT for
    // module QVGL, company 01 and file 3.
    return show_message(kFieldFileOrigin, kBadHandle, name);
  }
  int16_t record_type = entry.bytes[kFieldRecordType];
  int16_t number = field_number(entry);
  // The dictionary's own type and length size the read, whatever the form
  // says of the field.
  uint8_t bytes[264] = {};
  int16_t status = get_field_value(record_type, number, bytes, slot);
  if (status != kOk) return status;
  const FieldDescriptor* d = find_file_field(record_type, number, slot);
  if (d == nullptr) return kNoLayout;
  switch (d->type) {
    // Copied because the byte buffer need not be aligned for a double.
    case 'D': case 'F': std::memcpy(&value->number, bytes, 8); break;
    case 'I': {
      int16_t i;
      std::memcpy(&i, bytes, 2);
      value->number = i;
      break;
    }
    case 'J': case 'L': {
      int32_t i;
      std::memcpy(&i, bytes, 4);
      value->number = i;
      break;
    }
    case 'Y': value->number = bytes[0]; break;
    default: copy_text(value->text, reinterpret_cast<const char*>(bytes), d->length); break;
  }
  return kOk;
}

// Swaps in the configured order for this one conversion and puts the old one back, since the
// active order is shared by the whole program.
std::string date_text(int32_t days) {
  uint8_t active = g_system.active_date_order;
  g_system.active_date_order = g_system.configured_date_order;
  std::string text = days_to_date_text(days);
  g_system.active_date_order = active;
  return text;
}

// Amounts ('D', 'F') of screens and reports.
void format_amount(const FormEntry& entry, int16_t row, char style, double amount, char* out) {
  // Rounding comes before the test for zero, so 0.00004 counts as 0 and style 'Z' leaves it blank
  // instead of showing 0.00.
  round_decimal(&amount, 4, 'N');
  if ((style == 'Z' || style == 'F') && amount == 0) return;
  if (row <= -3 && (style == 'D' || style == 'F')) {
    format_report_amount(amount, row, field_width(entry), entry.bytes[kFieldDecimals],
                         static_cast<char>(entry.bytes[kFieldRounding]), out, kTextCapacity);
    return;
  }
  format_double_field(amount, out, kTextCapacity, field_width(entry), entry.bytes[kFieldDecimals],
                      static_cast<char>(entry.bytes[kFieldRounding]));
}

void format_value_text(const FormEntry& entry, int16_t row, char style, const FieldValue& v, char* out) {
  // Emptied first, so every early break below leaves an empty text: a zero with style 'Z', or an
  // unknown type.
  out[0] = 0;
  int16_t width = field_width(entry);
  if (width == 0) return;
  int16_t flags = entry.bytes[kFieldDecimals];
  switch (base_type(field_type(entry))) {
    case 'D': case 'F': format_amount(entry, row, style, v.number, out); break;
    case 'I':
      if (style == 'Z' && clamp_short(v.number) == 0) break;
      format_int_field(clamp_short(v.number), out, kTextCapacity, width, flags);
      break;
    case 'L':
      if (style == 'Z' && clamp_long(v.number) == 0) break;
      format_long_field(clamp_long(v.number), out, kTextCapacity, width, flags);
      break;
    case 'J': {
      int32_t days = clamp_long(v.number);
      if (style == 'Z' && days == 0) break;
      // The width pads but does not cut: a date of eight characters gets two blanks in a field of
      // 10 and runs over a field of 6.
      format_string(out, kTextCapacity, "%-*s", width, date_text(days));
      break;
    }
    case 'T': format_string(out, kTextCapacity, "%-*s", width, v.text); break;
    case 'Y': {
      int32_t byte = clamp_long(v.number);
      // Values outside a byte are shown as its nearest end, so 300 shows as 255.
      byte = byte < 0 ? 0 : byte > 255 ? 255 : byte;
      if (style == 'Z' && byte == 0) break;
      format_string(out, kTextCapacity, "%*d", width, byte);
      break;
    }
    default: break;
  }
}

[[nodiscard]] int16_t field_attributes(const FormEntry& entry) {
  char display = static_cast<char>(entry.bytes[kFieldDisplay]);
  return display == 'H' || display == 'h' ? 1 : 0;
}

}  // namespace

int16_t read_field_value(const FormEntry& entry, FieldValue* value) {
  *value = FieldValue{};
  if (is_variable_field(entry)) return read_variable_value(entry, value);
  int16_t status = read_file_value(entry, value);
  // A text field of a number (or the reverse) shows as empty, never as the
  // other's bytes.
  if (!is_number_type(base_type(field_type(entry)))) value->number = 0;
  return status;
}

int16_t format_field_value(const FormEntry& entry, int16_t row, int16_t col) {
  char* out = g_console.text_buffer;
  bool at_position = row >= 0 && col >= 0;
  // Screen rows and row -1 go by the show letter, the rows below -1 by the display letter, so the
  // same letter 'Z' may come from either byte.
  char style = static_cast<char>(entry.bytes[row >= -1 ? kFieldShow : kFieldDisplay]);
  // Leaves before anything is written, so the shared buffer still holds its earlier text although
  // the status is 0.
  if (at_position && style != 'D' && style != 'Z') return kOk;
  int16_t width = field_width(entry);
  // The pattern needs no value, so it works even when the field's file is not open.
  if (row == -2) {
    format_string(out, sizeof g_console.text_buffer, "%*r", width, 'X');
    return kOk;
  }
  int16_t attributes = field_attributes(entry);
  // The field is blanked before the read, so a read that fails leaves it empty and not with the
  // previous value.
  if (at_position) print_at(row, col, attributes, "%*r", width, ' ');
  FieldValue value;
  int16_t status = read_field_value(entry, &value);
  if (status != kOk) return status;
  format_value_text(entry, row, style, value, out);
  // The text may be longer than the field, so the cut to the width protects what stands to its
  // right.
  if (at_position) print_at(row, col, attributes, "%.*s", width, out);
  return kOk;
}

// Storing an entered field and the checks of field values.
#include <cmath>
#include <cstring>

#include "lib/console/date_entry.h"
#include "lib/console/screen.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/index.h"
#include "lib/forms/form_editor.h"
#include "lib/forms/layout_control.h"
#include "lib/forms/screen_format.h"
#include "lib/forms/variables.h"
#include "lib/run/settings.h"
#include "lib/text/byte_order.h"
#include "lib/text/bytes.h"
#include "lib/text/dates.h"
#include "lib/text/format.h"
#include "lib/text/numbers.h"

namespace {

constexpr MessageOrigin kCheckTextsOrigin = 94;
// Size of the text buffers here with the zero byte, so a text has at most 255 characters.
constexpr int kTextSize = 256;

// Type 'C' is treated as 'T' in every check and store, so the cases below need only name 'T'.
char base_type(char type) { return type == 'C' ? 'T' : type; }

bool is_blank_char(char c) { return c == ' '; }

// The text as a check compares it: no trailing blanks, and no leading ones
// unless it is a text field that keeps them (not right-aligned).
void comparable_text(const FormEntry& field, const char* text, char* out) {
  // The limit of 255 leaves room for the zero byte; out must hold kTextSize bytes.
  std::size_t n = strnlen(text, kTextSize - 1);
  std::size_t start = 0;
  // In a left-aligned text field " AB " compares as " AB", while a number or a right-aligned text
  // loses its leading blanks too, so "  12 " compares as "12".
  bool keep_leading = base_type(field_type(field)) == 'T' && field.bytes[kFieldAlign] != 'R';
  if (!keep_leading)
    while (start < n && is_blank_char(text[start])) ++start;
  while (n > start && is_blank_char(text[n - 1])) --n;
  std::memcpy(out, text + start, n - start);
  out[n - start] = 0;
}

// The day number of a date text in the configured order.
int32_t entered_days(const char* text) {
  // The conversion works in the active order, so the configured one is put in its place for this
  // call only. The old value must go back before any return, or later dates would be read in the
  // wrong order.
  uint8_t active = g_system.active_date_order;
  g_system.active_date_order = g_system.configured_date_order;
  int32_t days = date_text_to_days(text);
  g_system.active_date_order = active;
  return days;
}

// normalize_date_text works on the console's shared buffer, so the text is copied in and the
// result copied back. Whatever the buffer held before is lost, and text must have room for the
// result.
void normalize_entered_date(char* text) {
  std::size_t n = strnlen(text, sizeof g_console.text_buffer - 1);
  std::memcpy(g_console.text_buffer, text, n);
  g_console.text_buffer[n] = 0;
  uint8_t active = g_system.active_date_order;
  g_system.active_date_order = g_system.configured_date_order;
  normalize_date_text();
  g_system.active_date_order = active;
  std::size_t m = strnlen(g_console.text_buffer, kTextSize - 1);
  std::memcpy(text, g_console.text_buffer, m);
  text[m] = 0;
}

// Pads the entry to the field's width in place: with width 5, "AB" becomes "AB   " for 'L' and "
// AB" for 'R', and other letters add nothing. An entry longer than the width is cut to it. The
// caller's text needs width + 1 bytes.
void align_text(const FormEntry& field, char* text) {
  int16_t width = field_width(field);
  auto n = static_cast<int16_t>(strnlen(text, static_cast<std::size_t>(width)));
  text[n] = 0;
  if (n >= width) return;
  char aligned[kTextSize];
  if (field.bytes[kFieldAlign] == 'L')
    format_string(aligned, "%s%*r", text, width - n, ' ');
  else if (field.bytes[kFieldAlign] == 'R')
    format_string(aligned, "%*r%s", width - n, ' ', text);
  else
    return;
  // The extra byte carries the zero byte along.
  std::memcpy(text, aligned, static_cast<std::size_t>(width) + 1);
}

// "12.0" is a whole number and passes, "12.5" is not. The form of the text is tested first, so the
// parser sees only texts that look like numbers.
bool is_whole_number(const char* text) {
  double v = 0;
  return is_number_entry(text) && parse_double_text(text, &v) == kOk && v == std::trunc(v);
}

// The type tests of an entry; false when it is not valid.
bool passes_type_tests(const FormEntry& field, char* text) {
  // Besides judging the entry, two types change it in place: 'T' aligns it and 'J' rewrites it as
  // a normalized date. 'D' measures against the entry at g_form_cursor, so field must be that
  // entry.
  switch (base_type(field_type(field))) {
    case 'D': return is_number_entry(text) && check_field_capacity(text) == 0;
    case 'F': return is_number_entry(text) && check_number_range("-214748.36", text, "214748.36") == 0;
    case 'I': return is_whole_number(text) && check_number_range("-32768", text, "32767") == 0;
    case 'L': return is_whole_number(text) && check_number_range("-2147483647", text, "2147483647") == 0;
    case 'Y': return is_whole_number(text) && check_number_range("0", text, "255") == 0;
    case 'J': {
      // A typed text that is no date is refused; a blank one (or 00/00/00)
      // is no date.
      bool digits = false;
      // This looks at what was typed and must run before the text is normalized. Only 1 to 9 or a
      // point count as typed, so "00/00/00" is accepted as no date, while a text with such a
      // character that normalizes to 00/00/00 is refused.
      for (const char* c = text; *c != 0; ++c) digits = digits || (*c >= '1' && *c <= '9') || *c == '.';
      normalize_entered_date(text);
      return !digits || std::strcmp(text, "00/00/00") != 0;
    }
    case 'T': align_text(field, text); return true;
    default: return true;
  }
}

// The entry as a number ('D', 'F', 'I', 'J', 'L', 'Y'); false when it does not read.
bool entry_number(const FormEntry& field, const char* text, double* value) {
  char type = base_type(field_type(field));
  if (type == 'J') {
    *value = entered_days(text);
    return true;
  }
  if (parse_double_text(text, value) != kOk) return false;
  // The mask takes off bit 7, which is a flag and not part of the number of decimals. Rounding to
  // the field's decimals makes the stored value agree with what the field can show.
  if (type == 'D' || type == 'F')
    round_decimal(value, static_cast<int16_t>(field.bytes[kFieldDecimals] & 0x7F),
                  static_cast<char>(field.bytes[kFieldRounding]));
  else
    *value = std::trunc(*value);
  return true;
}

// Puts the value into the field of the open data file, in the dictionary's
// own type; -1 when the value does not fit it.
[[nodiscard]] int16_t store_in_file(const FormEntry& field, double number, const char* text) {
  // The entry holds four characters without a zero byte; the fifth byte of the zeroed buffer ends
  // the text.
  char module[5] = {};
  std::memcpy(module, field.bytes + kFieldModule, 4);
  int16_t slot = find_file_slot(module, "00", field.bytes[kFieldFile]);
  if (slot < 0) return kBadHandle;
  int16_t record_type = field.bytes[kFieldRecordType];
  int16_t number_of_field = field_number(field);
  // The dictionary decides how many bytes are written, not the form: a field the form calls 'I'
  // and the dictionary 'D' is stored as eight bytes.
  const FieldDescriptor* d = find_file_field(record_type, number_of_field, slot);
  // Zeroed, so a short text is followed by zero bytes up to the field's length and not by
  // leftovers.
  uint8_t bytes[264] = {};
  if (d != nullptr) {
    switch (d->type) {
      case 'D': case 'F': std::memcpy(bytes, &number, 8); break;
      case 'I': {
        // The bounds lie one outside the range because the cast drops the fraction: 32767.9 passes
        // and is stored as 32767. Written as a negated test, it also refuses a value that is not a
        // number, which fails every comparison.
        if (!(number > -32769.0 && number < 32768.0)) return -1;
        auto i = static_cast<int16_t>(number);
        std::memcpy(bytes, &i, 2);
        break;
      }
      case 'J': case 'L': {
        if (!(number > -2147483649.0 && number < 2147483648.0)) return -1;
        auto i = static_cast<int32_t>(number);
        std::memcpy(bytes, &i, 4);
        break;
      }
      case 'Y':
        if (!(number > -1.0 && number < 256.0)) return -1;
        bytes[0] = static_cast<uint8_t>(number);
        break;
      default: std::memcpy(bytes, text, strnlen(text, kTextSize - 1)); break;
    }
  }
  // A field the dictionary lacks is reported by the record manager (35).
  return put_field_value(record_type, number_of_field, bytes, slot);
}

[[nodiscard]] int16_t store_in_variable(const FormEntry& field, double number, const char* text, bool is_text) {
  VariableSlot* slot = entry_variable_slot(field);
  if (slot == nullptr) return kVariableNotFound;
  // The storage bound to the slot decides between text and number, not the field's type alone. A
  // text field bound to a number stores the 0 that accept_field_entry passes for texts.
  VariableStorage storage = slot_storage(*slot, field_type(field));
  if (is_text_storage(storage)) {
    write_storage_text(storage, is_text ? text : "");
    return kOk;
  }
  return write_storage_number(storage, number) == kOk ? kOk : -1;
}

[[nodiscard]] int16_t compare_texts(const char* a, const char* b) { return static_cast<int16_t>(std::strcmp(a, b)); }

[[nodiscard]] int16_t check_range(const FormEntry& field, const FormEntry& check, const char* value) {
  // One byte more than a bound can fill, so that a bound of full length still ends in a zero byte.
  char low[kCheckBoundSize + 1] = {};
  char high[kCheckBoundSize + 1] = {};
  std::memcpy(low, check.bytes + kCheckLow, kCheckBoundSize);
  std::memcpy(high, check.bytes + kCheckHigh, kCheckBoundSize);
  // Texts compare character by character and numbers by value, both ends included. Between "2" and
  // "20" the number 15 passes, but the text "15" fails because '1' comes before '2'.
  if (base_type(field_type(field)) == 'T')
    return compare_texts(low, value) <= 0 && compare_texts(value, high) <= 0 ? 0 : -1;
  return check_number_range(low, value, high) == 0 ? 0 : -1;
}

// The number of an index key (record number included) from the part's header.
[[nodiscard]] int16_t index_key_length(int16_t slot) {
  // The length stands big-endian at byte 22 of the header. A header that cannot be read, or a
  // length with no room for key bytes beside the four of the record number, gives 0, which the
  // caller takes as a failed check.
  uint8_t header[kIndexHeaderSize];
  if (read_record(header, 0, kIndexHeaderSize, slot) != kOk) return 0;
  auto k = static_cast<int16_t>(get_be16(header + 22));
  return k > 4 && k <= kIndexKeyLimit ? k : 0;
}

// Looks the entry up by its typed characters and replaces it with the key found, so text needs
// width + 1 bytes. Blank entries, files that are no index and texts longer than the key fields are
// refused before the search.
[[nodiscard]] int16_t check_key_exists(int16_t slot, char* text, int16_t width) {
  if (is_blank(text) != 0) return -1;
  if (g_file_table[slot].kind != 'K') return -1;
  int16_t k = index_key_length(slot);
  auto length = static_cast<int16_t>(strnlen(text, kTextSize - 1));
  if (k == 0 || length > k - 4) return -1;
  // Sized for the longest key index_key_length lets through, because the search puts the whole key
  // it finds here and not just the typed part.
  uint8_t key[kIndexKeyLimit];
  std::memset(key, 0, sizeof key);
  std::memcpy(key, text, static_cast<std::size_t>(length));
  if (search_index(key, length, 0, slot) <= 0) return -1;
  // The key found completes the text, cut to the width and to the key fields.
  int16_t n = width < k - 4 ? width : static_cast<int16_t>(k - 4);
  std::memcpy(text, key, static_cast<std::size_t>(n));
  text[n] = 0;
  return 0;
}

// Kind '2' accepts 0 as an entry without a record, kind 'D' does not. Any other number must be
// that of a record in use.
[[nodiscard]] int16_t check_record_number(int16_t slot, const char* text, bool zero_allowed) {
  int32_t n = 0;
  if (!is_number_entry(text) || parse_long_text(text, &n) != kOk) return -1;
  if (n == 0 && zero_allowed) return 0;
  if (n < 1) return -1;
  return check_file_record_free(n, slot) == kRecordInUse ? 0 : -1;
}

}  // namespace

// Accepts blanks around the number, one sign and at most one point. The sign may lead, or a minus
// may trail as the fields show it: "-5", "12.50-" and "5 -" pass, while "+5-", "- 5", "5+" and
// "1.2.3" do not.
bool is_number_entry(const char* text) {
  const char* c = text;
  while (*c == ' ') ++c;
  if (*c == 0) return true;  // a blank entry is 0
  bool sign = false;
  if (*c == '+' || *c == '-') {
    sign = true;
    ++c;
  }
  int digits = 0;
  int points = 0;
  for (; (*c >= '0' && *c <= '9') || *c == '.'; ++c) {
    if (*c == '.') ++points;
    else ++digits;
  }
  // A sign or a point alone has no digit and is refused here.
  if (digits == 0 || points > 1) return false;
  while (*c == ' ') ++c;
  if (*c == '-' && !sign) {
    ++c;
    while (*c == ' ') ++c;
  }
  return *c == 0;
}

// Both ends belong to the range. The answer is 1 as well when one of the three texts is no number,
// so a malformed bound refuses every value.
int16_t check_number_range(const char* low, const char* value, const char* high) {
  double l = 0, v = 0, h = 0;
  if (!is_number_entry(low) || !is_number_entry(value) || !is_number_entry(high)) return 1;
  if (parse_double_text(low, &l) != kOk || parse_double_text(value, &v) != kOk ||
      parse_double_text(high, &h) != kOk)
    return 1;
  return l <= v && v <= h ? 0 : 1;
}

// Builds the largest number the field at g_form_cursor can show and tests the entry against it and
// its negative. Width 8 with 2 decimals and a sign column leaves 8 - 1 - 1 - 2 = 4 digits, so the
// limits are -9999.99 and 9999.99.
int16_t check_field_capacity(const char* text) {
  const FormEntry& field = *g_form_cursor;
  int decimals = field.bytes[kFieldDecimals] & 0x7F;
  if (decimals > 9) decimals = 9;
  int sign = field.bytes[kFieldDecimals] & kNoSignColumn ? 0 : 1;
  // 0 decimals have no point: the field shows whole numbers in every
  // position but the sign column.
  int integers = field_width(field) - sign - (decimals > 0 ? 1 : 0) - decimals;
  if (integers < 0) integers = 0;
  if (integers > 9) integers = 9;
  // Nine digits at most on each side of the point keep the text within 20 bytes, zero byte
  // included.
  char nines[32];
  int n = 0;
  // A field without room for whole digits still needs one before the point: width 3 with 2
  // decimals gives 0.99 as its limit.
  if (integers == 0) nines[n++] = '0';
  for (int i = 0; i < integers; ++i) nines[n++] = '9';
  if (decimals > 0) nines[n++] = '.';
  for (int i = 0; i < decimals; ++i) nines[n++] = '9';
  nines[n] = 0;
  char low[34];
  format_string(low, "-%s", nines);
  return check_number_range(low, text, nines);
}

// The values stand one after the other with '|' between them. The walk stops at the stored count,
// at a zero byte or at the end of the area, whichever comes first.
int16_t match_value_list(const FormEntry& check, const char* text) {
  int count = check.bytes[kCheckValueCount];
  int at = kCheckValues;
  for (int i = 0; i < count && at < kCheckValuesEnd; ++i) {
    int end = at;
    while (end < kCheckValuesEnd && check.bytes[end] != '|' && check.bytes[end] != 0) ++end;
    auto length = static_cast<std::size_t>(end - at);
    // Length and characters must both agree, so "A" does not match the value "AB".
    if (std::strlen(text) == length && std::memcmp(text, check.bytes + at, length) == 0) return 0;
    if (end >= kCheckValuesEnd || check.bytes[end] != '|') break;
    at = end + 1;
  }
  return -1;
}

// Kinds '1' and 'V' may replace text with the full key, so it needs width + 1 bytes; the other
// kinds leave it as it is.
int16_t check_value_exists(const FormEntry& check, char* text, int16_t width) {
  char module[5] = {};
  std::memcpy(module, check.bytes + kCheckModule, 4);
  int16_t slot = find_file_slot(module, "00", check.bytes[kCheckFile]);
  // The file of a check that is not open lets every value pass.
  if (slot < 0) return 0;
  switch (check.bytes[kCheckKind]) {
    case '1': case 'V': return check_key_exists(slot, text, width);
    case 'D': return check_record_number(slot, text, false);
    case '2': return check_record_number(slot, text, true);
    default: return -1;
  }
}

// Checks the entry of the field at g_form_cursor in form n. The check belonging to it is found by
// the field's own row and column, and a field without one passes.
int16_t check_field_value(int16_t n, char* text) {
  const FormEntry& field = *g_form_cursor;
  if (is_display_only_field() || field.bytes[kFieldChecked] != 'Y') return 0;
  // A checked date must be a date: its day number, so that a stored 0
  // shown blank cannot pass.
  if (base_type(field_type(field)) == 'J') return entered_days(text) > 0 ? 0 : -1;
  const FormEntry* check = find_form_entry_at(n, kFormCheck, entry_row(field), entry_column(field));
  if (check == nullptr) return 0;
  // The checks work on a trimmed copy, so the caller's text keeps its alignment unless a key
  // replaces it.
  char value[kTextSize];
  comparable_text(field, text, value);
  switch (check->bytes[kCheckKind]) {
    case '1': case 'V': {
      if (check_value_exists(*check, value, field_width(field)) != 0) return -1;
      // Only after success does the completed key reach the caller; a refused entry stays as it
      // was typed.
      std::memcpy(text, value, std::strlen(value) + 1);
      return 0;
    }
    case 'D': case '2': return check_value_exists(*check, value, field_width(field));
    case '3': case 'S': return match_value_list(*check, value);
    // Kinds '4' and 'F' come here, as does any letter not named above.
    default: return check_range(field, *check, value);
  }
}

// The order matters: the type tests align or normalize the text, the check may then complete it
// from an index, and only the finished text becomes a number. Storing comes last, so a refused
// entry changes neither variable nor file, though the text itself may already be altered.
int16_t accept_field_entry(int16_t n, char* text) {
  const FormEntry& field = *g_form_cursor;
  if (!passes_type_tests(field, text)) return -1;
  if (field.bytes[kFieldChecked] == 'Y' && check_field_value(n, text) != 0) return -1;
  bool is_text = base_type(field_type(field)) == 'T';
  double number = 0;
  if (!is_text && !entry_number(field, text, &number)) return -1;
  if (is_variable_field(field)) return store_in_variable(field, number, text, is_text);
  return store_in_file(field, number, text);
}

// Changes the first range check of the field in form n and stops there. Checks of other kinds keep
// their bytes, since for them the same area is not a pair of bounds.
int16_t set_check_entry_texts(int16_t n, int16_t field, const char* low, const char* high) {
  for (FormEntry* e = find_screen_form(n, kFormCheck); e != nullptr && !is_end_entry(*e); ++e) {
    if (entry_form(*e) != n || entry_kind(*e) != kFormCheck || entry_word(*e, kCheckFieldNumber) != field) continue;
    if (e->bytes[kCheckKind] != '4' && e->bytes[kCheckKind] != 'F') continue;
    // One call clears both bounds, which relies on the high one lying right behind the low one.
    std::memset(e->bytes + kCheckLow, 0, 2 * kCheckBoundSize);
    // Longer bounds are cut one short of their size, so the cleared last byte still ends the text.
    std::memcpy(e->bytes + kCheckLow, low, bounded_length(low, kCheckBoundSize - 1));
    std::memcpy(e->bytes + kCheckHigh, high, bounded_length(high, kCheckBoundSize - 1));
    return kOk;
  }
  char name[40];
  format_string(name, "form %d field %d", n, field);
  return show_message(kCheckTextsOrigin, kFormNotFound, name);
}

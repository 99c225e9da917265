// Field values between the machine's form and the stored form.
#include "lib/data/field_values.h"

#include <cmath>
#include <cstring>

#include "lib/data/dictionary.h"
#include "lib/text/byte_order.h"
#include "lib/text/format.h"
#include "lib/text/message.h"
#include "lib/text/numbers.h"

namespace {

constexpr MessageOrigin kGetOrigin = 51;
constexpr MessageOrigin kPutOrigin = 70;
constexpr MessageOrigin kClearOrigin = 13;

// The largest stored 'F' value, 2^31 - 1 units of 1/10000, with a margin
// that keeps the arithmetic far from overflowing before the exact test.
constexpr double kFixedLimitUnits = 2147483647.0;
// This limit is in plain values, not units: the largest value that fits is 214748.3647, so nothing
// storable is turned away here, and 1.0e6 itself scales to just 1e10.
constexpr double kFixedRoughLimit = 1.0e6;

// Callers return this result as their own status, so what show_message gives back reaches the
// program. The text names the file and the field, as in "(2-99)" for field 99 of record type 2.
[[nodiscard]] int16_t report_field(MessageOrigin origin, int16_t status, int16_t record_type, int16_t field_number, int16_t slot) {
  char text[64];
  format_string(text, "%s (%d-%d)", data_file_name(slot), record_type, field_number);
  return show_message(origin, status, text);
}

double rounded4(double value) {
  round_decimal(&value, 4, 'N');
  return value;
}

// The stored 'F' units of a value: rounded to 4 places, then scaled by 100
// twice with a rounding after each step, as the amounts have always been.
// False when the result does not fit an int32.
bool fixed_units(double value, int32_t* units) {
  // isfinite and fabs raise no floating-point exception; an ordered
  // comparison with a NaN would, and the programs trap it.
  if (!std::isfinite(value) || std::fabs(value) > kFixedRoughLimit) return false;
  // 0.0125 goes to 1.25 and then to 125. Rounding after each product removes the binary remainder;
  // without it the cast below, which truncates, could lose a whole unit.
  double v = rounded4(rounded4(rounded4(value) * 100.0) * 100.0);
  // The range is one unit wider on the negative side, as in an int32: -214748.3648 is accepted and
  // 214748.3648 is not. Casting a double outside the range would be undefined behaviour, so the
  // test must precede the cast.
  if (v > kFixedLimitUnits || v < -kFixedLimitUnits - 1.0) return false;
  *units = static_cast<int32_t>(v);
  return true;
}

}  // namespace

int16_t byte_swap16(int16_t value) {
  // Working unsigned makes the right shift bring in zeros instead of copies of the sign bit:
  // 0xFF00 becomes 0x00FF, not 0xFFFF.
  auto v = static_cast<uint16_t>(value);
  return static_cast<int16_t>(static_cast<uint16_t>(v << 8 | v >> 8));
}

int32_t byte_swap32(int32_t value) {
  auto v = static_cast<uint32_t>(value);
  return static_cast<int32_t>((v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24));
}

int16_t get_field_value(int16_t record_type, int16_t field_number, void* destination, int16_t slot) {
  const FieldDescriptor* d = find_file_field(record_type, field_number, slot);
  if (d == nullptr || d->place == nullptr) return report_field(kGetOrigin, kNoLayout, record_type, field_number, slot);
  const uint8_t* at = d->place;
  switch (d->type) {
    case kFieldDouble: {
      double v = get_le_double(at);
      // The destination is untyped and may be unaligned, so the value is copied bytewise. The
      // caller must supply room for the full width of the field's type.
      std::memcpy(destination, &v, sizeof v);
      break;
    }
    case kFieldFixed: {
      double v = static_cast<int32_t>(get_be32(at));
      // Undoes fixed_units in the same two steps: 125 becomes 1.25, then 0.0125. As 0.01 has no
      // exact binary form, each product is rounded again.
      v = rounded4(rounded4(v * 0.01) * 0.01);
      std::memcpy(destination, &v, sizeof v);
      break;
    }
    case kFieldShort: {
      auto v = static_cast<int16_t>(get_be16(at));
      std::memcpy(destination, &v, sizeof v);
      break;
    }
    case kFieldDate:
    case kFieldLong: {
      auto v = static_cast<int32_t>(get_be32(at));
      std::memcpy(destination, &v, sizeof v);
      break;
    }
    default:
      std::memcpy(destination, at, d->length);
      // A text destination needs one byte more than the field: a field 8 wide writes nine bytes.
      // The padding blanks are kept.
      if (d->type == kFieldText) static_cast<char*>(destination)[d->length] = 0;
      break;
  }
  return kOk;
}

int16_t put_field_value(int16_t record_type, int16_t field_number, const void* source, int16_t slot) {
  FieldDescriptor* d = find_file_field(record_type, field_number, slot);
  if (d == nullptr || d->place == nullptr) return report_field(kPutOrigin, kNoLayout, record_type, field_number, slot);
  // The new bytes are built here first, so a refused value leaves the record buffer and the mark
  // untouched.
  uint8_t stored[256];
  switch (d->type) {
    case kFieldDouble: {
      double v;
      std::memcpy(&v, source, sizeof v);
      put_le_double(stored, rounded4(v));
      break;
    }
    case kFieldFixed: {
      double v;
      std::memcpy(&v, source, sizeof v);
      int32_t units = 0;
      if (!fixed_units(v, &units)) return report_field(kPutOrigin, kBadNumber, record_type, field_number, slot);
      put_be32(stored, static_cast<uint32_t>(units));
      break;
    }
    case kFieldShort: {
      int16_t v;
      std::memcpy(&v, source, sizeof v);
      put_be16(stored, static_cast<uint16_t>(v));
      break;
    }
    case kFieldDate:
    case kFieldLong: {
      int32_t v;
      std::memcpy(&v, source, sizeof v);
      put_be32(stored, static_cast<uint32_t>(v));
      break;
    }
    case kFieldText: {
      const char* text = static_cast<const char*>(source);
      // The length is tested before the character, so a source that fills the field needs no
      // terminator. Longer text is cut to the field's width.
      std::size_t n = 0;
      while (n < d->length && text[n] != 0) ++n;
      std::memcpy(stored, text, n);
      std::memset(stored + n, ' ', d->length - n);
      break;
    }
    default:
      std::memcpy(stored, source, d->length);
      break;
  }
  // The comparison is with the key copy, not with the field's previous bytes, so putting the old
  // key back undoes a change. Marks other than these two stay as they are.
  if (d->key_place != nullptr) {
    bool same = std::memcmp(stored, d->key_place, d->length) == 0;
    if (!same && d->mark == kMarkUnchanged) d->mark = kMarkChanged;
    if (same && d->mark == kMarkChanged) d->mark = kMarkUnchanged;
  }
  std::memcpy(d->place, stored, d->length);
  return kOk;
}

int16_t clear_record_fields(int16_t record_type, int16_t slot) {
  FieldDescriptor* d = find_file_field(record_type, 0, slot);
  if (d == nullptr) return show_message(kClearOrigin, kNoField, "");
  // Runs to the end of the whole list and skips other record types, unlike refresh_key_copies,
  // which stops at the first descriptor of another type and so relies on a layout's fields being
  // adjacent.
  for (; d->record_type != 0xFF; ++d) {
    if (d->record_type != record_type || d->place == nullptr) continue;
    // Zero bytes read back as the number 0 in every numeric form, whatever its byte order.
    std::memset(d->place, d->type == kFieldText ? ' ' : 0, d->length);
    if (d->mark == kMarkChanged) d->mark = kMarkUnchanged;
  }
  return kOk;
}

void fill_record_buffer_high(int16_t slot) {
  if (!is_open_slot(slot)) return;
  const FileSlot& s = g_file_table[slot];
  // Only the record's own length is filled, so key copies lying behind it in a master's buffer
  // survive.
  if (s.record_buffer != nullptr) std::memset(s.record_buffer, 0xFF, static_cast<std::size_t>(s.record_length));
}

void refresh_key_copies(int16_t record_type, int16_t slot) {
  FieldDescriptor* d = find_file_field(record_type, 0, slot);
  if (d == nullptr) return;
  for (; d->record_type == record_type; ++d) {
    // Fields with any other mark are passed over, so their key copies, if they have one, are not
    // updated.
    if ((d->mark != kMarkUnchanged && d->mark != kMarkChanged) || d->key_place == nullptr) continue;
    d->mark = kMarkUnchanged;
    std::memcpy(d->key_place, d->place, d->length);
  }
}

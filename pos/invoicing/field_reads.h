// Reading fields of a record buffer where a field the layout lacks counts
// as blank or zero: the layouts are the installation's dictionary, and
// get_field_value has reported a missing field already. And the nearest
// rounding the money rules use everywhere.
#pragma once

#include <cstdint>
#include <string>

#include "lib/data/field_values.h"
#include "lib/data/record_manager.h"
#include "lib/text/numbers.h"

template <typename T>
T number_of(int16_t field, int16_t slot) {
  T v = 0;
  return get_field_value(kDataRecord, field, &v, slot) == kOk ? v : 0;
}

// A text field without its zero byte; "" when missing.
inline std::string text_of(int16_t field, int16_t slot) {
  char text[256] = {};
  return get_field_value(kDataRecord, field, text, slot) == kOk ? text : "";
}

// The first character of a text field; a blank when missing.
inline char letter_of(int16_t field, int16_t slot) {
  std::string t = text_of(field, slot);
  return t.empty() ? ' ' : t[0];
}

// The value rounded to places, nearest (round_decimal 'N').
inline double rounded(double v, int16_t places) {
  (void)round_decimal(&v, places, 'N');  // always 0
  return v;
}

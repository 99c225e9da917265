// The value of a data field of a screen form or print layout, and its text:
// read from the bound variable or from the open data file, converted by the
// field's type, width, decimals and letters.
#pragma once

#include <cstdint>

#include "lib/forms/form_entry.h"

// A field's value in the machine's form: numbers ('D', 'F', 'I', 'J', 'L',
// 'Y') as a double, texts ('T', 'C') as a text of at most 255 characters.
struct FieldValue {
  double number = 0;
  char text[256] = {};
};

// Reads the field's value: a variable ('V') from its slot's storage, a
// data-file field through the record manager from the open file of its
// module and file number in any company. Returns 0, 12 when that file is not
// open (message 12, origin 38), or the read status.
[[nodiscard]] int16_t read_field_value(const FormEntry& entry, FieldValue* value);

// Formats the field's value into the console's shared text buffer and, when
// row and column are 0 or more, shows it there (only fields whose show letter
// is 'D' or 'Z'; the field is blanked first, highlighted for display letters
// 'H' and 'h'; the text is cut to the width). Row -1 formats only; row -2
// fills the buffer with width 'X' characters (the alignment pattern of
// print layouts); rows -3 and below format amounts in the report styles.
// A width of 0 gives an empty text. Returns 0 or the status of the read.
int16_t format_field_value(const FormEntry& entry, int16_t row, int16_t col);

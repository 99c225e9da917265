// Field access through a slot's field list: values in the machine's form in
// and out of the record buffer, where they are stored as the files hold them.
//
// Stored forms by FieldType: 'D' an IEEE double, little-endian, rounded to 4
// places; 'F' an int32 in units of 1/10000; 'I' int16, 'J' and 'L' int32,
// high byte first; 'T' text padded with blanks, no terminator; 'Y' one byte.
//
// Values the caller passes: 'D' and 'F' a double, 'I' an int16_t, 'J' and
// 'L' an int32_t, 'T' a text (ended by a zero byte or the field's length;
// read back with a zero byte after the field's length), other types the
// field's bytes.
#pragma once

#include <cstdint>

#include "lib/text/file_status.h"

// The value of field (record type, number) of the slot's buffer into
// destination. 0, or 35 when the slot has no such field (shown, origin 51).
[[nodiscard]] int16_t get_field_value(int16_t record_type, int16_t field_number, void* destination, int16_t slot);

// Stores the value into the field. A key field's mark follows its stored
// bytes: 'N' becomes 'Y' when they differ from the key copy, 'Y' becomes 'N'
// when they equal it again. 0; 35 no such field (origin 70); 21 an 'F' value
// beyond the 32-bit range of 1/10000 units (the field is left as it was).
[[nodiscard]] int16_t put_field_value(int16_t record_type, int16_t field_number, const void* source, int16_t slot);

// Blanks ('T') or zeros (every other type) in every field of the layout; a
// mark 'Y' becomes 'N' (the key copies stay). 0, or 36 when the slot has no
// such layout (shown, origin 13).
[[nodiscard]] int16_t clear_record_fields(int16_t record_type, int16_t slot);

// Fills the slot's record buffer with 0xFF, so that a key built from it sorts
// after every real key (the end of a key range).
void fill_record_buffer_high(int16_t slot);

// The key copies of the layout's key fields ('N' or 'Y') take the buffer's
// bytes, and their marks become 'N': the record as read or written.
void refresh_key_copies(int16_t record_type, int16_t slot);

int16_t byte_swap16(int16_t value);
int32_t byte_swap32(int32_t value);

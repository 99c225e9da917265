// Entry of a loaded screen form: the user goes through its input fields one
// by one (each edited with the line editor, converted by its type, checked
// and stored into the data file's record buffer or the bound variable), can
// go back, skip, jump ahead by a count, finish the rest of the form at once,
// ask for help on a field and open its look-up list.
//
// Input fields are data fields whose entry kind (byte 23) is 'I', 'M' or
// 'V'; any other data field is display-only: passed over, but validated when
// a jump or a finish passes it. An 'M' field cannot be left blank by
// skipping, and jumps stop at it.
//
// The form cursor is one global: the data field being edited. The caller's
// position word carries the place between calls: 0 start at the first input
// field, k > 0 start k input fields further on, -2 start at the last input
// field (as after backing out of the form that follows).
#pragma once

#include <cstdint>

#include "lib/forms/form_cursor.h"
#include "lib/forms/form_entry.h"
#include "lib/text/message.h"

// Edits form |n| at repetition r. Returns 0 (complete), 45 (backed out before
// the first field; the position becomes -2), 42 (the form has no data field),
// or the status of a failed store (shown with origin 76). A negative n lets
// the fields be left empty: RTN at the first position empties a field.
[[nodiscard]] int16_t edit_form(int16_t n, int16_t repetition, int16_t* position);

// Moves the cursor forward. With k > 0: k input fields on (display-only
// fields are passed without counting); with k <= 0: every following data
// field is validated to the end of the form. Each field passed is checked
// first. An 'M' field stops the walk (k = 0). Returns 0 stopped on a data
// field, -1 no further field of the form, -2 a field passed failed its check
// (the cursor stays on it, k = 0).
[[nodiscard]] int16_t advance_field(int16_t n, int16_t* k);

// Moves the cursor to the last input field of the form.
void back_up_field(int16_t n);

// Converts and checks the text by the current field's type and stores it.
// Returns 0, -1 (not a valid entry), or the store's status. The text buffer
// holds at least 256 bytes: a date is completed and a text padded in it.
[[nodiscard]] int16_t accept_field_entry(int16_t n, char* text);

// The check of the current field: 0 passes, -1 fails. Only input fields
// whose byte 26 is 'Y' are checked. A key check may complete the text to the
// key found (a buffer of at least width + 1 bytes).
[[nodiscard]] int16_t check_field_value(int16_t n, char* text);

// 0 when the text equals one of the check entry's listed values, else -1.
[[nodiscard]] int16_t match_value_list(const FormEntry& check, const char* text);

// The file checks: '1'/'V' a key of the index (the key found replaces the
// text, cut to width), 'D' a record in use, '2' a record in use or 0. A file
// that is not open passes. 0 or -1.
[[nodiscard]] int16_t check_value_exists(const FormEntry& check, char* text, int16_t width);

// 0 when the three texts read as numbers and low <= value <= high, else 1.
[[nodiscard]] int16_t check_number_range(const char* low, const char* value, const char* high);

// The current 'D' field's capacity: between -N and N, N the nines of its
// integer positions (width less the sign column, the point and the decimals;
// at most 9) and of its decimals. Returns check_number_range's result.
[[nodiscard]] int16_t check_field_capacity(const char* text);

// Sets the low and high texts (at most 11 characters each) of the range
// check (kind '4' or 'F') of that field number in form n. Returns 0, or 42
// (message 42, origin 94) when there is no such check.
[[nodiscard]] int16_t set_check_entry_texts(int16_t n, int16_t field, const char* low, const char* high);

// True for a number as typed: blanks, one sign ('+' or '-' in front, or '-'
// behind), digits with at most one point, blanks; at least one digit.
bool is_number_entry(const char* text);

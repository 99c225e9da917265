// Drawing loaded screen forms: their texts and lines, the values of their
// data fields, and the places of a repeated form's repetitions.
#pragma once

#include <cstdint>

#include "lib/forms/form_entry.h"

// Draws the form's texts and lines (the entries before its data fields).
// Returns 0, or 44 (message 44, origin 39) when the form has no header.
[[nodiscard]] int16_t draw_screen_form(int16_t form);

// Replaces '|' by the station's vertical and '~' by its horizontal line
// character, in place.
void convert_line_marks(char* text);

// Shows every data field of the form at its place moved by the repetition's
// offsets (format_field_value); a status it returns is shown with origin 37.
// Returns 0 or the status of get_form_repeat_offset.
[[nodiscard]] int16_t show_form_values(int16_t form, int16_t repetition);

// Blanks every data field of the form (its width, attributes 1) at its place
// moved by the repetition's offsets. Returns 0 or that status.
[[nodiscard]] int16_t clear_form_fields(int16_t form, int16_t repetition);

// count = 0 when the form is not repeated, else its number of repetitions.
// Returns 0, or 42 (message 42, origin 110) when the form has no data field.
int16_t get_form_repeat_count(int16_t form, int16_t* count);

// The form's first data field and the row and column offsets of repetition
// r (1 = the form's own place; past the last repetition the places start
// again with the first). Returns 0, or 42 (message 42, origin 59) when the
// form has no data field.
int16_t get_form_repeat_offset(int16_t form, int16_t repetition, FormEntry** first, int16_t* row_offset,
                               int16_t* column_offset);

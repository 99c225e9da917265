// Choosing the layout of a report on the program's screen forms 2 (the
// list: variable 1 the number, variable 2 the title, one per repetition)
// and 3 (the answer: variable 1), and the options of a layout's fields.
#pragma once

#include <cstdint>

// Asks for the layout number; position -1 lists the layouts first. 0 (the
// number is stored in the print state) or 45 (backed out). The answer R
// lists the next page; a number outside the listed range is message 62, a
// layout without section 1 message 458 (origin 82).
[[nodiscard]] int16_t select_print_layout(int16_t* position);

// Lists the layouts after *position (-1: from the first, the range reset)
// with a title, until the first number without one or the form's lines are
// full. 0.
int16_t list_print_layouts(int16_t* position);

// Writes the option characters into the data fields of the company's
// layout file (asking to change company 00's when the company has none):
// a field whose option position p (byte 26) is not 0 takes options[p - 1]
// as its decimals. The file is rewritten as a whole copy that replaces it.
// 0 or the status shown.
[[nodiscard]] int16_t apply_layout_field_options(const char* options);

// The report styles of amounts: a 'D' or 'F' field of a print layout whose
// style letter is 'D' or 'F', formatted for row -(style + 3) of
// format_field_value.
#pragma once

#include <cstddef>
#include <cstdint>

// Rows -3 to -6 put a negative amount's sign as '-' (-3), "CR" (-4),
// parentheses (-5) or not at all (-6); below -6 the amount's sign is
// reversed first and the row taken 4 higher. The conversion runs one
// position narrower than the field, with the sign column.
void format_report_amount(double amount, int16_t row, int16_t width, uint8_t decimals, char rounding, char* out,
                          std::size_t capacity);

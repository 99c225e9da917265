// Numbers as the system types and shows them: amounts rounded by text to a
// number of decimals, fixed-width field texts with a sign column, number
// texts read back, and the text counters of invoice, check and reference
// numbers.
//
// Sign column: a field of width w shows the digits in w - 1 positions and
// ' ' or '-' in the last; a width or decimals value with bit 7 (0x80) set
// asks for no sign column.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lib/text/file_status.h"

// A text counter whose digits are used up (all nines, or a carry that would
// push a character out of its field). Shown like a full file: the number
// range has no room left.
constexpr FileStatus kCounterFull = kFileFull;

constexpr int16_t kNoSignColumn = 0x80;

// Rounds *value in place to places & 15 decimals, by its "%30.6lf" text:
// mode 'N' half away from zero, 'U' up (away from zero) when the first
// dropped digit is not 0, anything else truncates. Places above 6 keep the
// six-decimal form. A value the engine cannot show (not finite, or too
// large for its work area) stays as it is. Returns 0.
int16_t round_decimal(double* value, int16_t places, char mode);

// The double rounded with the mode, as "%*.*lf%c" in width - 1 positions and
// the sign column (decimals or width with bit 7: "%*.*lf" in width positions,
// a negative value showing its own '-'). A value with more digits than the
// field runs past the width (never past capacity). Returns the length.
int16_t format_double_field(double value, char* buffer, std::size_t capacity, int16_t width,
                            int16_t decimals, char mode);

// A 16- or 32-bit integer as "%*.*d%c" / "%*.*ld%c": the magnitude in width - 1
// positions and the sign column (flags or width with bit 7: "%*.*d" in width
// positions). The precision cuts: a number with more digits than positions
// keeps its leftmost digits. Returns the length.
int16_t format_int_field(int16_t value, char* buffer, std::size_t capacity, int16_t width,
                         int16_t flags);
int16_t format_long_field(int32_t value, char* buffer, std::size_t capacity, int16_t width,
                          int16_t flags);

template <std::size_t N>
int16_t format_double_field(double value, char (&buffer)[N], int16_t width, int16_t decimals,
                            char mode) {
  return format_double_field(value, buffer, N, width, decimals, mode);
}
template <std::size_t N>
int16_t format_int_field(int16_t value, char (&buffer)[N], int16_t width, int16_t flags) {
  return format_int_field(value, buffer, N, width, flags);
}
template <std::size_t N>
int16_t format_long_field(int32_t value, char (&buffer)[N], int16_t width, int16_t flags) {
  return format_long_field(value, buffer, N, width, flags);
}

// Reads a number text into out by type: 'I' an int16_t, 'L' an int32_t, 'D'
// or 'F' a double. Blanks around it are ignored; a leading and a trailing
// '-' each make it negative; reading stops at the first character that
// cannot continue "digits.digits"; an empty text is 0; integers are
// truncated toward zero. Returns 0, or kBadNumber (out not written) for
// another type, a text that does not begin with a digit, '+', '-' or '.',
// or a value beyond the type's range.
[[nodiscard]] int16_t parse_number_text(const char* text, void* out, char type);
[[nodiscard]] int16_t parse_int_text(const char* text, int16_t* out);
[[nodiscard]] int16_t parse_long_text(const char* text, int32_t* out);
[[nodiscard]] int16_t parse_double_text(const char* text, double* out);

// Adds 1 to the decimal number held as text in a field of |width| characters
// (1 to 25); a negative width means the number stands left-aligned with
// blanks after it. '.' is passed over, a blank counts as '0', and a carry
// into another character (a letter) moves the characters before it one
// place left: " INV999" becomes "INV1000". The field is written back as
// |width| characters (and a zero byte when the text was shorter). Returns 0;
// kCounterFull, with the text unchanged, when the carry would leave the
// field or push a character other than a blank out of it (so a counter never
// restarts and numbers never repeat); kBadNumber for a width out of range.
[[nodiscard]] int16_t increment_number_text(char* text, int16_t width);

// Copies value into a static slot and returns its address, for passing a
// computed amount where a field address is expected. The slots are used in
// turn, so up to 8 results of one statement never share one.
double* store_static_double(double value);

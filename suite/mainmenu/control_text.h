// Control sequences of a station record shown and typed as plain text: a
// control character c as '^' and the character c + 64 ("^[" is escape), '^'
// itself as "^^".
#pragma once

#include <cstddef>

// The sequence as caret text, into a buffer of `capacity` bytes.
void format_control_text(const char* sequence, char* text, std::size_t capacity);

// The caret text as a sequence of at most `capacity` - 1 bytes and a zero;
// false when the text does not read (a '^' without a character after it, or
// a sequence that does not fit).
bool parse_control_text(const char* text, char* sequence, std::size_t capacity);

// The small byte and text primitives the whole library uses. Counts are
// byte counts; a count of 0 or less does nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// count bytes set to value.
void fill_bytes(void* address, int32_t count, uint8_t value);

// count bytes copied, correct for overlapping areas. The source comes first.
void copy_bytes(const void* source, void* destination, int32_t count);

// The two areas exchange their count bytes.
void swap_bytes(void* a, void* b, int32_t count);

// 0 when equal; else a[i] - b[i] of the first differing bytes, read as
// unsigned, so that the sign orders keys stored high byte first.
int16_t compare_bytes(const void* a, const void* b, int32_t count);

// 0 when all count bytes equal value, else -1.
[[nodiscard]] int16_t check_filled(const void* address, int32_t count, uint8_t value);

// The length of a text that may fill its field without a zero byte: never
// reads past limit characters.
std::size_t bounded_length(const char* text, std::size_t limit);

// -1 when the text is empty (or null) or all blanks, else 0.
int16_t is_blank(const char* text);

// Removes trailing blanks in place (an all-blank text becomes empty);
// returns the text.
char* trim_right(char* text);

// The longest run repeat_char makes (a screen line is 80).
constexpr int16_t kRepeatLimit = 255;

// count copies of ch (at most kRepeatLimit). Returned by value, so that two
// runs in one call never share a buffer.
std::string repeat_char(char ch, int16_t count);

// Upper-cases a-z in place; returns the text.
char* to_upper_string(char* text);

// a-z upper-cased, anything else unchanged.
int16_t to_upper_char(int16_t ch);

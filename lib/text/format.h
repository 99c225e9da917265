// The library's formatted-output engine. Every text the system shows or
// prints is produced here, so that screens, reports and field texts follow
// one set of rules (a precision cuts every conversion, zero fill stands
// before the sign, "%*r" repeats a character, the engine's own double
// conversion).
//
// Arguments travel as a typed list checked at run time: a conversion that
// meets an argument of the wrong kind, or no argument, prints '?' instead
// (formats may come from data, so a wrong list must never be undefined).
// Integers are read as 16 bits, or 32 bits after 'l', as the conversion says.
//
// The language: '%', then '-' (left-justify), '0' (zero fill when
// right-justified), a width ('*' or digits), '.' and a precision ('*' or
// digits), 'l' (32-bit integer), and one of d u o x s c e f g r R. Any other
// character after the '%' is printed itself and takes no argument. A
// precision cuts the text of every conversion but e, f and g (where it gives
// the decimals); zero fill stands before a minus sign ("%05d" of -12 is
// "00-12"); "%*r" sends its character argument width times. A double that
// cannot be shown (infinity, NaN, or more digits than the 256-byte work area
// holds) fills its field with '*' (at least one).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

struct FormatArg {
  enum class Kind : uint8_t { Integer, Double, Text };
  Kind kind;
  int64_t integer = 0;
  double real = 0;
  const char* text = nullptr;

  FormatArg(char v) : kind(Kind::Integer), integer(v) {}
  FormatArg(signed char v) : kind(Kind::Integer), integer(v) {}
  FormatArg(unsigned char v) : kind(Kind::Integer), integer(v) {}
  FormatArg(short v) : kind(Kind::Integer), integer(v) {}
  FormatArg(unsigned short v) : kind(Kind::Integer), integer(v) {}
  FormatArg(int v) : kind(Kind::Integer), integer(v) {}
  FormatArg(unsigned v) : kind(Kind::Integer), integer(v) {}
  FormatArg(long v) : kind(Kind::Integer), integer(v) {}
  FormatArg(unsigned long v) : kind(Kind::Integer), integer(static_cast<int64_t>(v)) {}
  FormatArg(long long v) : kind(Kind::Integer), integer(v) {}
  FormatArg(unsigned long long v) : kind(Kind::Integer), integer(static_cast<int64_t>(v)) {}
  FormatArg(float v) : kind(Kind::Double), real(v) {}
  FormatArg(double v) : kind(Kind::Double), real(v) {}
  FormatArg(const char* v) : kind(Kind::Text), text(v) {}
  FormatArg(char* v) : kind(Kind::Text), text(v) {}
  FormatArg(std::nullptr_t) : kind(Kind::Text), text(nullptr) {}
  FormatArg(const std::string& v) : kind(Kind::Text), text(v.c_str()) {}
};

using FormatArgs = std::span<const FormatArg>;

// A sink takes one produced character (a byte in the low 8 bits).
using FormatSink = void (*)(int16_t ch);

template <typename... A>
std::array<FormatArg, sizeof...(A)> make_format_args(const A&... args) {
  return {FormatArg(args)...};
}

// Walks the format, sends every produced character to the sink and returns
// the number of characters sent.
int16_t format_with_callback(FormatSink sink, const char* format, FormatArgs args);

// Formats into buffer (at most capacity - 1 characters, then a zero byte);
// returns the number of characters stored.
int16_t format_string_args(char* buffer, std::size_t capacity, const char* format, FormatArgs args);

template <typename... A>
int16_t format_string(char* buffer, std::size_t capacity, const char* format, const A&... args) {
  auto list = make_format_args(args...);
  return format_string_args(buffer, capacity, format, list);
}

template <std::size_t N, typename... A>
int16_t format_string(char (&buffer)[N], const char* format, const A&... args) {
  auto list = make_format_args(args...);
  return format_string_args(buffer, N, format, list);
}

// The sink of format_string: stores at the current buffer position.
void string_sink(int16_t ch);

// Writes the digits of the value backwards, ending just before buffer_end;
// returns the first character. size 4 reads 32 bits, 2 reads 16 bits;
// a negative radix is signed.
char* format_long_digits(const void* value, int16_t radix, char* buffer_end, int16_t size);

// Writes a double as text (style 0 'e', 1 'f', 2 'g') and a zero byte into a
// buffer of capacity bytes; returns the length. A value that is not finite,
// or whose text would not fit, gives "*" and -1.
int16_t convert_double_digits(double value, char* buffer, std::size_t capacity, int16_t precision,
                              int16_t style);

int16_t is_digit(int16_t ch);

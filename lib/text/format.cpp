#include "lib/text/format.h"

#include <cmath>
#include <cstring>

#include "lib/text/bytes.h"

namespace {

// Converted numbers are built here; nothing is allocated while formatting.
constexpr std::size_t kWorkArea = 256;

constexpr char kDigits[] = "0123456789abcdef";

// 5 x 10^-k: added to a value scaled into [1, 10) to round it at k digits.
constexpr double kRounding[17] = {5.0,   0.5,   0.05,  5e-3,  5e-4,  5e-5,  5e-6,  5e-7, 5e-8,
                                  5e-9,  5e-10, 5e-11, 5e-12, 5e-13, 5e-14, 5e-15, 5e-16};

// The digits of one value never run past this many: beyond the sixteenth a
// double holds no further digits, and '0' is written instead.
constexpr int kSignificantDigits = 16;

constexpr int16_t kStyleE = 0;
constexpr int16_t kStyleF = 1;

[[nodiscard]] int16_t clamp16(long value) {
  if (value > INT16_MAX) return INT16_MAX;
  if (value < INT16_MIN) return INT16_MIN;
  return static_cast<int16_t>(value);
}

// The arguments of one call, taken in order; every conversion that needs an
// argument takes one slot, whether or not its kind fits.
class ArgumentCursor {
 public:
  explicit ArgumentCursor(FormatArgs args) : args_(args) {}

  // The next argument when it is of the kind asked for, else null; the slot
  // is used up either way, so later conversions keep their own arguments.
  const FormatArg* take(FormatArg::Kind kind) {
    if (next_ >= args_.size()) return nullptr;
    const FormatArg* a = &args_[next_++];
    return a->kind == kind ? a : nullptr;
  }

 private:
  FormatArgs args_;
  std::size_t next_ = 0;
};

// Width and precision digits, saturated so that a format from data cannot
// overflow them.
[[nodiscard]] int16_t read_number(const char*& f) {
  long value = 0;
  while (is_digit(*f)) {
    if (value < INT16_MAX) value = value * 10 + (*f - '0');
    ++f;
  }
  return clamp16(value);
}

struct Conversion {
  bool left = false;
  char pad = ' ';
  int16_t width = 0;
  bool has_precision = false;
  int16_t precision = 0;
  bool is_long = false;
  bool bad_argument = false;  // a '*' without its integer argument
};

// The text of one conversion and how the output rules apply to it.
struct ConvertedText {
  const char* text = "";
  std::size_t length = 0;
  bool cut_by_precision = true;
};

ConvertedText integer_text(char letter, const Conversion& c, const FormatArg& a, char* end) {
  int16_t radix = letter == 'd' ? -10 : letter == 'u' ? 10 : letter == 'o' ? 8 : 16;
  char* first;
  if (c.is_long) {
    auto v = static_cast<uint32_t>(a.integer);
    first = format_long_digits(&v, radix, end, 4);
  } else {
    auto v = static_cast<uint16_t>(a.integer);
    first = format_long_digits(&v, radix, end, 2);
  }
  return {first, static_cast<std::size_t>(end - first), true};
}

ConvertedText text_of(const FormatArg& a, const Conversion& c) {
  if (!a.text) return {"", 0, true};
  // Fixed fields are often not terminated: never read past the precision.
  std::size_t length = c.has_precision && c.precision >= 0
                           ? bounded_length(a.text, static_cast<std::size_t>(c.precision))
                           : std::strlen(a.text);
  return {a.text, length, true};
}

}  // namespace

int16_t is_digit(int16_t ch) { return ch >= '0' && ch <= '9' ? 1 : 0; }

char* format_long_digits(const void* value, int16_t radix, char* buffer_end, int16_t size) {
  bool is_signed = radix < 0;
  int64_t base = is_signed ? -static_cast<int64_t>(radix) : radix;
  if (base < 2 || base > 16) base = 10;
  int64_t v;
  if (size == 4) {
    uint32_t raw;
    std::memcpy(&raw, value, 4);
    v = is_signed ? static_cast<int64_t>(static_cast<int32_t>(raw)) : static_cast<int64_t>(raw);
  } else {
    uint16_t raw;
    std::memcpy(&raw, value, 2);
    v = is_signed ? static_cast<int64_t>(static_cast<int16_t>(raw)) : static_cast<int64_t>(raw);
  }
  // Negated in 64 bits, so that INT16_MIN and INT32_MIN keep their digits.
  bool negative = v < 0;
  if (negative) v = -v;
  char* p = buffer_end;
  do {
    *--p = kDigits[v % base];
    v /= base;
  } while (v != 0);
  if (negative) *--p = '-';
  return p;
}

int16_t convert_double_digits(double value, char* buffer, std::size_t capacity, int16_t precision,
                              int16_t style) {
  if (capacity == 0) return -1;
  auto refuse = [&]() -> int16_t {
    buffer[0] = capacity >= 2 ? '*' : 0;
    if (capacity >= 2) buffer[1] = 0;
    return -1;
  };
  // Infinity would never scale into [1, 10), and NaN compares false.
  if (!std::isfinite(value)) return refuse();

  int p = precision < 0 ? 0 : precision;
  bool negative = value < 0;
  if (negative) value = -value;

  int n = 0;
  if (value > 0) {
    while (value < 1) {
      value *= 10;
      --n;
    }
    while (value >= 10) {
      value /= 10;
      ++n;
    }
  }

  char kind = style == kStyleE ? 'e' : style == kStyleF ? 'f' : 'g';
  int k;
  if (kind == 'e') {
    k = p + 1;
  } else if (kind == 'f') {
    k = n + p + 1;
  } else {
    // p significant digits; the exponent layout as soon as the integer part
    // has more digits than that (the fixed layout would drop digits before
    // the point), or the value is below 0.0001.
    if (p == 0) p = 1;
    k = p;
    if (n < -4 || n >= p) kind = 'e';
  }

  if (k >= 0) {
    value += kRounding[k < kSignificantDigits ? k : kSignificantDigits];
    if (value >= 10) {
      value = 1;
      ++n;
      if (kind != 'e') ++k;
    }
  }

  // The layout: where the point goes, and the "0.000" in front of a value
  // below 1 in the fixed layout.
  int digits = k > 0 ? k : 0;
  int point_before = -1;  // the digit the point is written before
  bool leading = false;
  int leading_zeros = 0;
  if (kind == 'e') {
    point_before = 1;
  } else if (n < 0) {
    leading = true;
    leading_zeros = k <= 0 ? p : -n - 1;
  } else {
    point_before = n + 1;
  }
  int exponent = n < 0 ? -n : n;
  std::size_t length = (negative ? 1 : 0) + (leading ? 2 + leading_zeros : 0) + digits +
                       (point_before >= 0 && point_before < digits ? 1 : 0) +
                       (kind == 'e' ? (exponent >= 100 ? 5 : 4) : 0);
  if (length + 1 > capacity || length + 1 > kWorkArea) return refuse();

  char* out = buffer;
  if (negative) *out++ = '-';
  if (leading) {
    *out++ = '0';
    *out++ = '.';
    for (int i = 0; i < leading_zeros; ++i) *out++ = '0';
  }
  for (int i = 0; i < digits; ++i) {
    if (i == point_before) *out++ = '.';
    if (i < kSignificantDigits) {
      int d = static_cast<int>(value);
      if (d > 9) d = 9;
      if (d < 0) d = 0;
      *out++ = static_cast<char>('0' + d);
      value = (value - d) * 10;
    } else {
      *out++ = '0';
    }
  }
  if (kind == 'e') {
    *out++ = 'e';
    *out++ = n < 0 ? '-' : '+';
    if (exponent >= 100) *out++ = static_cast<char>('0' + exponent / 100);
    *out++ = static_cast<char>('0' + exponent / 10 % 10);
    *out++ = static_cast<char>('0' + exponent % 10);
  }
  *out = 0;
  return static_cast<int16_t>(out - buffer);
}

namespace {

// Reads the flags, width, precision and 'l' of one conversion, taking the
// arguments of '*'; f is left on the conversion letter.
Conversion read_conversion(const char*& f, ArgumentCursor& cursor) {
  Conversion c;
  if (*f == '-') {
    c.left = true;
    ++f;
  }
  if (*f == '0') {
    c.pad = '0';
    ++f;
  }
  if (*f == '*') {
    ++f;
    const FormatArg* a = cursor.take(FormatArg::Kind::Integer);
    if (a) c.width = static_cast<int16_t>(a->integer);
    else c.bad_argument = true;
  } else {
    c.width = read_number(f);
  }
  if (*f == '.') {
    ++f;
    c.has_precision = true;
    if (*f == '*') {
      ++f;
      const FormatArg* a = cursor.take(FormatArg::Kind::Integer);
      if (a) c.precision = static_cast<int16_t>(a->integer);
      else c.bad_argument = true;
    } else {
      c.precision = read_number(f);
    }
    // A negative precision (from '*') is no precision, as in C.
    if (c.precision < 0) c.has_precision = false;
  }
  if (*f == 'l') {
    c.is_long = true;
    ++f;
  }
  return c;
}

// The text of the conversion letter, built in work when it is not the
// argument's own text. May change the conversion's padding ('r', and '*'
// for a double that cannot be shown).
ConvertedText convert(char letter, Conversion& c, ArgumentCursor& cursor, char* work,
                      std::size_t work_size) {
  const FormatArg* a = nullptr;
  ConvertedText t;
  switch (letter) {
    case 'd':
    case 'u':
    case 'o':
    case 'x':
      a = cursor.take(FormatArg::Kind::Integer);
      if (a) t = integer_text(letter, c, *a, work + work_size);
      break;
    case 's':
      a = cursor.take(FormatArg::Kind::Text);
      if (a) t = text_of(*a, c);
      break;
    case 'c':
      a = cursor.take(FormatArg::Kind::Integer);
      if (a) {
        work[0] = static_cast<char>(a->integer);
        t = {work, 1, true};
      }
      break;
    case 'e':
    case 'f':
    case 'g':
      a = cursor.take(FormatArg::Kind::Double);
      if (a) {
        int16_t style = letter == 'e' ? 0 : letter == 'f' ? 1 : 2;
        int16_t length =
            convert_double_digits(a->real, work, work_size, c.has_precision ? c.precision : 6, style);
        if (length >= 0) {
          t = {work, static_cast<std::size_t>(length), false};
        } else {
          // Not a number that can be shown: the whole field becomes '*'.
          t = {work, 1, false};
          c.left = false;
          c.pad = '*';
        }
      }
      break;
    case 'r':
    case 'R':
      // No text: the character is the padding, always on the left.
      a = cursor.take(FormatArg::Kind::Integer);
      if (a) {
        c.pad = static_cast<char>(a->integer);
        c.left = false;
        t = {"", 0, false};
      }
      break;
    default:
      // Any other character is its own text and takes no argument.
      if (c.bad_argument) break;
      work[0] = letter;
      return {work, 1, true};
  }
  if (!a || c.bad_argument) {
    // The argument is absent or of another kind.
    c.pad = ' ';
    return {"?", 1, false};
  }
  return t;
}

}  // namespace

int16_t format_with_callback(FormatSink sink, const char* format, FormatArgs args) {
  if (!format) return 0;
  long sent = 0;
  auto send = [&](char ch) {
    sink(static_cast<int16_t>(static_cast<unsigned char>(ch)));
    ++sent;
  };
  ArgumentCursor cursor(args);
  char work[kWorkArea];

  const char* f = format;
  while (*f) {
    char ch = *f++;
    if (ch != '%') {
      send(ch);
      continue;
    }
    Conversion c = read_conversion(f, cursor);
    // A '%' at the very end of the format (perhaps after flags) ends it.
    if (!*f) break;
    ConvertedText t = convert(*f++, c, cursor, work, sizeof work);

    std::size_t length = t.length;
    if (t.cut_by_precision && c.has_precision && length > static_cast<std::size_t>(c.precision))
      length = static_cast<std::size_t>(c.precision);
    long fill = c.width - static_cast<long>(length);
    if (!c.left)
      for (long i = 0; i < fill; ++i) send(c.pad);
    for (std::size_t i = 0; i < length; ++i) send(t.text[i]);
    if (c.left)
      for (long i = 0; i < fill; ++i) send(' ');
  }
  return clamp16(sent);
}

namespace {
char* g_string_position = nullptr;
char* g_string_end = nullptr;
}  // namespace

void string_sink(int16_t ch) {
  if (g_string_position < g_string_end) *g_string_position++ = static_cast<char>(ch);
}

int16_t format_string_args(char* buffer, std::size_t capacity, const char* format, FormatArgs args) {
  if (!buffer || capacity == 0) return 0;
  g_string_position = buffer;
  g_string_end = buffer + capacity - 1;
  format_with_callback(string_sink, format, args);
  *g_string_position = 0;
  int16_t stored = static_cast<int16_t>(g_string_position - buffer);
  g_string_position = g_string_end = nullptr;
  return stored;
}


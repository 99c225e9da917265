#include "lib/text/numbers.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "lib/text/bytes.h"
#include "lib/text/format.h"

namespace {

constexpr int kMaxCounterWidth = 25;

// A double has no more than 308 integer digits; a longer text is out of
// range (and reading it would overflow, a fault the programs trap).
constexpr std::size_t kMaxIntegerDigits = 308;

std::string_view trim_blanks(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return t;
}

// Reads "digits[.digits]" from the start of t, stopping at the first
// character that cannot continue it. False when the value is out of range.
bool read_magnitude(std::string_view t, double* value) {
  std::size_t i = 0;
  while (i < t.size() && t[i] == '0') ++i;  // leading zeros count for nothing
  std::size_t first = i;
  while (i < t.size() && is_digit(t[i])) ++i;
  std::size_t integer_digits = i - first;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && is_digit(t[i])) ++i;
  }
  if (integer_digits > kMaxIntegerDigits) return false;
  std::string_view number = t.substr(0, i);
  *value = 0;
  if (number.empty() || number == ".") return true;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), *value,
                                      std::chars_format::fixed);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    // Only an underflow gets here (the integer digits are bounded): nearly 0.
    *value = 0;
    return true;
  }
  return error == std::errc();
}

// Walks left from the first dropped digit adding the addend, as the rounding
// of a number text does: the point is passed over, a blank counts as '0', a
// '-' steps one place left leaving a '0' behind, and a digit above 9 carries.
void add_at(char* text, char* q, int addend) {
  while (q >= text) {
    if (*q == '.') {
      --q;
      continue;
    }
    if (*q == '-' && q > text) {
      q[-1] = '-';
      *q = '0';
    }
    int digit = (*q == ' ' ? 0 : *q - '0') + addend;
    if (digit <= 9) {
      *q = static_cast<char>('0' + digit);
      return;
    }
    *q = static_cast<char>('0' + digit - 10);
    addend = 1;
    --q;
  }
}

bool has_sign_column(int16_t width, int16_t flags) {
  return !(width & kNoSignColumn) && !(flags & kNoSignColumn);
}

// Positions for the digits in front of the sign column.
int digit_positions(int16_t width) {
  int w = width & 0x7f;
  return w > 0 ? w - 1 : 0;
}

}  // namespace

int16_t round_decimal(double* value, int16_t places, char mode) {
  int p = places & 15;
  // One blank in front, so that a carry or a '-' always has a place to go.
  char text[300];
  text[0] = ' ';
  format_string(text + 1, sizeof text - 1, "%30.6lf", *value);
  char* point = std::strchr(text, '.');
  if (!point || std::strchr(text, '*')) return 0;

  if (p < 6) {
    int addend = mode == 'N' ? 5 : mode == 'U' ? 9 : 0;
    add_at(text, point + p + 1, addend);
    point[p + 1] = 0;
  }
  std::string_view t = trim_blanks(text);
  bool negative = !t.empty() && t.front() == '-';
  if (negative) t.remove_prefix(1);
  double magnitude;
  if (!read_magnitude(t, &magnitude)) return 0;
  *value = negative ? -magnitude : magnitude;
  return 0;
}

int16_t format_double_field(double value, char* buffer, std::size_t capacity, int16_t width,
                            int16_t decimals, char mode) {
  int d = decimals & 0x7f;
  round_decimal(&value, static_cast<int16_t>(d), mode);
  if (!has_sign_column(width, decimals))
    return format_string(buffer, capacity, "%*.*lf", width & 0x7f, d, value);
  // Comparisons are kept away from NaN: the programs trap invalid operations.
  bool negative = std::isfinite(value) && value < 0;
  return format_string(buffer, capacity, "%*.*lf%c", digit_positions(width), d,
                       negative ? -value : value, negative ? '-' : ' ');
}

int16_t format_long_field(int32_t value, char* buffer, std::size_t capacity, int16_t width,
                          int16_t flags) {
  if (!has_sign_column(width, flags)) {
    int w = width & 0x7f;
    return format_string(buffer, capacity, "%*.*ld", w, w, value);
  }
  int positions = digit_positions(width);
  // The magnitude of INT32_MIN has no 32-bit form: its digits as a text.
  if (value == INT32_MIN)
    return format_string(buffer, capacity, "%*.*s-", positions, positions, "2147483648");
  return format_string(buffer, capacity, "%*.*ld%c", positions, positions, value < 0 ? -value : value,
                       value < 0 ? '-' : ' ');
}

int16_t format_int_field(int16_t value, char* buffer, std::size_t capacity, int16_t width,
                         int16_t flags) {
  return format_long_field(value, buffer, capacity, width, flags);
}

int16_t parse_number_text(const char* text, void* out, char type) {
  if (type != 'I' && type != 'L' && type != 'D' && type != 'F') return kBadNumber;
  std::string_view t = trim_blanks(text ? text : "");
  if (!t.empty() && !is_digit(t.front()) && t.front() != '+' && t.front() != '-' && t.front() != '.')
    return kBadNumber;
  bool negative = false;
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  if (!t.empty() && t.back() == '-') {
    negative = true;
    t.remove_suffix(1);
  }
  double magnitude;
  if (!read_magnitude(t, &magnitude)) return kBadNumber;
  double value = negative && magnitude != 0 ? -magnitude : magnitude;

  if (type == 'I' || type == 'L') {
    // Truncated toward zero; a value beyond the type is refused rather than
    // converted (which would be undefined).
    double whole = std::trunc(value);
    double low = type == 'I' ? INT16_MIN : INT32_MIN;
    double high = type == 'I' ? INT16_MAX : INT32_MAX;
    if (whole < low || whole > high) return kBadNumber;
    if (type == 'I') {
      auto v = static_cast<int16_t>(whole);
      std::memcpy(out, &v, sizeof v);
    } else {
      auto v = static_cast<int32_t>(whole);
      std::memcpy(out, &v, sizeof v);
    }
    return 0;
  }
  std::memcpy(out, &value, sizeof value);
  return 0;
}

int16_t parse_int_text(const char* text, int16_t* out) { return parse_number_text(text, out, 'I'); }
int16_t parse_long_text(const char* text, int32_t* out) { return parse_number_text(text, out, 'L'); }
int16_t parse_double_text(const char* text, double* out) { return parse_number_text(text, out, 'D'); }

int16_t increment_number_text(char* text, int16_t width) {
  int w = width < 0 ? -width : width;
  if (w < 1 || w > kMaxCounterWidth || !text) return kBadNumber;

  // A copy of the field, blank-padded.
  char field[kMaxCounterWidth];
  std::size_t length = bounded_length(text, static_cast<std::size_t>(w));
  std::memset(field, ' ', sizeof field);
  std::memcpy(field, text, length);

  // Left-aligned: moved so that its last non-blank stands in the last place.
  int shift = 0;
  if (width < 0) {
    int last = w - 1;
    while (last >= 0 && field[last] == ' ') --last;
    shift = last < 0 ? 0 : w - 1 - last;
    std::memmove(field + shift, field, static_cast<std::size_t>(w - shift));
    std::memset(field, ' ', static_cast<std::size_t>(shift));
  }

  int i = w - 1;
  for (;;) {
    if (i < 0) return kCounterFull;  // all nines: no room for the carry
    char ch = field[i];
    if (ch == '.') {
      --i;
      continue;
    }
    if (ch == ' ' || is_digit(ch)) {
      int digit = (ch == ' ' ? 0 : ch - '0') + 1;
      if (digit <= 9) {
        field[i] = static_cast<char>('0' + digit);
        break;
      }
      field[i] = '0';
      --i;
      continue;
    }
    // Another character: it and those before it move one place left and
    // the carry takes its place, so only a blank may fall out at the front.
    if (field[0] != ' ') return kCounterFull;
    std::memmove(field, field + 1, static_cast<std::size_t>(i));
    field[i] = '1';
    break;
  }

  if (width < 0) {
    int first = 0;
    while (first < w && field[first] == ' ') ++first;
    std::memmove(field, field + first, static_cast<std::size_t>(w - first));
    std::memset(field + (w - first), ' ', static_cast<std::size_t>(first));
  }
  std::memcpy(text, field, static_cast<std::size_t>(w));
  if (length < static_cast<std::size_t>(w)) text[w] = 0;
  return 0;
}

double* store_static_double(double value) {
  static double slots[8];
  static std::size_t next = 0;
  double* slot = &slots[next];
  next = (next + 1) % 8;
  *slot = value;
  return slot;
}

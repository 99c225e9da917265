/*
 * Works on memory the caller owns, through short loops or the C library, and keeps no state
 * between calls. Counts are signed and are tested before they become a std::size_t, where a
 * negative one would turn into a huge length. The functions that take a text, bounded_length
 * excepted, rely on its zero byte unless the text is null.
 */
#include "lib/text/bytes.h"

#include <cstring>

void fill_bytes(void* address, int32_t count, uint8_t value) {
  if (count > 0) std::memset(address, value, static_cast<std::size_t>(count));
}

void copy_bytes(const void* source, void* destination, int32_t count) {
  // The argument order turns round here, as memmove takes the destination first.
  if (count > 0) std::memmove(destination, source, static_cast<std::size_t>(count));
}

void swap_bytes(void* a, void* b, int32_t count) {
  auto* x = static_cast<uint8_t*>(a);
  auto* y = static_cast<uint8_t*>(b);
  for (int32_t i = 0; i < count; ++i) {
    uint8_t t = x[i];
    x[i] = y[i];
    y[i] = t;
  }
}

int16_t compare_bytes(const void* a, const void* b, int32_t count) {
  const auto* x = static_cast<const uint8_t*>(a);
  const auto* y = static_cast<const uint8_t*>(b);
  // Two unsigned bytes differ by -255 to 255, so the cast to int16_t loses nothing.
  for (int32_t i = 0; i < count; ++i)
    if (x[i] != y[i]) return static_cast<int16_t>(x[i] - y[i]);
  return 0;
}

int16_t check_filled(const void* address, int32_t count, uint8_t value) {
  const auto* x = static_cast<const uint8_t*>(address);
  for (int32_t i = 0; i < count; ++i)
    if (x[i] != value) return -1;
  return 0;
}

std::size_t bounded_length(const char* text, std::size_t limit) {
  const void* end = std::memchr(text, 0, limit);
  return end ? static_cast<std::size_t>(static_cast<const char*>(end) - text) : limit;
}

int16_t is_blank(const char* text) {
  if (!text) return -1;
  for (; *text; ++text)
    if (*text != ' ') return 0;
  return -1;
}

char* trim_right(char* text) {
  if (!text) return text;
  std::size_t n = std::strlen(text);
  while (n > 0 && text[n - 1] == ' ') --n;
  // Written even when nothing was trimmed, so the text must be writable.
  text[n] = 0;
  return text;
}

std::string repeat_char(char ch, int16_t count) {
  if (count <= 0) return {};
  return std::string(static_cast<std::size_t>(count < kRepeatLimit ? count : kRepeatLimit), ch);
}

char* to_upper_string(char* text) {
  if (!text) return text;
  for (char* p = text; *p; ++p) *p = static_cast<char>(to_upper_char(static_cast<unsigned char>(*p)));
  return text;
}

int16_t to_upper_char(int16_t ch) { return ch >= 'a' && ch <= 'z' ? static_cast<int16_t>(ch - 'a' + 'A') : ch; }

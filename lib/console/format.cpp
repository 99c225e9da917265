/*
 * Expands a printf-style format into single characters handed to a sink, leaving padding and
 * digits to snprintf, one conversion at a time. format_string_args and print_console_args differ
 * in their sink: the first stores into a buffer through two file-level pointers, so one string can
 * be under way at a time, the second writes to the screen and flushes once at the end. Arguments
 * carry their kind, and a conversion checks it before use, printing '?' on a mismatch.
 */
#include "lib/console/format.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "lib/console/screen.h"

// A plain engine over the C library, enough for the first screens; the
// system's own conversions replace it.
int16_t format_with_callback(FormatSink sink, const char* format, FormatArgs args) {
  int16_t sent = 0;
  std::size_t next = 0;
  // sent also counts characters that a full buffer drops, so format_string_args takes its length
  // from the pointer instead.
  auto emit = [&](const char* s, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i, ++sent) sink(static_cast<unsigned char>(s[i]));
  };
  for (const char* f = format; *f; ++f) {
    if (*f != '%') {
      emit(f, 1);
      continue;
    }
    std::string spec = "%";
    ++f;
    while (*f == '-' || *f == '0') spec += *f++;
    // A '*' is replaced by the argument's digits, so snprintf needs no extra argument: "%*d" with
    // 5 becomes "%5d". With no argument left it counts as 0.
    auto number = [&]() {
      if (*f == '*') {
        ++f;
        long v = next < args.size() ? static_cast<long>(args[next++].integer) : 0;
        spec += std::to_string(v);
      } else {
        while (*f >= '0' && *f <= '9') spec += *f++;
      }
    };
    std::size_t width_at = spec.size();
    number();
    int width = std::atoi(spec.c_str() + width_at);
    if (*f == '.') {
      spec += *f++;
      number();
    }
    bool is_long = false;
    if (*f == 'l') {
      is_long = true;
      ++f;
    }
    // A format ending inside a conversion, such as "50%", stops here; otherwise the loop's ++f
    // would step past the terminating zero.
    if (!*f) break;
    char c = *f;
    char out[512];
    int n = 0;
    const FormatArg* a = next < args.size() ? &args[next] : nullptr;
    switch (c) {
      case 'd': case 'u': case 'o': case 'x': {
        // A mismatch leaves next where it is, so the following conversion tries the same argument.
        if (!a || a->kind != FormatArg::Kind::Integer) { emit("?", 1); break; }
        ++next;
        // Plain conversions are 16 bits wide and 'l' ones 32: 65535 prints as -1 with %d but as
        // 65535 with %u or %ld.
        long long v = is_long ? static_cast<int32_t>(a->integer) : static_cast<int16_t>(a->integer);
        if (c != 'd') v = is_long ? static_cast<uint32_t>(a->integer) : static_cast<uint16_t>(a->integer);
        n = std::snprintf(out, sizeof out, (spec + "ll" + c).c_str(), v);
        emit(out, static_cast<std::size_t>(n));
        break;
      }
      case 's': {
        if (!a || a->kind != FormatArg::Kind::Text) { emit("?", 1); break; }
        ++next;
        n = std::snprintf(out, sizeof out, (spec + "s").c_str(), a->text ? a->text : "");
        emit(out, static_cast<std::size_t>(n));
        break;
      }
      case 'c': case 'r': case 'R': {
        if (!a || a->kind != FormatArg::Kind::Integer) { emit("?", 1); break; }
        ++next;
        char ch = static_cast<char>(a->integer);
        if (c == 'c') {
          n = std::snprintf(out, sizeof out, (spec + "c").c_str(), ch);
          emit(out, static_cast<std::size_t>(n));
        } else {
          // The width is a repeat count here: "%5r" with '-' emits five dashes, and no width emits
          // nothing.
          for (int i = 0; i < width; ++i) emit(&ch, 1);
        }
        break;
      }
      case 'e': case 'f': case 'g': {
        if (!a || a->kind != FormatArg::Kind::Double) { emit("?", 1); break; }
        ++next;
        n = std::snprintf(out, sizeof out, (spec + c).c_str(), a->real);
        emit(out, static_cast<std::size_t>(n));
        break;
      }
      default:
        emit(&c, 1);
    }
  }
  return sent;
}

static char* g_string_position = nullptr;
static char* g_string_end = nullptr;

void string_sink(int16_t ch) {
  if (g_string_position < g_string_end) *g_string_position++ = static_cast<char>(ch);
}

int16_t format_string_args(char* buffer, std::size_t capacity, const char* format, FormatArgs args) {
  if (capacity == 0) return 0;
  g_string_position = buffer;
  // One byte is kept for the terminating zero: capacity 4 takes 3 characters. Capacity 0 has no
  // room even for that, hence the early return.
  g_string_end = buffer + capacity - 1;
  format_with_callback(string_sink, format, args);
  *g_string_position = 0;
  return static_cast<int16_t>(g_string_position - buffer);
}

void console_sink(int16_t ch) {
  if (ch == '\n') put_screen_char('\r');
  put_screen_char(ch);
}

int16_t print_console_args(const char* format, FormatArgs args) {
  format_with_callback(console_sink, format, args);
  flush_screen_output();
  return 0;
}

int16_t is_digit(int16_t ch) { return ch >= '0' && ch <= '9' ? 1 : 0; }

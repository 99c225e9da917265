// Formatted text on the console, through the library's formatted-output
// engine (lib/text/format.h).
#pragma once

#include <cstdint>

#include "lib/text/format.h"

// Formats to the console (line feed sent as CR LF), then flushes it.
int16_t print_console_args(const char* format, FormatArgs args);

template <typename... A>
int16_t print_console(const char* format, const A&... args) {
  auto list = make_format_args(args...);
  return print_console_args(format, list);
}

void console_sink(int16_t ch);

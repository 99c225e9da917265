/*
 * Passes formatted text to the screen one character at a time and flushes once at the end.
 */
#include "lib/console/console_output.h"

#include "lib/console/screen.h"

void console_sink(int16_t ch) {
  if (ch == '\n') put_screen_char('\r');
  put_screen_char(ch);
}

int16_t print_console_args(const char* format, FormatArgs args) {
  format_with_callback(console_sink, format, args);
  flush_screen_output();
  return 0;
}

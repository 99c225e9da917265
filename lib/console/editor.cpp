#include "lib/console/editor.h"

#include <cstring>

#include "lib/console/screen.h"

// A plain editor: typed characters are collected until RTN.
int16_t edit_text_field(int16_t row, int16_t col, int16_t attributes, int16_t length, char* text) {
  if (length == 0) return get_key(0);
  int16_t width = length < 0 ? static_cast<int16_t>(-length) : length;
  if (length < 0) text[0] = 0;
  std::size_t n = std::strlen(text);
  print_at(row < 0 ? static_cast<int16_t>(-row) : row, col, attributes, "%-*.*s", width, width, text);
  for (;;) {
    int16_t k = get_key(0);
    if (k == 13) return 0;
    if (k == 9 && n == 0) return 45;
    if (k == 8 && n > 0) {
      text[--n] = 0;
    } else if (k >= 32 && n < static_cast<std::size_t>(width)) {
      text[n++] = static_cast<char>(k);
      text[n] = 0;
    } else if (k == 26) {
      return 26;
    }
    print_at(row < 0 ? static_cast<int16_t>(-row) : row, col, attributes, "%-*.*s", width, width, text);
  }
}

int16_t ask_abort_exit(int16_t) { return 0; }

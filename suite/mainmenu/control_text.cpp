/*
 * Turns control sequences into printable caret text and back, one character at a time, with both
 * directions bounded by the size of the output buffer.
 */
#include "suite/mainmenu/control_text.h"

void format_control_text(const char* sequence, char* text, std::size_t capacity) {
  std::size_t n = 0;
  for (const char* p = sequence; *p != 0; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    bool caret = c < 32 || c == 127 || c == '^';
    // Stops before a caret pair that would not fit whole, keeping a byte for the final zero;
    // capacity must be at least 1.
    if (n + (caret ? 2 : 1) >= capacity) break;
    if (c == '^') {
      text[n++] = '^';
      text[n++] = '^';
    } else if (c < 32 || c == 127) {
      text[n++] = '^';
      text[n++] = static_cast<char>(c == 127 ? '?' : c + 64);
    } else {
      text[n++] = static_cast<char>(c);
    }
  }
  text[n] = 0;
}

bool parse_control_text(const char* text, char* sequence, std::size_t capacity) {
  std::size_t n = 0;
  for (const char* p = text; *p != 0; ++p) {
    char c = *p;
    if (c == '^') {
      // After a final '^' this reads the closing zero, which ends in the return below before p can
      // run past it.
      char next = *++p;
      if (next == '^') {
        c = '^';
      } else if (next == '?') {
        c = 127;
      } else if (next >= 'A' && next <= '_') {
        // "^@" would be a zero byte, which ends a sequence: it is refused.
        c = static_cast<char>(next - 64);
      } else if (next >= 'a' && next <= 'z') {
        c = static_cast<char>(next - 96);
      } else {
        return false;
      }
    }
    if (n + 1 >= capacity) return false;
    sequence[n++] = c;
  }
  sequence[n] = 0;
  return true;
}

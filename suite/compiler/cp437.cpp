#include "suite/compiler/cp437.h"

#include "platform/cp437.h"

namespace qvdef {

// The screen's character for every byte but two kinds: the control bytes,
// which no text holds, and 0xFF, a blank on the screen, which a source
// writes as the no-break space so that it reads back as 0xFF and not as a
// blank.
char32_t cp437_to_unicode(uint8_t byte) {
  if (byte < 0x20) return 0;
  if (byte == 0xFF) return 0x00A0;
  return platform::cp437_code_point(byte);
}

int unicode_to_cp437(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return static_cast<int>(c);
  for (int b = 0x7F; b <= 0xFF; ++b)
    if (cp437_to_unicode(static_cast<uint8_t>(b)) == c) return b;
  return -1;
}

bool next_utf8(const std::string& text, std::size_t* pos, char32_t* c) {
  auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[i]); };
  std::size_t i = *pos;
  uint8_t b = byte(i);
  int extra = 0;
  char32_t value = 0;
  if (b < 0x80) {
    value = b;
  } else if ((b & 0xE0) == 0xC0) {
    extra = 1;
    value = b & 0x1F;
  } else if ((b & 0xF0) == 0xE0) {
    extra = 2;
    value = b & 0x0F;
  } else if ((b & 0xF8) == 0xF0) {
    extra = 3;
    value = b & 0x07;
  } else {
    return false;
  }
  if (i + extra >= text.size()) return false;
  for (int k = 1; k <= extra; ++k) {
    uint8_t next = byte(i + k);
    if ((next & 0xC0) != 0x80) return false;
    value = value << 6 | (next & 0x3F);
  }
  // Overlong forms and surrogates are not UTF-8.
  static const char32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
  if (value < kLeast[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
  *pos = i + 1 + extra;
  *c = value;
  return true;
}

}  // namespace qvdef

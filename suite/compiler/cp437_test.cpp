// The code page of the files: the compiler's table agrees with what the
// terminal shows, and every character converts both ways.
#include "suite/compiler/cp437.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "suite/compiler/source.h"

namespace {

TEST(CodePage437, AgreesWithTheScreen) {
  for (int b = 0x21; b < 0xFF; ++b)
    EXPECT_EQ(qvdef::cp437_to_unicode(static_cast<uint8_t>(b)), platform::cp437_code_point(static_cast<uint8_t>(b)))
        << "byte " << b;
}

TEST(CodePage437, EveryCharacterConvertsBothWays) {
  for (int b = 0x20; b <= 0xFF; ++b)
    EXPECT_EQ(qvdef::unicode_to_cp437(qvdef::cp437_to_unicode(static_cast<uint8_t>(b))), b) << "byte " << b;
  // The screen's glyphs of the control bytes (a smiling face, a bullet) are
  // no characters of a text.
  for (int b = 0x01; b < 0x20; ++b)
    EXPECT_EQ(qvdef::unicode_to_cp437(platform::cp437_code_point(static_cast<uint8_t>(b))), -1) << "byte " << b;
  std::string bytes, reason;
  ASSERT_TRUE(qvdef::text_to_cp437("┌─┐ Größe ½", &bytes, &reason)) << reason;
  EXPECT_EQ(bytes, "\xDA\xC4\xBF Gr\x94\xE1""e \xAB");
  EXPECT_EQ(qvdef::cp437_to_text(bytes), "┌─┐ Größe ½");
  EXPECT_FALSE(qvdef::text_to_cp437("a\tb", &bytes, &reason));
  EXPECT_FALSE(qvdef::text_to_cp437("\xC3", &bytes, &reason));  // a broken UTF-8 sequence
}

}  // namespace

// The code page of the system's files (CP437) and the UTF-8 of the sources.
// The characters are the terminal's (platform/cp437.h): a source shows a
// byte as the screen does.
#pragma once

#include <cstdint>
#include <string>

namespace qvdef {

// The Unicode character code page 437 shows for a byte of 0x20 to 0xFF
// (0x7F is the house sign, 0xFF the no-break space); 0 for the control
// bytes below 0x20.
char32_t cp437_to_unicode(uint8_t byte);

// The byte for a Unicode character, or -1 when code page 437 lacks it (and
// for the control characters, which no text may hold).
int unicode_to_cp437(char32_t c);

// Decodes one UTF-8 character from text at *pos and advances *pos; false on
// a malformed sequence.
bool next_utf8(const std::string& text, std::size_t* pos, char32_t* c);

}  // namespace qvdef

// The PC's character set (code page 437) on a Unicode terminal. Every byte
// the system shows goes through here on its way out, so box lines, corners
// and the fill characters look as they did on the PC screen.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The Unicode code point shown for a byte of the PC screen. 0 and 255 show
// as a blank.
char32_t cp437_code_point(uint8_t byte);

// Appends the UTF-8 form of the byte's character.
void append_cp437_utf8(std::string& out, uint8_t byte);

// Appends the UTF-8 form of a Unicode character.
void append_utf8(std::string& out, char32_t c);

// Bytes of a terminal stream: ASCII (control sequences included) passes
// unchanged, bytes 0x80-0xFF become their UTF-8 characters.
std::string cp437_stream_to_utf8(const char* bytes, std::size_t count);

}  // namespace platform

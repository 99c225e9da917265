/*
 * Builds station records for console tests by overwriting fixed offsets of the record that
 * station_record returns. Both public builders fill in attributes and keys and share put_lines for
 * the drawing characters; the terminal station also gets its clear-screen and cursor strings.
 */
#include "tests/support/console_station.h"

#include <cstring>

#include "lib/system/system_tables.h"
#include "tests/support/system_fixtures.h"

namespace qvtest {

const char kTestWorkingDate[] = "03/15/96";

// Overwrites in place and adds no terminator, so offset plus length must lie within the record.
// The rest of a slot keeps what station_record put there.
static void put(std::string& record, int offset, const std::string& bytes) {
  std::memcpy(record.data() + offset, bytes.data(), bytes.size());
}

static void put_lines(std::string& r) {
  r[kStationFill] = kTestFill;
  r[kStationVertical] = static_cast<char>(kTestVertical);
  r[kStationHorizontal] = static_cast<char>(kTestHorizontal);
  r[kStationTopLeft] = static_cast<char>(kTestTopLeft);
  r[kStationTopRight] = static_cast<char>(kTestTopRight);
  r[kStationBottomRight] = static_cast<char>(kTestBottomRight);
  r[kStationBottomLeft] = static_cast<char>(kTestBottomLeft);
}

// The key slots in their stored order: up, down, left, right, F1-F9,
// delete, rub-out, escape.
static void put_keys(std::string& r, const std::string (&keys)[16]) {
  for (int i = 0; i < 16; ++i) put(r, kStationKeys + kStringSlot * i, keys[i]);
}

std::string xterm_station_record(const std::string& name) {
  std::string r = station_record(name, 0, kTestWorkingDate);
  put(r, kStationClearScreen, "\x1b[H\x1b[2J");
  // The first entry for a bit and the last are both reverse video, so the output alone cannot tell
  // bit 1 from bit 5.
  static const char* const kAttributes[7] = {"\x1b[0m", "\x1b[0;1m", "\x1b[7m", "\x1b[36m",
                                             "\x1b[4m", "\x1b[44m", "\x1b[7m"};
  for (int i = 0; i < 7; ++i) put(r, kStationAttributes + kStringSlot * i, kAttributes[i]);
  // Left is stored before right, so the sequence ending in D comes before the one ending in C.
  static const std::string kKeys[16] = {"\x1b[A",   "\x1b[B",   "\x1b[D",   "\x1b[C",   "\x1bOP",   "\x1bOQ",
                                        "\x1bOR",   "\x1bOS",   "\x1b[15~", "\x1b[17~", "\x1b[18~", "\x1b[19~",
                                        "\x1b[20~", "\x1b[3~",  "\x7f",     "\x1b\x1b"};
  put_keys(r, kKeys);
  put_lines(r);
  put(r, kStationCursorPrefix, "\x1b[");
  put(r, kStationCursorMiddle, ";");
  put(r, kStationCursorSuffix, "H");
  // ANSI cursor positions count from 1, so the top left cell, row 0 and column 0, has to be sent
  // as 1;1.
  r[kStationRowOffset] = 1;
  r[kStationColumnOffset] = 1;
  r[kStationRowFirst] = 'Y';
  r[kStationEncoding] = 2;
  return r;
}

std::string pc_station_record(uint8_t writer, const std::string& name) {
  std::string r = station_record(name, writer, kTestWorkingDate);
  static const uint8_t kColour[7] = {0x07, 0x0F, 0x4F, 0x0B, 0x70, 0x1F, 0x30};
  static const uint8_t kMono[7] = {0x07, 0x0F, 0x70, 0x0F, 0x01, 0x70, 0x70};
  // Only writer 1 takes the monochrome bytes; every other number gets the colour set.
  const uint8_t* attributes = writer == 1 ? kMono : kColour;
  for (int i = 0; i < 7; ++i) r[kStationAttributes + kStringSlot * i] = static_cast<char>(attributes[i]);
  // The braces make a string of two bytes, 80 48 for up; parentheses would read the same arguments
  // as a count and a character.
  auto extended = [](uint8_t scan) { return std::string{'\x80', static_cast<char>(scan)}; };
  const std::string keys[16] = {extended(0x48), extended(0x50), extended(0x4B), extended(0x4D),
                                extended(0x3B), extended(0x3C), extended(0x3D), extended(0x3E),
                                extended(0x3F), extended(0x40), extended(0x41), extended(0x42),
                                extended(0x43), extended(0x53), "\x08",         "\x1b"};
  put_keys(r, keys);
  put_lines(r);
  return r;
}

}  // namespace qvtest

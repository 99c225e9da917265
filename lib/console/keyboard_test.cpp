// The station's key sequences turned into key codes, on a terminal station
// (xterm sequences), a video station (the PC keyboard) and stations made up
// for single cases.
#include "lib/console/keyboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "lib/console/editor.h"
#include "lib/system/system_tables.h"
#include "tests/support/console_station.h"
#include "tests/support/console_stub.h"

namespace {

enum class Station { Terminal, TerminalOneByteEscape, Video, EscapeOnly, UpAndEscape };

// Builds the station record whose key slots the translation searches. The variants start from the
// xterm record and change slots by position: slot 0 is up and slot 15 is escape.
std::string record_of(Station s) {
  switch (s) {
    case Station::Terminal: return qvtest::xterm_station_record();
    case Station::Video: return qvtest::pc_station_record(2);
    case Station::TerminalOneByteEscape: {
      // The xterm keys with escape as the single byte 27 (as the demo's terminals).
      std::string r = qvtest::xterm_station_record();
      // The slot held two ESC bytes; the zero in second place makes its length 1. The explicit
      // length 2 keeps that zero in the string.
      r.replace(kStationKeys + 15 * kStringSlot, 2, std::string("\x1b\0", 2));
      return r;
    }
    default: break;
  }
  // A terminal whose escape key is the single byte 27; the second also has
  // ESC [ A for up.
  std::string r = qvtest::xterm_station_record();
  // A zeroed slot has length 0 and matches no key, so only the slots set below can be recognised.
  std::memset(r.data() + kStationKeys, 0, 16 * kStringSlot);
  r.replace(kStationKeys + 15 * kStringSlot, 1, "\x1b");
  if (s == Station::UpAndEscape) r.replace(kStationKeys, 3, "\x1b[A");
  return r;
}

struct KeyCase {
  const char* name;
  Station station;
  std::string typed;  // each part after a '|' is typed only once the program waits
  std::vector<int16_t> codes;
};

// googletest prints a failing case through this, giving its name instead of the raw bytes of the
// struct.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyTranslation : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyTranslation, GivesTheStationsCodes) {
  const KeyCase& c = GetParam();
  qvtest::ConsoleStub console(record_of(c.station));
  console.type_in_bursts(c.typed);
  std::vector<int16_t> codes;
  // A field of length 0 returns one translated key per call. As many keys are read as codes are
  // expected, so input beyond them shows up in the unread check.
  for (std::size_t i = 0; i < c.codes.size(); ++i) codes.push_back(edit_text_field(0, 0, 0, 0, nullptr));
  EXPECT_EQ(codes, c.codes);
  EXPECT_EQ(console.unread(), "");
}

const char kEsc = '\x1b';

// In the first unknown sequence, ESC O begins F1 but A continues nothing, so ESC is returned and O
// and A are replayed before x is read. With a one-byte escape, the failed ESC [ x gives -17
// instead, because ESC is then a key of its own, and [ and x follow. The '|' cases turn on the
// short wait: a pause after ESC ends the key only where a lone ESC is a whole key; where escape is
// two bytes, reading goes on until another byte comes.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTranslation,
    testing::Values(
        KeyCase{"terminal cursor keys", Station::Terminal, "\x1b[A\x1b[B\x1b[D\x1b[C", {-11, -12, -13, -14}},
        KeyCase{"terminal function keys", Station::Terminal, "\x1bOP\x1bOS\x1b[15~\x1b[17~\x1b[20~", {-1, -4, -5, -6, -9}},
        KeyCase{"terminal rub-out delete escape", Station::Terminal, "\x7f\x1b[3~\x1b\x1b", {-15, -16, -17}},
        KeyCase{"plain keys keep their byte", Station::Terminal, "a\r\t\x03\x1a", {'a', 13, 9, 3, 26}},
        KeyCase{"an unknown sequence comes back byte by byte", Station::Terminal, "\x1bOAx",
                {kEsc, 'O', 'A', 'x'}},
        KeyCase{"a byte must continue a sequence matching all before it", Station::Terminal, "\x1b[1xy",
                {kEsc, '[', '1', 'x', 'y'}},
        KeyCase{"the replay ends and reading goes on", Station::Terminal, "\x1b" "q\x1b[B", {kEsc, 'q', -12}},
        KeyCase{"video cursor and function keys", Station::Video, "\x1b[A\x1bOP\x1b[20~\x1b[3~", {-11, -1, -9, -16}},
        KeyCase{"escape alone on a video station", Station::Video, "\x1b", {-17}},
        KeyCase{"rub-out on a video station", Station::Video, "\x7f\x08", {-15, -15}},
        KeyCase{"an undefined PC key is dropped whole", Station::Video, "\x1b[H\x1b[21~z", {0, 0, 'z'}},
        KeyCase{"a one-byte escape gives its code at once", Station::EscapeOnly, "\x1b", {-17}},
        KeyCase{"escape then x when no sequence has x", Station::UpAndEscape, "\x1bx", {-17, 'x'}},
        KeyCase{"an escape key that begins a longer failed sequence", Station::UpAndEscape, "\x1b[x", {-17, '[', 'x'}},
        KeyCase{"up after the third byte", Station::UpAndEscape, "\x1b[A", {-11}},
        KeyCase{"a lone escape where escape also begins up", Station::UpAndEscape, "\x1b|\x1b[A", {-17, -11}},
        KeyCase{"a lone escape on a terminal", Station::TerminalOneByteEscape, "\x1b|\x1bOP|\x1b", {-17, -1, -17}},
        KeyCase{"sequences typed whole beside a one-byte escape", Station::TerminalOneByteEscape,
                "\x1b[A\x1b[19~\x1b[3~", {-11, -8, -16}},
        KeyCase{"an escape of two bytes needs both", Station::Terminal, "\x1b|\x1b", {-17}},
        KeyCase{"a lone escape is no key where escape is two bytes", Station::Terminal, "\x1b|x", {kEsc, 'x'}}),
    [](const testing::TestParamInfo<KeyCase>& info) {
      // googletest accepts only letters, digits and underscores in a test name, so "terminal
      // cursor keys" becomes terminal_cursor_keys. The names must still differ after this.
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(KeySequence, ReadsTheRestOfASequenceFromItsFirstByte) {
  qvtest::ConsoleStub console(qvtest::xterm_station_record());
  // The ESC is passed as an argument, as if already read, so only the bytes after it are typed.
  console.type("[19~");
  EXPECT_EQ(read_key_sequence(0x1b), kKeyF8);
  console.type("Oq");
  EXPECT_EQ(read_key_sequence(0x1b), 0x1b);
  // Here q breaks off ESC O, which begins F1. ESC was returned above, and O and q now come from
  // the replay buffer, not from the console.
  EXPECT_EQ(read_translated_key(), 'O');
  EXPECT_EQ(read_translated_key(), 'q');
}

}  // namespace

/*
 * Feeds scripted terminal bytes through PcKeyDecoder and compares the PC bytes that come out with
 * a table of expected keys. Each row's bytes go to decode, whose in-memory source plays the
 * terminal, and one parameterized test checks them all. A separate test covers the plain byte
 * filter on both sides of 80h.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct DecodeCase {
  const char* name;
  std::string typed;
  std::vector<int> keys;
};

// gtest finds this by argument-dependent lookup, so a failing row is reported by its name.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

// Every PC byte the decoder gives for the typed bytes, up to the end of input.
std::vector<int> decode(const std::string& typed) {
  std::size_t at = 0;
  platform::PcKeyDecoder decoder([&](int timeout_ms) {
    if (at < typed.size()) return static_cast<int>(static_cast<unsigned char>(typed[at++]));
    // With the text used up, a read that waits for ever ends the input and a timed one reports
    // silence. A final ESC thus gets kNoByte in read_more and becomes 27; the next call, with -1,
    // ends the loop.
    return timeout_ms < 0 ? platform::kTerminalGone : platform::kNoByte;
  });
  std::vector<int> keys;
  for (int k = decoder.next(-1); k != platform::kTerminalGone; k = decoder.next(-1)) keys.push_back(k);
  return keys;
}

class PcKeyboard : public testing::TestWithParam<DecodeCase> {};

TEST_P(PcKeyboard, DecodesTerminalKeysIntoPcKeys) { EXPECT_EQ(decode(GetParam().typed), GetParam().keys); }

// An unknown sequence must be consumed whole: for ESC [99~ tilde_key gives 0, so next reads on and
// returns the x behind it.
INSTANTIATE_TEST_SUITE_P(
    Keys, PcKeyboard,
    testing::Values(DecodeCase{"plain", "aZ9", {'a', 'Z', '9'}},
                    DecodeCase{"control keys", "\r\t\x03\x1a", {13, 9, 3, 26}},
                    DecodeCase{"escape alone", "\x1b", {27}},
                    DecodeCase{"escape then a key", "\x1bx", {27, 'x'}},
                    DecodeCase{"escape twice", "\x1b\x1b", {27, 27}},
                    DecodeCase{"up down left right", "\x1b[A\x1b[B\x1b[D\x1b[C", {0, 0x48, 0, 0x50, 0, 0x4B, 0, 0x4D}},
                    DecodeCase{"application cursor keys", "\x1bOA", {0, 0x48}},
                    DecodeCase{"F1-F4", "\x1bOP\x1bOQ\x1bOR\x1bOS", {0, 0x3B, 0, 0x3C, 0, 0x3D, 0, 0x3E}},
                    DecodeCase{"F5-F10", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
                               {0, 0x3F, 0, 0x40, 0, 0x41, 0, 0x42, 0, 0x43, 0, 0x44}},
                    DecodeCase{"delete insert home end", "\x1b[3~\x1b[2~\x1b[H\x1b[F", {0, 0x53, 0, 0x52, 0, 0x47, 0, 0x4F}},
                    DecodeCase{"modifiers are not told apart", "\x1b[1;5C", {0, 0x4D}},
                    DecodeCase{"backspace and DEL are 8", "\x7f\x08", {8, 8}},
                    DecodeCase{"an unknown sequence gives nothing", "\x1b[99~x\x1bOzy", {'x', 'y'}},
                    DecodeCase{"UTF-8 characters are dropped", "\xc3\xa9z\xe2\x94\x80", {'z'}}),
    [](const testing::TestParamInfo<DecodeCase>& info) {
      std::string n = info.param.name;
      // gtest allows no spaces or punctuation in a test name: "F1-F4" becomes F1_F4. Names must
      // still differ after this.
      for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

TEST(TerminalKeyboard, DropsBytesAboveSeven) {
  EXPECT_EQ(platform::filter_terminal_byte(0x1b), 0x1b);
  EXPECT_EQ(platform::filter_terminal_byte(0x7f), 0x7f);
  EXPECT_EQ(platform::filter_terminal_byte(0x9b), platform::kNoByte);
}

}  // namespace

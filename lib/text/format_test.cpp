#include "lib/console/console_output.h"
#include "lib/text/format.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/process.h"

namespace {

std::string g_sent;
void capture_sink(int16_t ch) { g_sent += static_cast<char>(ch); }

std::string run_format(const char* format, const std::vector<FormatArg>& args) {
  g_sent.clear();
  int16_t count = format_with_callback(capture_sink, format, args);
  EXPECT_EQ(static_cast<std::size_t>(count), g_sent.size()) << format;
  return g_sent;
}

struct GoldenCase {
  const char* format;
  std::vector<FormatArg> args;
  std::string expected;
};

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const char kUnterminated[4] = {'a', 'b', 'c', 'd'};

// Every conversion and flag of the language, with the quirks that are part
// of the system's output.
const std::vector<GoldenCase>& golden_cases() {
  static const std::vector<GoldenCase> cases = {
      // Plain text and the characters that are not conversions.
      {"plain text", {}, "plain text"},
      {"100%%", {}, "100%"},
      {"%q%d", {7}, "q7"},             // another letter prints itself, takes no argument
      {"%5q|", {}, "    q|"},          // ... and is padded like any other text
      {"%hd", {5}, "hd"},              // 'h' is not part of the language
      {"abc%", {}, "abc"},             // a '%' at the end ends the format
      {"abc%-05", {1}, "abc"},
      // Signed decimal: 16 bits unless 'l'.
      {"%d", {42}, "42"},
      {"%d", {-42}, "-42"},
      {"%5d|", {42}, "   42|"},
      {"%-5d|", {42}, "42   |"},
      {"%05d", {42}, "00042"},
      {"%05d", {-12}, "00-12"},        // zero fill stands before the sign
      {"%-05d|", {-12}, "-12  |"},     // left-justified pads with blanks only
      {"%1d", {12345}, "12345"},       // a width never cuts
      {"%d", {32767}, "32767"},
      {"%d", {INT16_MIN}, "-32768"},
      {"%d", {40000}, "-25536"},       // 16 bits
      {"%d", {'A'}, "65"},
      {"%ld", {-2147483647L}, "-2147483647"},
      {"%ld", {INT32_MIN}, "-2147483648"},
      {"%ld", {INT32_MAX}, "2147483647"},
      {"%12ld|", {-7L}, "          -7|"},
      // Precision cuts every non-float conversion.
      {"%02.2d", {123}, "12"},
      {"%.0d|", {5}, "|"},
      {"%3.1d", {45}, "  4"},
      {"%.3ld", {-123456L}, "-12"},
      {"%.*d", {1, 42}, "4"},
      {"%*d", {6, 42}, "    42"},
      {"%-*d|", {4, 7}, "7   |"},
      {"%*d|", {-3, 7}, "7|"},          // a negative width pads nothing
      {"%.*d", {-1, 42}, "42"},         // a negative precision is none
      // Unsigned, octal, hexadecimal.
      {"%u", {65535}, "65535"},
      {"%u", {-1}, "65535"},
      {"%lu", {4000000000UL}, "4000000000"},
      {"%x", {255}, "ff"},
      {"%x", {-1}, "ffff"},
      {"%04x", {10}, "000a"},
      {"%lx", {0x12345678L}, "12345678"},
      {"%o", {8}, "10"},
      {"%lo", {0x7fffffffL}, "17777777777"},
      {"%.2x", {0xabcd}, "ab"},
      // Texts.
      {"%s", {"hello"}, "hello"},
      {"%7s|", {"abc"}, "    abc|"},
      {"%-7s|", {"abc"}, "abc    |"},
      {"%.3s", {"abcdef"}, "abc"},
      {"%-*.*s|", {10, 3, "abcdef"}, "abc       |"},
      {"%07s", {"ab"}, "00000ab"},
      {"%s|", {nullptr}, "|"},
      {"%3s|", {nullptr}, "   |"},
      {"%.4s", {kUnterminated}, "abcd"},  // stops at the precision
      {"%.2s", {kUnterminated}, "ab"},
      // Characters.
      {"%c", {'A'}, "A"},
      {"%c", {0x141}, "A"},             // the low byte
      {"%3c|", {'x'}, "  x|"},
      {"%-3c|", {'x'}, "x  |"},
      {"%.0c|", {'x'}, "|"},
      // Repeat.
      {"%*r|", {5, ' '}, "     |"},
      {"%*r|", {0, ' '}, "|"},
      {"%*r|", {-2, '-'}, "|"},
      {"%c%*r%c", {'+', 3, '-', '+'}, "+---+"},
      {"%-*r|", {3, '='}, "===|"},      // always right-justified
      {"%5R", {'.'}, "....."},
      {"%05r", {'x'}, "xxxxx"},
      // Arguments of the wrong kind, or none: '?'.
      {"%d", {"text"}, "?"},
      {"%s", {5}, "?"},
      {"%d", {}, "?"},
      {"%f", {5}, "?"},
      {"%c", {1.5}, "?"},
      {"%*r", {3}, "  ?"},             // the '?' keeps the field's width
      {"%d %d", {1}, "1 ?"},
      {"%5d|", {"x"}, "    ?|"},
      {"%.0s|", {1}, "?|"},
      {"%*d|", {"x", 5}, "?|"},         // a bad '*' spoils its conversion
      {"%*q|", {}, "?|"},
      {"%s %d %s", {5, "x", "ok"}, "? ? ok"},  // each conversion keeps its own slot
      // Doubles: 'f'.
      {"%f", {3.14159}, "3.141590"},
      {"%.2f", {3.14159}, "3.14"},
      {"%.2f", {0.005}, "0.01"},
      {"%.2f", {0.004}, "0.00"},
      {"%.2f", {0.0}, "0.00"},
      {"%.2f", {9.995}, "10.00"},       // the carry adds a digit
      {"%.2f", {0.996}, "1.00"},
      {"%.2f", {0.0996}, "0.10"},
      {"%.0f", {2.5}, "3"},
      {"%.0f", {0.7}, "1"},
      {"%.0f", {0.3}, "0."},            // below 1 with no digits left: "0." alone
      {"%.2f", {1e-5}, "0.00"},
      {"%f", {0.0123}, "0.012300"},
      {"%f", {-1.5}, "-1.500000"},
      {"%08.2f", {-1.5}, "000-1.50"},
      {"%-8.2f|", {1.5}, "1.50    |"},
      {"%.2f", {-0.001}, "-0.00"},
      {"%3.2f", {123.456}, "123.46"},   // the precision does not cut doubles
      {"%.20f", {0.1}, "0.10000000000000000000"},  // '0' from the seventeenth digit
      {"%.0f", {1e20}, "100000000000000000000"},
      {"%lf", {2.25}, "2.250000"},
      {"%30.6lf|", {-12.5}, "                    -12.500000|"},
      // Doubles: 'e'.
      {"%e", {1234.5}, "1.234500e+03"},
      {"%.2e", {1234.5}, "1.23e+03"},
      {"%.1e", {9.96}, "1.0e+01"},
      {"%.0e", {9.96}, "1e+01"},
      {"%.2e", {0.0}, "0.00e+00"},
      {"%e", {-0.00012}, "-1.200000e-04"},
      {"%e", {1e-100}, "1.000000e-100"},
      {"%.3e", {1e300}, "1.000e+300"},
      // Doubles: 'g' (trailing zeros kept).
      {"%g", {0.0123}, "0.0123000"},
      {"%g", {123456.0}, "123456"},
      {"%g", {100.0}, "100.000"},
      {"%g", {1234567.0}, "1.23457e+06"},   // more integer digits than p: the 'e' layout
      {"%g", {0.00001234}, "1.23400e-05"},
      {"%g", {999999.7}, "1000000"},
      {"%.0g", {5.0}, "5"},
      // Doubles that cannot be shown fill their field with '*'.
      {"%f", {1e300}, "*"},
      {"%10f|", {1e300}, "**********|"},
      {"%-10.2f|", {-1e300}, "**********|"},
      {"%f", {kInf}, "*"},
      {"%8.2f|", {-kInf}, "********|"},
      {"%8.2f|", {kNaN}, "********|"},
      {"%e", {kNaN}, "*"},
      {"%g", {kInf}, "*"},
      {"%.300e", {1.0}, "*"},
  };
  return cases;
}

TEST(FormatEngine, GoldenTable) {
  for (const GoldenCase& c : golden_cases())
    EXPECT_EQ(run_format(c.format, c.args), c.expected) << "format \"" << c.format << "\"";
}

// Every finite magnitude, in every style, either fits the work area or is
// shown as '*'; nothing runs past the area (the sanitizer build checks).
TEST(FormatEngine, EveryMagnitudeIsBounded) {
  struct Style {
    const char* format;
    int fixed_decimals;  // -1: not the fixed layout, never starred
  };
  const Style styles[] = {{"%.2f", 2}, {"%f", 6}, {"%.17f", 17}, {"%e", -1},
                          {"%.40e", -1}, {"%g", -1}, {"%.12g", -1}};
  for (int e = -324; e <= 308; ++e) {
    // Built without overflowing (floating-point faults may be trapped).
    double v = e == 308 ? std::numeric_limits<double>::max() : 1.7976931348623157 * std::pow(10.0, e);
    if (v == 0) continue;
    for (const Style& style : styles) {
      for (double s : {v, -v}) {
        std::string text = run_format(style.format, {s});
        EXPECT_LT(text.size(), 256u) << style.format << " " << s;
        bool starred = text == "*";
        if (style.fixed_decimals < 0) {
          EXPECT_FALSE(starred) << style.format << " " << s;
          continue;
        }
        // 'f' gives up only where its digits and the zero byte would not fit.
        int integer_digits = e < 0 ? 1 : e + 1;
        int length = (s < 0) + integer_digits + 1 + style.fixed_decimals;
        EXPECT_EQ(starred, length + 1 > 256) << style.format << " " << s;
      }
    }
  }
}

TEST(FormatEngine, NullFormatSendsNothing) { EXPECT_EQ(run_format(nullptr, {}), ""); }

TEST(FormatEngine, ReturnsTheCountOfCharactersSent) {
  g_sent.clear();
  std::vector<FormatArg> args = {5, ' '};
  EXPECT_EQ(format_with_callback(capture_sink, "ab%*r", args), 7);
}

TEST(FormatString, StoresTheTextAndAZeroByte) {
  char buffer[32];
  EXPECT_EQ(format_string(buffer, "%s%4s%02d%02d.OVR", "D/", "QVGL", 4, 2), 14);
  EXPECT_STREQ(buffer, "D/QVGL0402.OVR");
}

TEST(FormatString, TruncatesAtItsCapacity) {
  char buffer[9];
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(format_string(buffer, 6, "%s", "abcdefghij"), 5);
  EXPECT_STREQ(buffer, "abcde");
  EXPECT_EQ(buffer[6], 'x');  // nothing beyond the capacity
  EXPECT_EQ(format_string(buffer, "%300d", 1), 8);
  EXPECT_EQ(std::string(buffer), std::string(8, ' '));
  std::size_t none = 0;
  EXPECT_EQ(format_string(buffer, none, "%s", "a"), 0);
}

TEST(FormatLongDigits, SignedAndUnsignedWidths) {
  char buffer[16];
  char* end = buffer + sizeof buffer;
  auto text = [&](char* first) { return std::string(first, end); };
  int16_t minus_one = -1;
  EXPECT_EQ(text(format_long_digits(&minus_one, -10, end, 2)), "-1");
  EXPECT_EQ(text(format_long_digits(&minus_one, 10, end, 2)), "65535");
  EXPECT_EQ(text(format_long_digits(&minus_one, 16, end, 2)), "ffff");
  int32_t low = INT32_MIN;
  EXPECT_EQ(text(format_long_digits(&low, -10, end, 4)), "-2147483648");
  int32_t zero = 0;
  EXPECT_EQ(text(format_long_digits(&zero, 8, end, 4)), "0");
}

TEST(ConvertDoubleDigits, RefusesWhatDoesNotFitItsBuffer) {
  char buffer[8];
  EXPECT_EQ(convert_double_digits(3.5, buffer, sizeof buffer, 2, 1), 4);
  EXPECT_STREQ(buffer, "3.50");
  EXPECT_EQ(convert_double_digits(12345.5, buffer, sizeof buffer, 2, 1), -1);
  EXPECT_STREQ(buffer, "*");
  EXPECT_EQ(convert_double_digits(kNaN, buffer, sizeof buffer, 2, 0), -1);
  EXPECT_STREQ(buffer, "*");
}

TEST(IsDigit, OnlyTheTenDigits) {
  EXPECT_EQ(is_digit('0'), 1);
  EXPECT_EQ(is_digit('9'), 1);
  EXPECT_EQ(is_digit('/'), 0);
  EXPECT_EQ(is_digit(':'), 0);
  EXPECT_EQ(is_digit(0x130), 0);
}

}  // namespace

namespace {

TEST(PrintConsole, SendsALineFeedAsCarriageReturnAndLineFeed) {
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(print_console("a\nb%d", 7), 0);
  std::string shown = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(shown.find("a\r\nb7"), std::string::npos);
}

}  // namespace

namespace {

// The programs run with floating-point faults trapped: showing a value that
// cannot be shown must not raise one.
TEST(FormatEngine, ShowsAnyDoubleWithFloatFaultsTrapped) {
  platform::enable_float_traps();
  for (double v : {kInf, -kInf, kNaN, std::numeric_limits<double>::max(),
                   std::numeric_limits<double>::denorm_min(), -1e-310, 1e300}) {
    for (const char* f : {"%f", "%12.2f", "%e", "%g"}) run_format(f, {v});
  }
  fedisableexcept(FE_ALL_EXCEPT);
  EXPECT_EQ(run_format("%6.1f|%e", {kNaN, std::numeric_limits<double>::denorm_min()}),
            "******|4.940656e-324");
}

}  // namespace

/*
 * Checks rounding, field formatting, parsing and counting through tables of cases and exact texts,
 * with refusals and cut results beside the ordinary ones. The small helpers turn a formatted field
 * into a std::string so that blanks and the sign column can be compared literally. Tests that pass
 * NaN, infinity or huge values switch floating-point traps on first and off again afterwards,
 * because that setting outlives the test body.
 */
#include "lib/text/numbers.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/process.h"

namespace {

TEST(RoundDecimal, ByTheTextOfTheValue) {
  struct Case {
    double value;
    int16_t places;
    char mode;
    double expected;
  };
  // 'N' adds 5 to the first dropped digit and 'U' adds 9. So 1.2301 with 'U' stays 1.23 (0 + 9
  // does not carry), while 1.231 becomes 1.24 (1 + 9 does). In -9.995 the carry runs through every
  // 9 and reaches the '-', which moves one place left to make room for the 1 of -10.00.
  const Case cases[] = {
      {0.125, 2, 'N', 0.13},   {0.125, 2, 'U', 0.13},     {0.125, 2, 'T', 0.12},
      {9.995, 2, 'N', 10.00},  {2.345, 2, 'N', 2.35},     {-2.345, 2, 'N', -2.35},
      {1.2301, 2, 'U', 1.23},  {1.231, 2, 'U', 1.24},     {-1.231, 2, 'U', -1.24},
      {-0.005, 2, 'N', -0.01}, {-1.239, 2, 0, -1.23},     {1.5, 0, 'N', 2.0},
      {-1.5, 0, 'N', -2.0},    {0.4, 0, 'N', 0.0},        {99.99, 1, 'N', 100.0},
      {-9.995, 2, 'N', -10.0}, {12.3456789, 4, 'N', 12.3457},
      {123.4567891, 8, 'N', 123.456789},  // above 6 places: the six-decimal form
      {0.1234566, 6, 'N', 0.123457},
      {2.345, 0x82, 'N', 2.35},           // places & 15
      {1234567.891, 2, 'N', 1234567.89},
      {0.0, 2, 'N', 0.0},
  };
  for (const Case& c : cases) {
    double v = c.value;
    EXPECT_EQ(round_decimal(&v, c.places, c.mode), 0);
    // Exact equality holds because the rounded value is read back from its decimal text, which
    // gives the same double as the literal.
    EXPECT_EQ(v, c.expected) << c.value << " to " << c.places << " " << c.mode;
  }
}

TEST(RoundDecimal, LeavesWhatCannotBeShownAsItIs) {
  // With traps on, an invalid operation on the NaN or the infinity would stop the test instead of
  // passing unnoticed.
  platform::enable_float_traps();  // as in the programs
  double huge = 1e300;
  EXPECT_EQ(round_decimal(&huge, 2, 'N'), 0);
  EXPECT_EQ(huge, 1e300);
  double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(round_decimal(&nan, 2, 'N'), 0);
  double inf = -std::numeric_limits<double>::infinity();
  EXPECT_EQ(round_decimal(&inf, 2, 'U'), 0);
  fedisableexcept(FE_ALL_EXCEPT);
  EXPECT_TRUE(std::isnan(nan));
  EXPECT_TRUE(std::isinf(inf));
  double big = 1e22;  // fits the text, beyond 30 characters
  EXPECT_EQ(round_decimal(&big, 2, 'N'), 0);
  EXPECT_EQ(big, 1e22);
}

std::string int_field(int16_t value, int16_t width, int16_t flags) {
  char buffer[64];
  // The array overload takes the capacity, 64, from the buffer's type, so the argument after the
  // buffer is the field width.
  format_int_field(value, buffer, width, flags);
  return buffer;
}

std::string long_field(int32_t value, int16_t width, int16_t flags) {
  char buffer[64];
  format_long_field(value, buffer, width, flags);
  return buffer;
}

std::string double_field(double value, int16_t width, int16_t decimals, char mode) {
  char buffer[64];
  format_double_field(value, buffer, width, decimals, mode);
  return buffer;
}

TEST(FieldTexts, IntegersWithTheSignColumn) {
  EXPECT_EQ(int_field(-5, 4, 0), "  5-");
  EXPECT_EQ(int_field(5, 4, 0), "  5 ");
  EXPECT_EQ(int_field(123, 3, 0), "12 ");     // the digits are cut to two positions
  EXPECT_EQ(int_field(0, 3, 0), " 0 ");
  EXPECT_EQ(int_field(-32768, 6, 0), "32768-");
  // Width 4 leaves three digit positions, so 32768 is cut to "327" and the sign still gets its own
  // column. The negation is done in 32 bits, where 32768 fits.
  EXPECT_EQ(int_field(-32768, 4, 0), "327-");
  EXPECT_EQ(int_field(32767, 6, 0), "32767 ");
  EXPECT_EQ(int_field(5, 4, kNoSignColumn), "   5");
  EXPECT_EQ(int_field(-5, 4, kNoSignColumn), "  -5");
  // Without a sign column the '-' is part of the cut text and uses up one of the four positions.
  EXPECT_EQ(int_field(-1234, 4, kNoSignColumn), "-123");
  EXPECT_EQ(int_field(7, 0x84, 0), "   7");    // bit 7 in the width
  // Width 1 leaves no digit position, only the sign column.
  EXPECT_EQ(int_field(7, 1, 0), " ");
  // This value cannot be negated in 32 bits, so its digits come from a fixed text.
  EXPECT_EQ(long_field(INT32_MIN, 11, 0), "2147483648-");
  EXPECT_EQ(long_field(-2147483647, 12, 0), " 2147483647-");
  EXPECT_EQ(long_field(123456789, 5, 0), "1234 ");
  EXPECT_EQ(long_field(-70000, 8, kNoSignColumn), "  -70000");
}

TEST(FieldTexts, DoublesWithTheSignColumn) {
  EXPECT_EQ(double_field(1234.567, 10, 2, 'N'), "  1234.57 ");
  EXPECT_EQ(double_field(-1234.567, 10, 2, 'N'), "  1234.57-");
  EXPECT_EQ(double_field(-1234.567, 10, 2, 'T'), "  1234.56-");
  EXPECT_EQ(double_field(-1.5, 6, 2 | kNoSignColumn, 'N'), " -1.50");
  // Rounding leaves a negative zero, which is not below 0, so the sign column stays blank.
  EXPECT_EQ(double_field(-0.004, 6, 2, 'N'), " 0.00 ");  // rounds to 0: no sign
  EXPECT_EQ(double_field(9.995, 7, 2, 'N'), " 10.00 ");
  EXPECT_EQ(double_field(123456.789, 6, 2, 'N'), "123456.79 ");  // longer than the field
  EXPECT_EQ(double_field(5.0, 4, 0, 'N'), "  5 ");
  platform::enable_float_traps();
  // Rounding leaves such values alone, and the formatter fills the seven digit positions with
  // asterisks. The sign column stays blank for NaN because the sign is tested only on finite
  // values.
  EXPECT_EQ(double_field(1e300, 8, 2, 'N'), "******* ");
  EXPECT_EQ(double_field(std::numeric_limits<double>::quiet_NaN(), 8, 2, 'N'), "******* ");
  fedisableexcept(FE_ALL_EXCEPT);
  char small[6];
  // The explicit capacity of 6 leaves five characters and the zero byte; the result is the length
  // stored, not the length the full text would need.
  EXPECT_EQ(format_double_field(123456.789, small, 10, 2, 'N'), 5);  // never past the buffer
  EXPECT_STREQ(small, "12345");
}

TEST(ParseNumberText, TypesSignsAndRefusals) {
  struct Case {
    const char* text;
    char type;
    int16_t status;
    double value;
  };
  // The table keeps pointers into these two strings, so they must outlive it. The first has 401
  // integer digits, beyond the limit of 308; the second has only one that counts, because leading
  // zeros are skipped.
  const std::string many_digits = "1" + std::string(400, '0');
  const std::string leading_zeros = std::string(400, '0') + "1";
  // Only the first character after trimming can make a text unreadable: "A1" is refused, but
  // "12AB" reads as 12 and "1e5" as 1. In "- 5" the blank after the sign ends the number at once,
  // which gives 0.
  const Case cases[] = {
      {" 12.50- ", 'D', 0, -12.5},  {"A1", 'D', kBadNumber, 0},  {"12AB", 'D', 0, 12},
      {"", 'D', 0, 0},              {"   ", 'I', 0, 0},          {nullptr, 'L', 0, 0},
      {"-7", 'I', 0, -7},           {"+7", 'I', 0, 7},           {"12.9", 'I', 0, 12},
      {"-12.9", 'I', 0, -12},       {"12.9-", 'L', 0, -12},      {"32767", 'I', 0, 32767},
      {"-32768", 'I', 0, -32768},   {"32768", 'I', kBadNumber, 0},
      {"-32769", 'I', kBadNumber, 0}, {"2147483647", 'L', 0, 2147483647.0},
      {"-2147483648", 'L', 0, -2147483648.0}, {"2147483648", 'L', kBadNumber, 0},
      {"99999999999", 'I', kBadNumber, 0},
      {".5", 'F', 0, 0.5},          {"5.", 'D', 0, 5},           {".", 'D', 0, 0},
      {"1.2.3", 'D', 0, 1.2},       {"1e5", 'D', 0, 1},          {"-", 'D', 0, 0},
      {"- 5", 'D', 0, 0},           {"inf", 'D', kBadNumber, 0}, {"nan", 'D', kBadNumber, 0},
      {"12", 'X', kBadNumber, 0},   {many_digits.c_str(), 'D', kBadNumber, 0},
      {leading_zeros.c_str(), 'D', 0, 1},
  };
  for (const Case& c : cases) {
    unsigned char out[8];
    // The fill pattern shows whether a refused text left the output alone.
    std::memset(out, 0xee, sizeof out);
    ASSERT_EQ(parse_number_text(c.text, out, c.type), c.status) << (c.text ? c.text : "null");
    if (c.status != 0) {
      EXPECT_EQ(out[0], 0xee) << "written on a refusal: " << c.text;
      continue;
    }
    // The bytes are copied out by type, since 'I' writes two of them and 'L' four, and the rest
    // still hold the fill. A double represents each 32-bit integer exactly, so one comparison
    // serves all types.
    double got;
    if (c.type == 'I') {
      int16_t v;
      std::memcpy(&v, out, sizeof v);
      got = v;
    } else if (c.type == 'L') {
      int32_t v;
      std::memcpy(&v, out, sizeof v);
      got = v;
    } else {
      std::memcpy(&got, out, sizeof got);
    }
    EXPECT_EQ(got, c.value) << (c.text ? c.text : "null") << " as " << c.type;
  }
}

TEST(ParseNumberText, Wrappers) {
  int16_t i = 0;
  int32_t l = 0;
  double d = 0;
  EXPECT_EQ(parse_int_text(" 42", &i), 0);
  EXPECT_EQ(i, 42);
  EXPECT_EQ(parse_long_text("70000-", &l), 0);
  EXPECT_EQ(l, -70000);
  EXPECT_EQ(parse_double_text("3.25", &d), 0);
  EXPECT_EQ(d, 3.25);
}

TEST(IncrementNumberText, CarriesAndReportsAFullCounter) {
  struct Case {
    const char* text;
    int16_t width;
    const char* expected;
    int16_t status;
  };
  // In " INV99" both nines turn to 0 and the carry meets 'V'; "INV" moves left over the blank and
  // the 1 takes the freed place. A negative width shifts the number right, adds, and shifts it
  // back, so "9   " becomes "10  ".
  const Case cases[] = {
      {"0099", 4, "0100", 0},
      {" 999", 4, "1000", 0},
      {"12.9", 4, "13.0", 0},
      {" 9.9", 4, "10.0", 0},
      {"7   ", -4, "8   ", 0},
      {"9   ", -4, "10  ", 0},
      {"       1", 8, "       2", 0},
      {"    0001", 8, "    0002", 0},
      {"      ", 6, "     1", 0},
      {" INV99", 6, "INV100", 0},           // the letters move left into the blank
      {"AB-0009", 7, "AB-0010", 0},
      // A counter never restarts: the text stays and the caller is told.
      {"999", 3, "999", kCounterFull},
      {"99999999", 8, "99999999", kCounterFull},
      {"999   ", -6, "1000  ", 0},
      {"999999", -6, "999999", kCounterFull},
      {"INV999", 6, "INV999", kCounterFull},  // 'I' would be lost
      {"A99", 3, "A99", kCounterFull},
      {"12", 0, "12", kBadNumber},
      {"12", 26, "12", kBadNumber},
  };
  for (const Case& c : cases) {
    // The counter is changed in place, so each case works on its own writable copy, with room for
    // the zero byte written after a short text.
    char text[32] = {};
    std::strcpy(text, c.text);
    EXPECT_EQ(increment_number_text(text, c.width), c.status) << "\"" << c.text << "\"";
    EXPECT_STREQ(text, c.expected) << "\"" << c.text << "\" width " << c.width;
  }
}

TEST(IncrementNumberText, WritesExactlyItsField) {
  char packed[] = "0099XY";  // a field of 4 and the next field's bytes
  EXPECT_EQ(increment_number_text(packed, 4), 0);
  EXPECT_STREQ(packed, "0100XY");
  // The text is two characters in a field of six, so the blanks are filled in and a zero byte goes
  // to index 6, replacing the 'z' there.
  char shorter[8] = {'4', '2', 0, 'z', 'z', 'z', 'z', 'z'};  // shorter than its field
  EXPECT_EQ(increment_number_text(shorter, -6), 0);
  EXPECT_STREQ(shorter, "43    ");
  // A blank and 24 nines fill the greatest width allowed, and the carry crosses them all to end in
  // the blank.
  char widest[27];
  std::memset(widest, '9', 25);
  widest[0] = ' ';
  widest[25] = 0;
  EXPECT_EQ(increment_number_text(widest, 25), 0);
  EXPECT_EQ(std::string(widest), "1" + std::string(24, '0'));
}

TEST(StoreStaticDouble, ResultsOfOneStatementDoNotShareASlot) {
  // Both results are stored before either is read; with a shared slot *a would read 2.5.
  double* a = store_static_double(1.5);
  double* b = store_static_double(2.5);
  EXPECT_NE(a, b);
  EXPECT_EQ(*a, 1.5);
  EXPECT_EQ(*b, 2.5);
}

}  // namespace

/*
 * Checks field access on a hand-built slot: a value is put, the raw record bytes are compared, and
 * the value is read back. Looking at the bytes as well as the round trip matters, because matching
 * mistakes in put and get would cancel each other out. Tests of the key marks and of clearing work
 * on the slot's descriptors and buffer directly. The byte-swap test at the end needs no slot.
 */
#include "lib/data/field_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <limits>
#include <string>

#include "tests/support/hand_slot.h"
#include "tests/support/library_state.h"
#include "tests/support/test_env.h"

namespace {

using qvtest::HandSlot;

// Layout 2: D 1, F 2, I 3, J 4, L 5, T 6 (8 wide), Y 7, secondary key T 8
// (4 wide); layout 1: the header words 1-4.
std::vector<qvtest::HandField> fields() {
  // Each entry gives record type, field number, type and width; the fifth value 'N' on field 8
  // makes it a key. The widths of layout 2 add up to 35 of the record's 64 bytes.
  return {{1, 1, 'L', 4}, {1, 2, 'L', 4}, {1, 3, 'L', 4}, {1, 4, 'L', 4},
          {2, 1, 'D', 8}, {2, 2, 'F', 4}, {2, 3, 'I', 2}, {2, 4, 'J', 4},
          {2, 5, 'L', 4}, {2, 6, 'T', 8}, {2, 7, 'Y', 1}, {2, 8, 'T', 4, 'N'}};
}

class FieldValueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::reset_library_state();
    slot_ = std::make_unique<HandSlot>(dir_.file("QVTS0101.DAT"), 64, fields());
  }
  void TearDown() override { qvtest::reset_library_state(); }

  std::string stored(int16_t field) { return slot_->bytes(2, field); }
  int16_t s() { return slot_->slot(); }

  // Members are destroyed in reverse order, so the slot goes before the directory that holds its
  // file.
  qvtest::TempDir dir_;
  std::unique_ptr<HandSlot> slot_;
};

std::string hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  // The unsigned type matters: with a signed char, a byte such as 0xFF would shift to a negative
  // index.
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

TEST_F(FieldValueTest, DoublesAreRoundedToFourPlacesAndStoredLittleEndian) {
  struct Case {
    // Halves round away from zero on both sides, as 1.23455 and -2.00005 show. The last case
    // checks that a large amount keeps its fraction.
    double in;
    double out;
  } cases[] = {{1.23455, 1.2346}, {-2.00005, -2.0001}, {1.23454, 1.2345}, {0.0, 0.0}, {1e12 + 0.5, 1e12 + 0.5}};
  for (const Case& c : cases) {
    ASSERT_EQ(put_field_value(2, 1, &c.in, s()), kOk);
    double back = 0;
    ASSERT_EQ(get_field_value(2, 1, &back, s()), kOk);
    EXPECT_DOUBLE_EQ(back, c.out) << c.in;
  }
  double one = 1.0;
  (void)put_field_value(2, 1, &one, s());
  EXPECT_EQ(hex(stored(1)), "00 00 00 00 00 00 F0 3F");
}

TEST_F(FieldValueTest, FixedPointIsTenThousandthsInThirtyTwoBits) {
  // The bytes are the unit count in two's complement: 0.0125 is 125 units, or 7D, and 1.5 is
  // 15000, or 3A98. Half a unit, 0.00005, rounds up to one. The two long values are the ends of
  // the int32 range.
  struct Case {
    double in;
    const char* bytes;
    double back;
  } cases[] = {{0.0125, "00 00 00 7D", 0.0125},       {0.00005, "00 00 00 01", 0.0001},
               {-0.0125, "FF FF FF 83", -0.0125},     {214748.3647, "7F FF FF FF", 214748.3647},
               {-214748.3648, "80 00 00 00", -214748.3648}, {1.5, "00 00 3A 98", 1.5}};
  for (const Case& c : cases) {
    ASSERT_EQ(put_field_value(2, 2, &c.in, s()), kOk) << c.in;
    EXPECT_EQ(hex(stored(2)), c.bytes) << c.in;
    double back = 0;
    ASSERT_EQ(get_field_value(2, 2, &back, s()), kOk);
    EXPECT_DOUBLE_EQ(back, c.back) << c.in;
  }
}

TEST_F(FieldValueTest, FixedPointBeyondThirtyTwoBitsIsRefused) {
  double first = 7.0;
  ASSERT_EQ(put_field_value(2, 2, &first, s()), kOk);
  // The first two values miss the range by one unit and reach the exact test in fixed_units; the
  // huge, infinite and NaN values are stopped by its rough test.
  for (double v : {214748.3648, -214748.3649, 1e300, -1e300, std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_EQ(put_field_value(2, 2, &v, s()), kBadNumber) << v;
    // 7.0 is 70000 units, which is 00011170 in hexadecimal.
    EXPECT_EQ(hex(stored(2)), "00 01 11 70") << v;  // 7.0000 left as it was
  }
}

TEST_F(FieldValueTest, IntegersAreStoredHighByteFirst) {
  struct Case {
    int16_t field;
    int32_t value;
    const char* bytes;
  } cases[] = {{3, -1, "FF FF"},       {3, 0x1234, "12 34"},          {3, -32768, "80 00"},
               {4, 0x01020304, "01 02 03 04"}, {4, 730000, "00 0B 23 90"}, {5, -2, "FF FF FF FE"},
               {5, INT32_MIN, "80 00 00 00"}};
  for (const Case& c : cases) {
    if (c.field == 3) {
      // put_field_value copies as many bytes as the field's type has, so the source must be a
      // variable of that width, not the int32_t of the table.
      auto v = static_cast<int16_t>(c.value);
      ASSERT_EQ(put_field_value(2, c.field, &v, s()), kOk);
      int16_t back = 0;
      (void)get_field_value(2, c.field, &back, s());
      EXPECT_EQ(back, v);
    } else {
      int32_t v = c.value;
      ASSERT_EQ(put_field_value(2, c.field, &v, s()), kOk);
      int32_t back = 0;
      (void)get_field_value(2, c.field, &back, s());
      EXPECT_EQ(back, v);
    }
    EXPECT_EQ(hex(stored(c.field)), c.bytes) << c.value;
  }
}

TEST_F(FieldValueTest, TextIsPaddedWithBlanksAndReadBackWithAZeroByte) {
  struct Case {
    const char* in;
    const char* stored;
  } cases[] = {{"abc", "abc     "}, {"", "        "}, {"abcdefghij", "abcdefgh"}, {"12345678", "12345678"}};
  for (const Case& c : cases) {
    ASSERT_EQ(put_field_value(2, 6, c.in, s()), kOk);
    EXPECT_EQ(stored(6), c.stored);
    char back[16];
    // The filler shows that the ninth byte was written by the read and was not zero by chance.
    std::memset(back, 'x', sizeof back);
    ASSERT_EQ(get_field_value(2, 6, back, s()), kOk);
    EXPECT_EQ(std::string(back, 9), std::string(c.stored) + '\0');
  }
}

TEST_F(FieldValueTest, AByteIsCopiedAsItIs) {
  uint8_t v = 255;
  ASSERT_EQ(put_field_value(2, 7, &v, s()), kOk);
  EXPECT_EQ(hex(stored(7)), "FF");
  uint8_t back = 0;
  (void)get_field_value(2, 7, &back, s());
  EXPECT_EQ(back, 255);
}

TEST_F(FieldValueTest, AFieldTheLayoutLacksIsThirtyFive) {
  int32_t v = 0;
  EXPECT_EQ(get_field_value(2, 99, &v, s()), kNoLayout);
  EXPECT_EQ(put_field_value(2, 99, &v, s()), kNoLayout);
  // A record type with no layout at all gives the same status as a missing field, while
  // clear_record_fields reports a status of its own.
  EXPECT_EQ(get_field_value(3, 1, &v, s()), kNoLayout);
  EXPECT_EQ(clear_record_fields(3, s()), kNoField);
}

TEST_F(FieldValueTest, AKeyMarkFollowsTheStoredBytesAgainstTheKeyCopy) {
  // This points at the slot's own descriptor, so its mark can be read again after each put.
  FieldDescriptor* key = slot_->field(2, 8);
  ASSERT_EQ(put_field_value(2, 8, "AB", s()), kOk);
  refresh_key_copies(2, s());  // the record as read: "AB  "
  EXPECT_EQ(key->mark, 'N');
  (void)put_field_value(2, 8, "AB", s());
  EXPECT_EQ(key->mark, 'N');
  (void)put_field_value(2, 8, "AC", s());
  EXPECT_EQ(key->mark, 'Y');
  (void)put_field_value(2, 8, "AD", s());
  // Still 'Y', because "AD" is compared with the copy "AB" and not with the "AC" before it.
  EXPECT_EQ(key->mark, 'Y');
  (void)put_field_value(2, 8, "AB", s());
  EXPECT_EQ(key->mark, 'N');
  // A field that is no key keeps its mark.
  (void)put_field_value(2, 6, "zz", s());
  EXPECT_EQ(slot_->field(2, 6)->mark, 'X');
}

TEST_F(FieldValueTest, ClearingALayoutBlanksTextZerosTheRestAndResetsMarks) {
  // 0x55 is neither a blank nor a zero, so each cleared byte checked below must really have been
  // written.
  std::memset(slot_->buffer(), 0x55, 64);
  FieldDescriptor* key = slot_->field(2, 8);
  key->mark = 'Y';
  ASSERT_EQ(clear_record_fields(2, s()), kOk);
  EXPECT_EQ(stored(6), "        ");
  EXPECT_EQ(stored(8), "    ");
  EXPECT_EQ(hex(stored(1)), "00 00 00 00 00 00 00 00");
  EXPECT_EQ(hex(stored(7)), "00");
  EXPECT_EQ(key->mark, 'N');
  // Bytes beyond the layout's fields are left alone.
  EXPECT_EQ(slot_->buffer()[40], 0x55);
}

TEST_F(FieldValueTest, AHighBufferIsAllOnes) {
  fill_record_buffer_high(s());
  // The loop covers the 64 bytes given to the slot as its record length.
  for (int i = 0; i < 64; ++i) ASSERT_EQ(slot_->buffer()[i], 0xFF);
}

TEST(ByteSwap, ReversesTheBytes) {
  EXPECT_EQ(byte_swap16(0x1234), 0x3412);
  EXPECT_EQ(byte_swap16(static_cast<int16_t>(0xFF00)), 0x00FF);
  EXPECT_EQ(byte_swap32(0x12345678), 0x78563412);
  // -2 is FFFFFFFE, so its low byte FE moves to the top; the negative input also checks that no
  // sign bits leak into the shifts.
  EXPECT_EQ(byte_swap32(-2), static_cast<int32_t>(0xFEFFFFFF));
}

}  // namespace

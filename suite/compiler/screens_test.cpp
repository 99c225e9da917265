// Screen formats: the bytes of small programs' forms.
#include "suite/compiler/screens.h"

#include <gtest/gtest.h>

#include "suite/compiler/test_support.h"

namespace {

using namespace qvdef_test;
using qvdef::Diagnostics;
using qvdef::ScreenProgram;

// Parses and checks one program's source as the compiler does, without the
// dictionaries (the fields and checks here name none that exist).
ScreenProgram screens_of(const std::string& source, Diagnostics& d) {
  std::vector<qvdef::SourceLine> lines = qvdef::split_lines("s.def", source);
  qvdef::Statement head;
  qvdef::parse_statement(lines[0], &head, d);
  ScreenProgram p;
  p.module = head.words[1];
  p.number = std::stoi(head.words[2]);
  qvdef::parse_screens(lines, 1, &p, d);
  qvdef::check_screen_program(&p, d);
  return p;
}

const char kProgram1[] =
    "screens QVGL 1\n"
    "form 1 area 2,0 20,79\n"
    "draw\n"
    " 3|  Account  _______  |\n"
    " 4|~~~~~~~~~~~~~~~~~~~~|         __________\n"
    " 5|           _______\n"
    " 6|                              __________\n"
    "end\n"
    "highlight 3,2\n"
    "field 3,11 data 1:2:5 T7 entry=M show=D display=H pad=L\n"
    "  check key 2\n"
    "  lookup 1 index=2 key=5 desc=6 right\n"
    "field 4,30 var 1 D10.2 nosign entry=I show=Z round=N option=3\n"
    "  check range \"0\" \"9999.99\"\n"
    "repeat 2 by 2,0\n"
    "form 2 area 0,0 23,79\n"
    "text 5,0 \"~|\" highlight\n"
    "line 10,5 15,5 \"1\" every=2 width=2\n";

const char kProgram9[] =
    "screens QVGL 9\n"
    "form 1 area 0,0 23,79\n"
    "draw\n"
    " 0|Hello\n"
    "end\n";

std::string record(const std::string& bytes) {
  EXPECT_EQ(bytes.size(), 36u) << "a record of the expectation is not 36 bytes";
  return bytes;
}

TEST(ScreenFormats, GiveTheBytesOfTheirRecordsAndDirectory) {
  Diagnostics d;
  qvdef::ScreenFile file;
  file.module = "QVGL";
  file.programs.push_back(screens_of(kProgram9, d));
  file.programs.push_back(screens_of(kProgram1, d));
  ASSERT_FALSE(d.failed()) << d.first_error();
  std::string expected =
      // Header: hint 18, 17 records in use, capacity 19 (with the directory), highest 17.
      record(hex("00000012 00000011 00000013 00000011") + zeros(20)) +
      // Program 1: its header; 14 records in the block, 1 variable field.
      record(hex("01 00 00 00 00 00 0000 000E 0001") + zeros(24)) +
      // Form 1's header at its top row and left column; bottom row 20, right column 79.
      record(hex("01 00 01 00 02 00 0000 00000000 00 14 4F") + zeros(21)) +
      // The text "Account", highlighted.
      record(hex("01 00 01 01 03 02 0000 48 00") + slot("Account", 25) + zeros(1)) +
      // The vertical line at column 20, rows 3 to 4 (step 1: the text on every row).
      record(hex("01 00 01 02 03 14 0000 00 01 04 14") + slot("|", 22) + hex("00 00")) +
      // The horizontal line of row 4, columns 0 to 19.
      record(hex("01 00 01 02 04 00 0000 00 01 04 13") + slot("~", 22) + hex("00 00")) +
      // The data field at 3,11: QVGL file 1, layout 2, field 5; width 7, 'T',
      // display H, entry M, shown D, padded L, checked, repeated, no option.
      record(hex("01 00 01 03 03 0B 0000 0005") + slot("QVGL", 5) +
             hex("01 02 44 07 54 00 00 48 4D 44 4C 59 00 00000001 00 000000")) +
      // The variable field at 4,30: variable 1, width 10, 'D', 2 decimals with
      // no sign column, rounded N, entry I, shown Z, checked, repeated, option 3.
      record(hex("01 00 01 03 04 1E 0000 0001") + zeros(7) +
             hex("56 0A 44 82 4E 00 49 5A 00 59 00 00000001 03 000000")) +
      // The key check of field 5: index part 2 of QVGL.
      record(hex("01 00 01 04 03 0B 0000") + slot("QVGL", 5) + hex("02") + zeros(18) + hex("0005 31 00")) +
      // The range check of variable 1.
      record(hex("01 00 01 04 04 1E 0000") + slot("0", 12) + slot("9999.99", 12) + hex("0001 34 00")) +
      // The repeat record at the first field: 2 repetitions, the second at 5,11.
      record(hex("01 00 01 05 03 0B 0000 01 05 0B") + zeros(25)) +
      // The look-up of field 5: key field 5, description 6, QVGL file 1 by index 2, right-aligned.
      record(hex("01 00 01 06 03 0B 0000 0005 0006") + slot("QVGL", 5) + hex("01 02 52") + zeros(16)) +
      // Form 2: its header, the stated text, the numbered rows (step 254 = every 2nd row, width 2).
      record(hex("01 00 02 00 00 00 0000 00000000 00 17 4F") + zeros(21)) +
      record(hex("01 00 02 01 05 00 0000 48 00") + slot("~|", 25) + zeros(1)) +
      record(hex("01 00 02 02 0A 05 0000 00 FE 0F 05") + slot("1", 22) + hex("02 00")) +
      // Program 9: header (3 records), form 1, the text "Hello".
      record(hex("09 00 00 00 00 00 0000 0003 0000") + zeros(24)) +
      record(hex("09 00 01 00 00 00 0000 00000000 00 17 4F") + zeros(21)) +
      record(hex("09 00 01 01 00 00 0000 00 00") + slot("Hello", 25) + zeros(1)) +
      // The directory: programs 0-7 (only 1, at record 1), programs 8-15 (only 9, at record 15).
      record(hex("FFFFFFFF 00000001 FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF 00000000")) +
      record(hex("FFFFFFFF 0000000F FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF 00000000"));
  std::string got = qvdef::encode_screens(file);
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t r = 0; r < got.size() / 36; ++r)
    EXPECT_EQ(got.substr(r * 36, 36), expected.substr(r * 36, 36)) << "record " << r;
}

TEST(ScreenFormats, DecompileToASourceThatGivesTheSameBytes) {
  Diagnostics d;
  qvdef::ScreenFile file;
  file.module = "QVGL";
  file.programs.push_back(screens_of(kProgram1, d));
  ASSERT_FALSE(d.failed()) << d.first_error();
  std::string bytes = qvdef::encode_screens(file);
  qvdef::ScreenFile back;
  back.module = "QVGL";
  std::string error;
  ASSERT_TRUE(qvdef::decode_screens(bytes, &back, &error)) << error;
  ASSERT_EQ(back.programs.size(), 1u);
  std::string source = qvdef::print_screen_program(back.programs[0]);
  qvdef::ScreenFile again;
  again.module = "QVGL";
  again.programs.push_back(screens_of(source, d));
  ASSERT_FALSE(d.failed()) << d.first_error() << "\n" << source;
  EXPECT_EQ(qvdef::encode_screens(again), bytes) << source;
  // The drawing shows the drawn items again, and what it cannot show is stated.
  EXPECT_NE(source.find(" 3|  Account  _______  |\n"), std::string::npos) << source;
  EXPECT_NE(source.find("highlight 3,2\n"), std::string::npos) << source;
  EXPECT_NE(source.find("line 10,5 15,5 \"1\" every=2 width=2\n"), std::string::npos) << source;
  EXPECT_NE(source.find("repeat 2 by 2,0\n"), std::string::npos) << source;
}

}  // namespace

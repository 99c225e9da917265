// Print layouts: the bytes of a small program's layout.
#include "suite/compiler/layouts.h"

#include <gtest/gtest.h>

#include "suite/compiler/test_support.h"

namespace {

using namespace qvdef_test;
using qvdef::Diagnostics;
using qvdef::LayoutProgram;

// Parses and checks one program's layouts as the compiler does, without the
// dictionaries.
LayoutProgram layouts_of(const std::string& source, Diagnostics& d) {
  std::vector<qvdef::SourceLine> lines = qvdef::split_lines("l.def", source);
  qvdef::Statement head;
  qvdef::parse_statement(lines[0], &head, d);
  LayoutProgram p;
  p.module = head.words[1];
  p.company = head.words[2];
  p.number = std::stoi(head.words[3]);
  qvdef::parse_layouts(lines, 1, &p, d);
  qvdef::check_layout_program(&p, d);
  return p;
}

const char kSource[] =
    "layouts QVGL 00 9\n"
    "layout 1 \"Trial Balance\" page=66 width=40 foot=6\n"
    "section 1 lines=2\n"
    "draw\n"
    " 1|Page ____       TRIAL BALANCE\n"
    " 2|----------------------------------------\n"
    "end\n"
    "field 1,6 var 1 D4 style=Z\n"
    "section 2 repeated lines=1 across=0,20\n"
    "draw\n"
    " 1|_______ __________\n"
    "end\n"
    "field 1,1 data 1:2:5 T7\n"
    "field 1,9 var 7 D10.2 style=D round=N option=2\n";

std::string record(const std::string& bytes) {
  EXPECT_EQ(bytes.size(), 36u) << "a record of the expectation is not 36 bytes";
  return bytes;
}

qvdef::LayoutFile file_of(const LayoutProgram& p) {
  qvdef::LayoutFile f;
  f.module = p.module;
  f.company = p.company;
  f.programs.push_back(p);
  return f;
}

TEST(PrintLayouts, GiveTheBytesOfTheirRecords) {
  Diagnostics d;
  LayoutProgram p = layouts_of(kSource, d);
  ASSERT_FALSE(d.failed()) << d.first_error();
  std::string expected =
      record(hex("0000000B 0000000A 0000000A 0000000A") + zeros(20)) +
      // The layout header: 10 records, 2 variable fields, page 66, width 40,
      // the title, 6 foot lines.
      record(hex("09 01 00 00 00 00 0000 000A 0002 00 42 28") + slot("Trial Balance", 16) + hex("06") + zeros(4)) +
      // Section 1: normal, 2 lines.
      record(hex("09 01 01 00 00 00 0000 00000000 4E 02") + zeros(22)) +
      // Line 1: the texts, then the page number field (items of a line are
      // sorted texts, runs, fields).
      record(hex("09 01 01 01 01 01 0000 0000") + slot("Page", 26)) +
      record(hex("09 01 01 01 01 11 0000 0000") + slot("TRIAL BALANCE", 26)) +
      record(hex("09 01 01 01 03 06 0000 0001") + zeros(7) + hex("56 04 44 00 00 5A 000000 00") + zeros(9)) +
      // Line 2: a run of '-' from column 1 to 40.
      record(hex("09 01 01 02 02 01 0000 000000 28 2D") + zeros(23)) +
      // Section 2: repeated, 1 line; its repeat record: 2 repetitions at offsets 0 and 20.
      record(hex("09 01 02 00 00 00 0000 00000000 52 01") + zeros(22)) +
      record(hex("09 01 02 00 05 00 0000 02 00 14") + zeros(25)) +
      // Its fields: QVGL file 1 layout 2 field 5, width 7, 'T'; variable 7,
      // width 10, 'D' 2 decimals, rounded N, styled D, option 2 (byte 26).
      record(hex("09 01 02 01 03 01 0000 0005") + slot("QVGL", 5) + hex("01 02 44 07 54 00 00 00 000000 00") + zeros(9)) +
      record(hex("09 01 02 01 03 09 0000 0007") + zeros(7) + hex("56 0A 44 02 4E 44 000000 02") + zeros(9));
  std::string got = qvdef::encode_layouts(file_of(p));
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t r = 0; r < got.size() / 36; ++r)
    EXPECT_EQ(got.substr(r * 36, 36), expected.substr(r * 36, 36)) << "record " << r;
}

TEST(PrintLayouts, DecompileToASourceThatGivesTheSameBytes) {
  Diagnostics d;
  std::string bytes = qvdef::encode_layouts(file_of(layouts_of(kSource, d)));
  qvdef::LayoutFile back;
  back.module = "QVGL";
  back.company = "00";
  std::string error;
  ASSERT_TRUE(qvdef::decode_layouts(bytes, &back, &error)) << error;
  ASSERT_EQ(back.programs.size(), 1u);
  std::string source = qvdef::print_layout_program(back.programs[0]);
  LayoutProgram again = layouts_of(source, d);
  ASSERT_FALSE(d.failed()) << d.first_error() << "\n" << source;
  EXPECT_EQ(qvdef::encode_layouts(file_of(again)), bytes) << source;
  EXPECT_NE(source.find(" 1|Page ____       TRIAL BALANCE\n"), std::string::npos) << source;
}

}  // namespace

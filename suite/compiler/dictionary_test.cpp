// Dictionary sources: the dictionary's bytes, the data files beside it, the
// library opening them, and the forms checked against them.
#include "suite/compiler/dictionary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>

#include "lib/data/dictionary.h"
#include "suite/compiler/decompile.h"
#include "suite/compiler/test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/test_env.h"

namespace {

using namespace qvdef_test;
using qvtest::TempDir;

// The path table that gives path 1 its directory. kDictionary uses path=1 for its files and work
// files, so the tests compile the two sources together.
const char kPaths[] = "tables\npath 1 \"data/\"\n";

// File 1's record is 25 bytes long: T7 takes 7, T10 takes 10 and D takes 8. The marks P and S give
// 7 + 10 = 17 bytes of key copies. The byte, size and offset checks below depend on these numbers,
// so changing a width or a capacity here means working them out again.
const char kDictionary[] =
    "dictionary QVGL 01\n"
    "work-files path=1\n"
    "file 1 capacity=10 path=1\n"
    "control\n"
    "  5 I last-month\n"
    "data\n"
    "  10 T7 P account\n"
    "  11 T10 S name\n"
    "  12 D balance\n"
    "index 2 primary keys=10 fanout=4 node=66 capacity=15\n"
    "index 3 secondary keys=11,10 fanout=4 node=106 capacity=15\n";

// Passes one record through unchanged after checking its length, so a miscounted zeros() in an
// expected value is reported for that record and not just as a mismatch of the whole file. A
// helper that returns a value can use EXPECT but not ASSERT.
std::string record148(const std::string& bytes) {
  EXPECT_EQ(bytes.size(), 148u);
  return bytes;
}

// Compares the whole dictionary with nine hand-built records, so order, padding and counts are all
// pinned, not just the fields.
TEST(Dictionary, GivesTheBytesOfItsFileAndFieldRecords) {
  Compiled c = compile({{"d.def", kDictionary}, {"t.def", kPaths}});
  ASSERT_TRUE(c.ok) << c.diagnostics.first_error();
  // In a layout or key record four bytes come first, then six bytes per field, then zeros, and the
  // last two bytes hold the number of fields. For layout 2 that is 4 + 3 x 6 + 124 + 2 = 148.
  std::string expected =
      record148(hex("00000009 00000008 00000008 00000008") + zeros(132)) +
      // File 1: record length 25 (the data layout: 7 + 10 + 8), 8 fields (4 + 1
      // control, 3 data), key copies 17 bytes, path 1, a master with parts 2
      // (primary) and 3 (secondary).
      record148(hex("01 00 0019") + zeros(16) + hex("0008 0000 0011 0000 01 0000 4D 00 00 02 50 03 53") + zeros(110)) +
      // Layout 1: the header fields 1-4 (L4), then field 5 (I2).
      record148(hex("01 01 00 00 0001 00 4C 04 00 0002 00 4C 04 00 0003 00 4C 04 00 0004 00 4C 04 00 0005 00 49 02 00") +
                zeros(112) + hex("0005")) +
      // Layout 2: 10 T7 'P', 11 T10 'S', 12 D8.
      record148(hex("01 02 00 00 000A 50 54 07 00 000B 53 54 0A 00 000C 00 44 08 00") + zeros(124) + hex("0003")) +
      // Index part 2: node size 66, 1 key field, path 1, 'K' of master 1; its key.
      record148(hex("02 00 0042") + zeros(16) + hex("0001 0000 0000 0000 01 0000 4B 01") + zeros(115)) +
      record148(hex("02 01 00 00 000A 00 54 07 00") + zeros(136) + hex("0001")) +
      // Index part 3: node size 106, keys 11 then 10.
      record148(hex("03 00 006A") + zeros(16) + hex("0002 0000 0000 0000 01 0000 4B 01") + zeros(115)) +
      record148(hex("03 01 00 00 000B 00 54 0A 00 000A 00 54 07 00") + zeros(130) + hex("0002")) +
      // The trailer: after every file, the work files' path 1.
      record148(hex("FF") + zeros(27) + hex("01") + zeros(119));
  EXPECT_EQ(c.file("user/QVGL01FR.DAT"), expected);
  // The data file is written beside it, at its full size, in path 1's directory.
  ASSERT_EQ(c.installation.data_files.size(), 1u);
  EXPECT_EQ(c.installation.data_files[0].directory, "data/");
}

// Reuses kDictionary with only the company changed, so any difference in the result comes from the
// company number.
TEST(Dictionary, CompanyZeroHasItsDictionaryInTheSharedFilesAndNoDataFiles) {
  std::string source = kDictionary;
  source.replace(source.find("QVGL 01"), 7, "QVGL 00");
  Compiled c = compile({{"d.def", source}, {"t.def", kPaths}});
  ASSERT_TRUE(c.ok) << c.diagnostics.first_error();
  // The directory is files/ here, where company 01 has its dictionary in user/.
  EXPECT_FALSE(c.file("files/QVGL00FR.DAT").empty());
  EXPECT_TRUE(c.installation.data_files.empty());
}

// The library runs in a child process with its own environment and working directory. What it
// finds comes back as one line of text in a file, which the parent compares.
TEST(Dictionary, TheLibraryOpensTheCompiledFiles) {
  Compiled c = compile({{"d.def", kDictionary}, {"t.def", kPaths}});
  ASSERT_TRUE(c.ok) << c.diagnostics.first_error();
  TempDir dir;
  std::string error;
  ASSERT_TRUE(qvdef::write_installation(c.installation, dir.path(), &error)) << error;
  // Each of the three parts takes three records more than its capacity: 13 x 25 + 18 x 66 + 18 x
  // 106 = 325 + 1188 + 1908 = 3421 bytes.
  EXPECT_EQ(std::filesystem::file_size(dir.path() + "data/QVGL0101.DAT"), (10u + 3) * 25 + (15u + 3) * 66 + (15u + 3) * 106);
  qvtest::ChildOptions o;
  o.environment = {{"TUSER", dir.path() + "user/"}, {"TFILES", dir.path() + "files/"}, {"TERMNO", "0"}};
  o.working_directory = dir.path();
  std::string result = dir.file("result");
  qvtest::run_in_child(
      [&] {
        int16_t slot = -1;
        // Asks for index part 3 alone; the empty entry ends the list. The slot number comes back
        // through the pointer.
        OpenFileRequest list[] = {{3, 0, 0, &slot}, {}};
        int16_t status = open_data_files("QVGL", "01", list);
        std::string r = "open " + std::to_string(status);
        // After a failed open the text stops at the status, so the comparison below shows the code
        // and no slot is read.
        if (status == 0) {
          const FileSlot& part = g_file_table[slot];
          // In an index part's slot, use_count serves as the table index of its master's slot,
          // whatever its name suggests.
          const FileSlot& master = g_file_table[part.use_count];
          FieldDescriptor* name = find_file_field(2, 11, part.use_count);
          r += " part " + std::to_string(part.file_number) + " at " + std::to_string(part.base_offset) + " master " +
               std::to_string(master.record_length) + " name " + std::to_string(name ? name->length : 0) + name->mark;
        }
        qvtest::write_file(result, r);
      },
      o);
  // Part 3 follows the master ((10 + 3) x 25) and part 2 ((15 + 3) x 66).
  EXPECT_EQ(qvtest::read_file(result), "open 0 part 3 at 1513 master 25 name 10N");
}

TEST(Dictionary, DecompilesWithItsDataFilesToTheSameBytes) {
  // The drawing has to agree with the field statement: "Account " fills columns 0 to 7, so the
  // seven '_' start at column 8, the place and width of the T7 field at 2,8.
  const char screens[] =
      "screens QVGL 4\n"
      "form 1 area 0,0 23,79\n"
      "draw\n"
      " 2|Account _______\n"
      "end\n"
      "field 2,8 data 1:2:10 T7 entry=M show=D\n"
      "  check key 2\n"
      "  lookup 1 index=2 key=10 desc=11\n";
  Compiled c = compile({{"d.def", kDictionary}, {"t.def", kPaths}, {"s.def", screens}});
  ASSERT_TRUE(c.ok) << c.diagnostics.first_error();
  TempDir dir;
  std::string error;
  ASSERT_TRUE(qvdef::write_installation(c.installation, dir.path() + "a/", &error)) << error;
  std::vector<std::string> skipped;
  ASSERT_TRUE(qvdef::decompile_installation(dir.path() + "a/", dir.path() + "src/", &skipped, &error)) << error;
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(skipped.empty()) << skipped.front();
  std::vector<qvdef::SourceFile> sources;
  ASSERT_TRUE(qvdef::read_source_tree(dir.path() + "src", &sources, &error)) << error;
  qvdef::Diagnostics d;
  qvdef::Installation again;
  ASSERT_TRUE(qvdef::compile_sources(sources, {"03/15/26"}, &again, d)) << d.first_error();
  ASSERT_TRUE(qvdef::write_installation(again, dir.path() + "b/", &error)) << error;
  // Covers the dictionary, the data file, the screens and the path table. Comparing inside
  // EXPECT_TRUE keeps a failure message to the file's name instead of two binary dumps.
  for (const char* file : {"user/QVGL01FR.DAT", "data/QVGL0101.DAT", "files/QVGLSCFM.DAT", "user/UTPATHTB.DAT"})
    EXPECT_TRUE(qvtest::read_file(dir.path() + "a/" + file) == qvtest::read_file(dir.path() + "b/" + file)) << file;
}

class DictionaryRefusals : public testing::TestWithParam<Refusal> {};

// Adds one bad source to a good dictionary and path table. Only the first error is compared, but
// with its full text, file and line.
TEST_P(DictionaryRefusals, NameTheFileAndLine) {
  Compiled c = compile({{"d.def", kDictionary}, {"t.def", kPaths}, {"bad.def", GetParam().source}});
  EXPECT_FALSE(c.ok);
  EXPECT_EQ(c.diagnostics.first_error(), GetParam().error);
}

// The line in an expected error counts from the start of bad.def, so the third statement is
// bad.def:3. The T8 case is as wide as the 8-byte D field, which leaves the type as the only
// difference. Test names come from the index because the descriptions hold blanks and apostrophes,
// which test names may not.
INSTANTIATE_TEST_SUITE_P(
    Sources, DictionaryRefusals,
    testing::Values(
        Refusal{"field type unlike the dictionary's",
                "screens QVGL 4\nform 1 area 0,0 23,79\nfield 1,1 data 1:2:12 T8\n",
                "bad.def:3: error: QVGL file 1 layout 2 field 12 is of type D in the dictionary, not T"},
        Refusal{"field not in the dictionary", "screens QVGL 4\nform 1 area 0,0 23,79\nfield 1,1 data 1:2:13 T8\n",
                "bad.def:3: error: QVGL file 1 layout 2 field 13 is not in the dictionary"},
        Refusal{"key check on a master", "screens QVGL 4\nform 1 area 0,0 23,79\nfield 1,1 var 1 T7\n  check key 1\n",
                "bad.def:4: error: a key check names an index part; QVGL file 1 is a master"},
        Refusal{"check on a file the dictionary lacks",
                "screens QVGL 4\nform 1 area 0,0 23,79\nfield 1,1 var 1 T7\n  check record 9\n",
                "bad.def:4: error: the check names QVGL file 9, which the dictionary does not define"},
        Refusal{"look-up by an index of another file",
                "screens QVGL 4\nform 1 area 0,0 23,79\nfield 1,1 var 1 T7\n  lookup 1 index=4 desc=11\n",
                "bad.def:4: error: the look-up's index 4 is not an index part of QVGL file 1"},
        Refusal{"layout field unlike the dictionary's",
                "layouts QVGL 01 4\nlayout 1 \"T\"\nsection 1 lines=1\nfield 1,1 data 1:1:5 L4\n",
                "bad.def:4: error: QVGL file 1 layout 1 field 5 is of type I in the dictionary, not L"},
        Refusal{"a second dictionary of one company", kDictionary,
                "bad.def:1: error: the dictionary of QVGL 01 is defined twice (also at d.def:1)"},
        Refusal{"data layout beginning with a double",
                "dictionary QVAR 01\nfile 1 capacity=5\ndata\n  1 D\n",
                "bad.def:2: error: file 1: the data layout must not begin with a D or F field"},
        Refusal{"data file outside the installation", "dictionary QVAR 01\nfile 1 capacity=5 path=2\ndata\n  1 T4\n",
                "bad.def:2: error: file 1: path 2 is not a directory of the installation in the path table"}),
    [](const testing::TestParamInfo<Refusal>& info) { return "case_" + std::to_string(info.index); });

}  // namespace

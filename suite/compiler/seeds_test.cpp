// Seed records: the records and index nodes a seeded data file holds.
#include "suite/compiler/seeds.h"

#include <gtest/gtest.h>

#include <ostream>

#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/index.h"
#include "lib/data/record_manager.h"
#include "suite/compiler/decompile.h"
#include "suite/compiler/test_support.h"
#include "suite/tools/checks.h"
#include "tests/support/child_process.h"
#include "tests/support/test_env.h"

namespace {

using namespace qvdef_test;
using qvtest::TempDir;

const char kPaths[] = "tables\npath 1 \"data/\"\n";

// Small enough for the expected bytes to be written out by hand. A 54-byte index node has a 6-byte
// head and room for four entries of 12 bytes.
const char kDictionary[] =
    "dictionary QVAR 01\n"
    "work-files path=1\n"
    "file 1 capacity=4 path=1\n"
    "control\n"
    "  5 I next-number\n"
    "data\n"
    "  10 T4 P code\n"
    "  11 D amount\n"
    "  12 J since\n"
    "index 2 primary keys=10 fanout=4 node=54 capacity=12\n";

// Fields are given by name and by number, and BB comes before AA so that index order differs from
// record order. Each record leaves one field out, which has to end up cleared.
const char kSeeds[] =
    "seed QVAR 01 1\n"
    "control\n"
    "  next-number 3\n"
    "record\n"
    "  code \"BB\" amount 1.5\n"
    "record\n"
    "  10 \"AA\" 12 \"01/02/00\"\n";

// Uses EXPECT because googletest's ASSERT macros return without a value and do not compile in a
// function that returns a string.
std::string written(const Compiled& c, TempDir& dir, const std::string& file) {
  std::string error;
  EXPECT_TRUE(qvdef::write_installation(c.installation, dir.path(), &error)) << error;
  return qvtest::read_file(dir.path() + file);
}

TEST(SeedRecords, FillTheRecordsHeaderAndIndex) {
  Compiled c = compile({{"t.def", kPaths}, {"d.def", kDictionary}, {"s.def", kSeeds}});
  ASSERT_TRUE(c.ok) << c.diagnostics.first_error();
  TempDir dir;
  std::string data = written(c, dir, "data/QVAR0101.DAT");
  // Records of 18 bytes (4 + 8 + 4, at least the header's 16 + 2 of layout 1).
  ASSERT_EQ(data.size(), (4u + 3) * 18 + (12u + 3) * 54);
  // Record 0: hint 3, 2 in use, capacity 4, highest 2; control field 5 = 3.
  EXPECT_EQ(data.substr(0, 18), hex("00000003 00000002 00000004 00000002 0003"));
  // Record 1: "BB  ", 1.5 as a little-endian double, no date; record 2:
  // "AA  ", 0.0 and the date's day number.
  EXPECT_EQ(data.substr(18, 18), "BB  " + hex("000000000000F83F 00000000") + zeros(2));
  EXPECT_EQ(data.substr(36, 18).substr(0, 12), "AA  " + zeros(8));
  EXPECT_EQ(data.substr(54, 18), std::string(18, '\xFF'));  // record 3 stays free
  // The index part after the master's 4 + 3 records: one leaf, the root,
  // with "AA  " record 2 before "BB  " record 1.
  std::size_t base = 7 * 18;
  EXPECT_EQ(data.substr(base, 8), hex("00000002 00000001"));      // hint 2, 1 node in use
  EXPECT_EQ(data.substr(base + 16, 6), hex("00000001 0001"));     // root node 1, depth 1
  EXPECT_EQ(data.substr(base + 22, 7), hex("0008 0004 0009 4E"));  // K 8, M 4, depth up to 9, 'N'
  // Each entry holds the key, the record number and four bytes that are zero here. Two entries
  // after the head leave 54 - 6 - 24 = 24 zero bytes.
  EXPECT_EQ(data.substr(base + 54, 54),
            hex("0002 00000000") + "AA  " + hex("00000002 00000000") + "BB  " + hex("00000001 00000000") + zeros(24));
  EXPECT_EQ(data.substr(base + 2 * 54, 6), std::string(6, '\xFF'));  // node 2 is free
}

// Goes the full round: source to data file, data file back to source, and that source to a second
// data file. The last comparison covers the index part too, so the records have to return in their
// old order.
TEST(SeedRecords, DecompileToTheSameBytes) {
  Compiled c = compile({{"t.def", kPaths}, {"d.def", kDictionary}, {"s.def", kSeeds}});
  ASSERT_TRUE(c.ok) << c.diagnostics.first_error();
  TempDir dir;
  std::string data = written(c, dir, "data/QVAR0101.DAT");
  std::vector<std::string> skipped;
  std::string error;
  ASSERT_TRUE(qvdef::decompile_installation(dir.path(), dir.path() + "src/", &skipped, &error)) << error;
  std::string seeds = qvtest::read_file(dir.path() + "src/QVAR0101.def");
  // Fields return by number, amounts with four decimals, and cleared fields not at all: BB has no
  // line for 12 and AA none for 11.
  EXPECT_EQ(seeds, "seed QVAR 01 1\ncontrol\n  5 3\nrecord\n  10 \"BB\"\n  11 1.5000\nrecord\n  10 \"AA\"\n  12 \"01/02/00\"\n");
  std::vector<qvdef::SourceFile> sources;
  ASSERT_TRUE(qvdef::read_source_tree(dir.path() + "src", &sources, &error)) << error;
  qvdef::Diagnostics d;
  qvdef::Installation again;
  ASSERT_TRUE(qvdef::compile_sources(sources, {"03/15/26"}, &again, d)) << d.first_error();
  TempDir other;
  ASSERT_TRUE(qvdef::write_installation(again, other.path(), &error)) << error;
  EXPECT_TRUE(qvtest::read_file(other.path() + "data/QVAR0101.DAT") == data);
}

// Enough records for a tree of three levels, written in no key order.
std::string many_records(int count) {
  std::string seeds = "seed QVAR 01 1\n";
  for (int i = 0; i < count; ++i) {
    char code[8];
    // 37 and 1000 share no factor, so the codes repeat only after 1000 records. They wrap on the
    // way: i = 27 gives 0999 and i = 28 gives 0036. The group has just three values, so the
    // secondary keys are told apart by the code.
    std::snprintf(code, sizeof code, "%04d", (i * 37) % 1000);
    seeds += "record\n  code \"" + std::string(code) + "\" amount " + std::to_string(i) + " group \"G" +
             std::to_string(i % 3) + "\"\n";
  }
  return seeds;
}

// Index 3 puts the group before the code, so its order differs from that of index 2. The capacity
// leaves ten records free after 50 seeds.
const char kLargerDictionary[] =
    "dictionary QVAR 01\n"
    "work-files path=1\n"
    "file 1 capacity=60 path=1\n"
    "data\n"
    "  10 T4 P code\n"
    "  11 D amount\n"
    "  12 T2 S group\n"
    "index 2 primary keys=10 fanout=4\n"
    "index 3 secondary keys=12,10 fanout=5\n";

// Runs the suite's own checks over the written dictionary and data file; a warning fails the test
// just as an error does.
TEST(SeedRecords, PassTheChecker) {
  Compiled c = compile({{"t.def", kPaths}, {"d.def", kLargerDictionary}, {"s.def", many_records(50)}});
  ASSERT_TRUE(c.ok) << c.diagnostics.first_error();
  TempDir dir;
  std::string error;
  ASSERT_TRUE(qvdef::write_installation(c.installation, dir.path(), &error)) << error;
  qvtools::DictionaryDef dictionary;
  qvtools::Report report;
  ASSERT_TRUE(qvtools::read_dictionary(dir.path() + "user/QVAR01FR.DAT", &dictionary, &report));
  qvtools::check_dictionary_rules(dir.path() + "user/QVAR01FR.DAT", dictionary, &report);
  qvtools::check_data_file(dictionary, *dictionary.file(1), dir.path() + "data/QVAR0101.DAT", &report);
  // The message is built only when the expectation fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(report.errors.empty()) << report.errors.front();
  EXPECT_TRUE(report.warnings.empty()) << report.warnings.front();
}

// Looks up a seeded record through the runtime library in a child process, which reports through a
// file that the parent compares.
TEST(SeedRecords, TheLibraryFindsThemByKey) {
  Compiled c = compile({{"t.def", kPaths}, {"d.def", kLargerDictionary}, {"s.def", many_records(50)}});
  ASSERT_TRUE(c.ok) << c.diagnostics.first_error();
  TempDir dir;
  std::string error;
  ASSERT_TRUE(qvdef::write_installation(c.installation, dir.path(), &error)) << error;
  qvtest::ChildOptions o;
  o.environment = {{"TUSER", dir.path() + "user/"}, {"TFILES", dir.path() + "files/"}, {"TERMNO", "0"}};
  // Path 1 is the relative data/, so the child has to run in the installation's directory.
  o.working_directory = dir.path();
  std::string result = dir.file("result");
  qvtest::run_in_child(
      [&] {
        int16_t master = -1, codes = -1;
        OpenFileRequest list[] = {{1, 0, 0, &master}, {2, 0, 0, &codes}, {}};
        std::string r = "open " + std::to_string(open_data_files("QVAR", "01", list));
        // Record 21 holds code 740 (20 x 37) and amount 20.
        uint8_t key[8] = {'0', '7', '4', '0'};
        int32_t found = search_index(key, 4, 0, codes);
        // Stays 0 if the search or the read fails, and the result text then differs from the
        // expected one.
        double amount = 0;
        int32_t n = found;
        if (found > 0 && access_record(2, &n, master, 'g') == 0) (void)get_field_value(2, 11, &amount, master);
        r += " found " + std::to_string(found) + " amount " + std::to_string(static_cast<int>(amount));
        qvtest::write_file(result, r);
      },
      o);
  EXPECT_EQ(qvtest::read_file(result), "open 0 found 21 amount 20");
}

class SeedRefusals : public testing::TestWithParam<Refusal> {};

// The whole first message is compared, file and line included, so rewording an error in the
// compiler breaks a case here.
TEST_P(SeedRefusals, NameTheFileAndLine) {
  Compiled c = compile({{"t.def", kPaths}, {"d.def", kDictionary}, {"bad.def", GetParam().source}});
  EXPECT_FALSE(c.ok);
  EXPECT_EQ(c.diagnostics.first_error(), GetParam().error);
}

// Cases are named by index because googletest allows only letters, digits and underscores in these
// names, and the descriptions hold blanks. The date 13/01/00 has the right eight characters, so it
// is the conversion that refuses it.
INSTANTIATE_TEST_SUITE_P(
    Sources, SeedRefusals,
    testing::Values(
        Refusal{"unknown field", "seed QVAR 01 1\nrecord\n  colour \"red\"\n",
                "bad.def:3: error: file 1 has no field colour in the data records"},
        Refusal{"control field in a record", "seed QVAR 01 1\nrecord\n  next-number 1\n",
                "bad.def:3: error: file 1 has no field next-number in the data records"},
        Refusal{"text too long", "seed QVAR 01 1\nrecord\n  code \"ABCDE\"\n",
                "bad.def:3: error: field code: the text has 5 characters, more than the field's 4"},
        Refusal{"not a date", "seed QVAR 01 1\nrecord\n  since \"13/01/00\"\n",
                "bad.def:3: error: field since: a date \"MM/DD/YY\" is expected"},
        Refusal{"the file header", "seed QVAR 01 1\ncontrol\n  2 5\n",
                "bad.def:3: error: fields 1-4 are the file header, which the compiler fills"},
        Refusal{"more records than the file holds",
                "seed QVAR 01 1\nrecord\n 10 \"A\"\nrecord\n 10 \"B\"\nrecord\n 10 \"C\"\nrecord\n 10 \"D\"\nrecord\n 10 \"E\"\n",
                "bad.def:1: error: file 1 holds 4 records; the seeds give 5"},
        Refusal{"no such master", "seed QVAR 01 2\nrecord\n  10 \"A\"\n",
                "bad.def:1: error: no dictionary of the sources defines QVAR 01 file 2 as a master"},
        Refusal{"company 00", "seed QVAR 00 1\nrecord\n  10 \"A\"\n", "bad.def:1: error: company 00 has no data files to seed"}),
    [](const testing::TestParamInfo<Refusal>& info) { return "case_" + std::to_string(info.index); });

}  // namespace

// The dictionary reader never trusts the dictionary: every count, length and
// place is checked, and a definition that does not fit is refused.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "lib/data/dictionary.h"
#include "tests/support/dictionary_bytes.h"
#include "tests/support/library_state.h"
#include "tests/support/test_env.h"

namespace {

using qvtest::dict_fields;
using qvtest::dict_file;
using qvtest::dict_trailer;
using qvtest::Entry;

// Four header fields of 16 bytes in all; they count towards the number of fields in each master
// definition.
std::vector<Entry> control() { return qvtest::header_fields(); }

// Master 1, 64-byte records, 6 fields, a key area of 8, in path entry 1.
std::vector<std::string> good_master() {
  // The 6 fields are the four of control() and the two of layout 2. The key area of 8 just holds
  // field 10, the only key field. The bad cases are mostly this definition with one value changed.
  return {dict_file(1, 64, 6, 8, 1, 'M'), dict_fields(1, 1, false, control()),
          dict_fields(1, 2, false, {{10, 'T', 8, 'P'}, {11, 'L', 4}}), dict_trailer(1)};
}

// One definition that has to be refused, with the status expected in g_last_open_failure.
struct BadCase {
  const char* what;
  std::vector<std::string> records;
  int16_t status;
  int32_t highest_override = 0;  // a header claiming more records than the file has
};

// The arguments of dict_file that vary here are record length, number of fields, key area length,
// kind and owning master. The last argument of dict_fields, where given, replaces the true entry
// count.
std::vector<BadCase> bad_cases() {
  std::vector<BadCase> cases;
  // A field record has room for 23 entries, so a count of 24 would read beyond its end.
  cases.push_back({"entry count past the record",
                   {dict_file(1, 64, 6, 8, 1, 'M'), dict_fields(1, 1, false, control(), 24), dict_trailer(1)},
                   kIndexDamaged});
  // As a signed 16-bit number 0xFFFF is -1, which a check against the upper limit alone would let
  // through.
  cases.push_back({"negative entry count",
                   {dict_file(1, 64, 6, 8, 1, 'M'), dict_fields(1, 1, false, control(), 0xFFFF), dict_trailer(1)},
                   kIndexDamaged});
  // The definition states 5 fields, but 4 control fields and 2 more make 6.
  cases.push_back({"more entries than the number of fields",
                   {dict_file(1, 64, 5, 8, 1, 'M'), dict_fields(1, 1, false, control()),
                    dict_fields(1, 2, false, {{10, 'T', 8, 'P'}, {11, 'L', 4}}), dict_trailer(1)},
                   kIndexDamaged});
  // The count is refused even though the one field record present is well formed.
  cases.push_back({"a number of fields no records can hold",
                   {dict_file(1, 64, 30000, 8, 1, 'M'), dict_fields(1, 1, false, control()), dict_trailer(1)},
                   kIndexDamaged});
  // 0x8000 is -32768 as a signed 16-bit number.
  cases.push_back({"negative number of fields",
                   {dict_file(1, 64, 0x8000, 8, 1, 'M'), dict_fields(1, 1, false, control()), dict_trailer(1)},
                   kIndexDamaged});
  // Field 10 fills all 20 bytes of the record, so field 11 would end at byte 24.
  cases.push_back({"fields past the record length",
                   {dict_file(1, 20, 6, 8, 1, 'M'), dict_fields(1, 1, false, control()),
                    dict_fields(1, 2, false, {{10, 'T', 20, 'P'}, {11, 'L', 4}}), dict_trailer(1)},
                   kIndexDamaged});
  // The check has to carry the place over from the record before: 8 + 17 = 25, one byte more than
  // the record's 24. Field 11 alone would fit.
  cases.push_back({"a continued layout past the record length",
                   {dict_file(1, 24, 6, 8, 1, 'M'), dict_fields(1, 1, false, control()),
                    dict_fields(1, 2, false, {{10, 'T', 8, 'P'}}), dict_fields(1, 2, true, {{11, 'T', 17}}),
                    dict_trailer(1)},
                   kIndexDamaged});
  // Key field 10 needs 8 bytes and the key area has 4.
  cases.push_back({"a key area too small",
                   {dict_file(1, 64, 6, 4, 1, 'M'), dict_fields(1, 1, false, control()),
                    dict_fields(1, 2, false, {{10, 'T', 8, 'P'}, {11, 'L', 4}}), dict_trailer(1)},
                   kIndexDamaged});
  // Type 'D' has a fixed size, so a length of 4 is refused although the field would fit the
  // record.
  cases.push_back({"a double of four bytes",
                   {dict_file(1, 64, 6, 8, 1, 'M'), dict_fields(1, 1, false, control()),
                    dict_fields(1, 2, false, {{10, 'T', 8, 'P'}, {11, 'D', 4}}), dict_trailer(1)},
                   kIndexDamaged});
  cases.push_back({"a field of no bytes",
                   {dict_file(1, 64, 6, 8, 1, 'M'), dict_fields(1, 1, false, control()),
                    dict_fields(1, 2, false, {{10, 'T', 8, 'P'}, {11, 'T', 0}}), dict_trailer(1)},
                   kIndexDamaged});
  // The header fields take 16 bytes and the record has only 10.
  cases.push_back({"a master record shorter than its header",
                   {dict_file(1, 10, 4, 0, 1, 'M'), dict_fields(1, 1, false, control()), dict_trailer(1)},
                   kIndexDamaged});
  cases.push_back({"a field record of record type 3",
                   {dict_file(1, 64, 4, 0, 1, 'M'), dict_fields(1, 3, false, control()), dict_trailer(1)},
                   kIndexDamaged});
  cases.push_back({"a kind that is neither master nor index part",
                   {dict_file(1, 64, 4, 0, 1, 'Q'), dict_fields(1, 1, false, control()), dict_trailer(1)},
                   kIndexDamaged});
  // An index part's header reaches past byte 16, so a node of 16 bytes cannot hold it.
  cases.push_back({"an index part with nodes shorter than its header",
                   {dict_file(1, 64, 4, 0, 1, 'M', 0, {{2, 'P'}}), dict_fields(1, 1, false, control()),
                    dict_file(2, 16, 1, 0, 1, 'K', 1), dict_fields(2, 1, false, {{1, 'L', 4}}), dict_trailer(1)},
                   kIndexDamaged});
  // File 2 exists, but its kind is 'M', so it cannot serve as the index part that master 1 lists.
  cases.push_back({"an index pair naming another master",
                   {dict_file(1, 64, 4, 0, 1, 'M', 0, {{2, 'P'}}), dict_fields(1, 1, false, control()),
                    dict_file(2, 64, 4, 0, 1, 'M'), dict_fields(2, 1, false, control()), dict_trailer(1)},
                   kIndexDamaged});
  // File 2 is an index part, but it names file 3 as its master while master 1 claims it.
  cases.push_back({"an index part of another master",
                   {dict_file(1, 64, 4, 0, 1, 'M', 0, {{2, 'P'}}), dict_fields(1, 1, false, control()),
                    dict_file(2, 64, 1, 0, 1, 'K', 3), dict_fields(2, 1, false, {{1, 'L', 4}}), dict_trailer(1)},
                   kIndexDamaged});
  // The definition itself is good. Only the header is changed to claim 400 records, so reading
  // runs off the end of the file and the status is kShortTransfer.
  cases.push_back({"a header claiming records the file does not have", good_master(), kShortTransfer, 400});
  return cases;
}

// The data file is sound and stays the same for all tests, so a refused open is due to the
// dictionary the test wrote.
class DictionaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::reset_library_state();
    setenv("TUSER", dir_.path().c_str(), 1);
    qvtest::write_file(dir_.file("UTPATHTB.DAT"), qvtest::path_table({dir_.path()}));
    // Capacity 10 plus the header and two spare records makes 13 records of 64 bytes. Only the
    // header is zeroed, with the capacity at byte 8.
    std::string master(static_cast<std::size_t>(13 * 64), '\xFF');
    std::fill(master.begin(), master.begin() + 64, '\0');
    qvtest::put32(master, 8, 10);
    qvtest::write_file(dir_.file("QVPSXY01.DAT"), master);
  }
  void TearDown() override { qvtest::reset_library_state(); }

  void write_dictionary(const std::vector<std::string>& records, int32_t highest_override = 0) {
    std::string bytes = qvtest::dictionary(records);
    // Overwrites the highest record number, at byte 12 of the header; 0 leaves the true one in
    // place.
    if (highest_override) qvtest::put32(bytes, 12, highest_override);
    qvtest::write_file(dir_.file("QVPSXYFR.DAT"), bytes);
  }

  qvtest::TempDir dir_;
  int16_t slot_ = -1;
};

TEST_F(DictionaryTest, AGoodDefinitionOpens) {
  write_dictionary(good_master());
  OpenFileRequest list[] = {{1, 0, 0, &slot_}, {}};
  ASSERT_EQ(open_data_files("QVPS", "XY", list), kOk);
  EXPECT_EQ(find_file_field(2, 11, slot_)->place - g_file_table[slot_].record_buffer, 8);
}

// Each list is optional, so a refusal returns -1 here instead of leaving for the menu. A case
// passes only if the slot stays -1 and the whole table is free again.
TEST_F(DictionaryTest, BadDefinitionsAreRefusedNeverOverrun) {
  for (const BadCase& c : bad_cases()) {
    SCOPED_TRACE(c.what);
    // Starts every case from an empty table, so that a slot left by one case cannot show up in the
    // next.
    qvtest::reset_library_state();
    write_dictionary(c.records, c.highest_override);
    OpenFileRequest list[] = {{-1, 0, 0, &slot_}, {}};
    EXPECT_EQ(open_data_files("QVPS", "XY", list), -1);
    EXPECT_EQ(g_last_open_failure.status, c.status);
    EXPECT_EQ(slot_, -1);
    for (const FileSlot& s : g_file_table) EXPECT_EQ(s.handle, kFreeHandle);
  }
}

TEST_F(DictionaryTest, ALayoutContinuesAcrossFieldRecords) {
  // 24 fields of layout 2: 23 in the first record, the last in a second one
  // that continues the places (byte 2 non-zero).
  std::vector<Entry> first;
  // Fields 10 to 32 of two bytes each take up bytes 0 to 45, which puts field 40 at 46.
  for (int i = 0; i < 23; ++i) first.push_back({static_cast<int>(10 + i), 'I', 2});
  first[0].mark = 'S';
  // The 28 fields are 4 header fields, 23 here and 1 in the continuation. The key area of 2 is
  // enough for field 10 but not for field 40 as well.
  write_dictionary({dict_file(1, 64, 28, 2, 1, 'M'), dict_fields(1, 1, false, control()),
                    dict_fields(1, 2, false, first), dict_fields(1, 2, true, {{40, 'T', 5, 'S'}}),
                    dict_trailer(1)});
  OpenFileRequest list[] = {{1, 1, 0, &slot_}, {}};  // read use: no key area needed
  ASSERT_EQ(open_data_files("QVPS", "XY", list), kOk);
  EXPECT_EQ(find_file_field(2, 40, slot_)->place - g_file_table[slot_].record_buffer, 46);
  // With key upkeep the two key fields need 7 bytes of key area, not 2.
  qvtest::reset_library_state();
  // Key fields 10 and 40 need 2 + 5 bytes, so the key area has to be summed across both field
  // records for this to be refused.
  OpenFileRequest keyed[] = {{-1, 0, 0, &slot_}, {}};
  EXPECT_EQ(open_data_files("QVPS", "XY", keyed), -1);
  EXPECT_EQ(g_last_open_failure.status, kIndexDamaged);
}

// Slot 4 is free after the reset and -1 is no slot at all; both lookups give null, and the name of
// slot -1 is an empty string.
TEST_F(DictionaryTest, FindFileFieldOnSlotsWithoutFields) {
  EXPECT_EQ(find_file_field(0, 0, 4), nullptr);
  EXPECT_EQ(find_file_field(0, 0, -1), nullptr);
  EXPECT_STREQ(data_file_name(-1), "");
}

}  // namespace

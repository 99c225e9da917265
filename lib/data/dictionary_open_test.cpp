/*
 * Writes small dictionaries and data files into a temporary directory, opens them through
 * open_data_files and checks the file table, field descriptors and failure record that result. The
 * fixture supplies a path table, a two-part dictionary and a matching data file, and a test may
 * replace one of them before it opens. A request holds a file number, a read-use flag, an
 * exclusive flag and the place for the slot; an empty request ends the list. A negative first
 * number makes the list optional, so a failure comes back to the caller instead of leaving for the
 * module menu. The table is global, hence the reset around each test.
 */
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>

#include "lib/data/dictionary.h"
#include "lib/data/file_table.h"
#include "lib/dispatch/dispatcher.h"
#include "lib/run/program.h"
#include "platform/fault.h"
#include "platform/process.h"
#include "tests/support/dictionary_bytes.h"
#include "tests/support/library_state.h"
#include "tests/support/station_process.h"
#include "tests/support/test_env.h"

namespace {

using qvtest::dict_fields;
using qvtest::dict_file;
using qvtest::dict_trailer;
using qvtest::Entry;

// Capacity leaves out the header and the two spares, so a region of capacity 40 takes up 43
// records or nodes.
struct Region {
  int32_t capacity;
  int length;  // record length or node size
};

// A data file as the suite's tools write it: the master's records 0..cap and
// two spare records, then each index part; records and nodes free (0xFF),
// each region's record 0 its header.
std::string data_file(const std::vector<Region>& regions, char state = 'N') {
  std::string bytes;
  for (std::size_t i = 0; i < regions.size(); ++i) {
    const Region& r = regions[i];
    // For capacity 100 and length 128 this is 103 x 128 = 13184 bytes.
    std::string region(static_cast<std::size_t>(r.capacity + 3) * r.length, '\xFF');
    std::fill(region.begin(), region.begin() + r.length, '\0');
    qvtest::put32(region, 0, 1);
    qvtest::put32(region, 8, r.capacity);
    // Only index parts carry these header values. With 'N' in byte 28 a part opens; with 'Y' it is
    // refused as kIndexDamaged.
    if (i > 0) {
      qvtest::put16(region, 22, 12);
      qvtest::put16(region, 24, 4);
      qvtest::put16(region, 26, 9);
      region[28] = state;
    }
    // Regions follow each other without a gap, so a part's base offset is the sum of the region
    // sizes before it.
    bytes += region;
  }
  return bytes;
}

// Master 1 (capacity 100, 128-byte records) with index parts 2 (on field 10,
// primary) and 3 (on field 11, secondary), both of capacity 40 and 256-byte
// nodes; its directory is path-table entry 1.
std::vector<std::string> two_part_dictionary(uint8_t path = 1) {
  // The four header fields end at byte 16 and field 5 adds ten bytes. These five and the four
  // fields of layout 2 make the 9 that the master's definition states; its key area of 12 is 8
  // bytes for field 10 plus 4 for field 11.
  std::vector<Entry> control = qvtest::header_fields();
  control.push_back({5, 'T', 10});
  return {
      dict_file(1, 128, 9, 12, path, 'M', 0, {{2, 'P'}, {3, 'S'}}),
      dict_fields(1, 1, false, control),
      dict_fields(1, 2, false, {{10, 'T', 8, 'P'}, {11, 'L', 4, 'S'}, {12, 'D', 8}, {13, 'T', 20}}),
      dict_file(2, 256, 1, 0, path, 'K', 1),
      dict_fields(2, 1, false, {{10, 'T', 8}}),
      dict_file(3, 256, 1, 0, path, 'K', 1),
      dict_fields(3, 1, false, {{11, 'L', 4}}),
      dict_trailer(1),
  };
}

// Tests share this directory layout: company dictionaries and the path table at the top, data
// files in data/, and the dictionary of company "00" in shared/.
class OpenDataFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::reset_library_state();
    setenv("TUSER", dir_.path().c_str(), 1);
    setenv("TFILES", (dir_.path() + "shared/").c_str(), 1);
    std::filesystem::create_directory(dir_.path() + "data");
    std::filesystem::create_directory(dir_.path() + "shared");
    // The only entry is the data directory, which is what the default path index 1 of
    // two_part_dictionary refers to.
    qvtest::write_file(dir_.file("UTPATHTB.DAT"), qvtest::path_table({data_dir()}));
    write_dictionary(two_part_dictionary());
    // Lengths and order have to agree with the dictionary: 128-byte master records, then the
    // 256-byte nodes of parts 2 and 3.
    write_data_file(1, data_file({{100, 128}, {40, 256}, {40, 256}}));
  }
  void TearDown() override { qvtest::reset_library_state(); }

  std::string data_dir() const { return dir_.path() + "data/"; }
  void write_dictionary(const std::vector<std::string>& records, const std::string& company = "AB") {
    std::string directory = company == "00" ? dir_.path() + "shared/" : dir_.path();
    qvtest::write_file(directory + "QVGL" + company + "FR.DAT", qvtest::dictionary(records));
  }
  void write_data_file(int number, const std::string& bytes) {
    char name[16];
    std::snprintf(name, sizeof name, "QVGLAB%02d.DAT", number);
    qvtest::write_file(data_dir() + name, bytes);
  }
  // Counts every slot that is not free, so index parts and masters registered without being opened
  // are included. The default master alone gives 3.
  static int open_slots() {
    int n = 0;
    for (const FileSlot& s : g_file_table) n += s.handle != kFreeHandle ? 1 : 0;
    return n;
  }

  qvtest::TempDir dir_;
  // Starts at -1 so that a test of a refused open can see that no slot was handed out.
  int16_t slot_ = -1;
  int16_t other_slot_ = -1;
};

// One request for the master fills three slots. The parts have no file handle of their own; they
// are marked kIndexPartHandle and reached through the master's index_slots, where -1 ends the
// list.
TEST_F(OpenDataFilesTest, AMasterOpensWithItsPartsAtTheirBaseOffsets) {
  OpenFileRequest list[] = {{1, 0, 0, &slot_}, {}};
  ASSERT_EQ(open_data_files("QVGL", "AB", list), kOk);
  ASSERT_GE(slot_, 0);
  const FileSlot& m = g_file_table[slot_];
  EXPECT_EQ(m.kind, 'M');
  EXPECT_EQ(m.record_length, 128);
  EXPECT_EQ(m.use_count, 1);
  EXPECT_STREQ(m.module, "QVGL");
  EXPECT_STREQ(m.company, "AB");
  EXPECT_EQ(m.key_area_length, 12);
  const FileSlot& p1 = g_file_table[m.index_slots[0]];
  const FileSlot& p2 = g_file_table[m.index_slots[1]];
  EXPECT_EQ(m.index_slots[2], -1);
  EXPECT_EQ(p1.handle, kIndexPartHandle);
  EXPECT_EQ(p1.file_number, 2);
  EXPECT_EQ(p1.base_offset, 13184);  // (100 + 3) x 128
  EXPECT_EQ(p2.file_number, 3);
  EXPECT_EQ(p2.base_offset, 24192);  // 13184 + (40 + 3) x 256
  EXPECT_EQ(p2.record_length, 256);
  // In an index part's slot use_count holds the slot of its master, not a number of users.
  EXPECT_EQ(p1.use_count, slot_);
  EXPECT_EQ(find_file_slot("QVGL", "AB", 3), m.index_slots[1]);
  // A search with company "00" also finds a slot opened for company "AB".
  EXPECT_EQ(find_file_slot("QVGL", "00", 3), m.index_slots[1]);
  EXPECT_STREQ(data_file_name(slot_), "QVGLAB01.DAT");
}

// Each layout starts again at place 0 of the record buffer. In layout 2 the lengths 8, 4, 8 and 20
// give the places 0, 8, 12 and 20. Key fields are also packed into the key area in order, field 10
// at 0 and field 11 at 8. The primary key field keeps mark 'P', the secondary one becomes 'N' and
// the rest get 'X'.
TEST_F(OpenDataFilesTest, FieldsGetTheirPlacesInTheBufferAndTheKeyArea) {
  OpenFileRequest list[] = {{1, 0, 0, &slot_}, {}};
  ASSERT_EQ(open_data_files("QVGL", "AB", list), kOk);
  const FileSlot& m = g_file_table[slot_];
  struct Case {
    int type, number;
    int place;
    int key_place;  // -1 none
    char mark;
  };
  for (const Case& c : {Case{1, 1, 0, -1, 'X'}, Case{1, 4, 12, -1, 'X'}, Case{1, 5, 16, -1, 'X'},
                        Case{2, 10, 0, 0, 'P'}, Case{2, 11, 8, 8, 'N'}, Case{2, 12, 12, -1, 'X'},
                        Case{2, 13, 20, -1, 'X'}}) {
    SCOPED_TRACE(c.number);
    FieldDescriptor* d = find_file_field(c.type, c.number, slot_);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->place - m.record_buffer, c.place);
    if (c.key_place < 0)
      EXPECT_EQ(d->key_place, nullptr);
    else
      EXPECT_EQ(d->key_place - m.key_area, c.key_place);
    EXPECT_EQ(d->mark, c.mark);
  }
  EXPECT_EQ(find_file_field(2, 14, slot_), nullptr);
  EXPECT_EQ(find_file_field(2, 0, slot_)->number, 10);  // 0 matches any
  // An index part's key definition names master fields.
  FieldDescriptor* key = find_file_field(1, 0, m.index_slots[1]);
  // Asserted, because the next lines go through the pointer.
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->number, 11);
  EXPECT_EQ(key->type, 'L');
  EXPECT_EQ(key->place, nullptr);
}

// The second request value, 1, asks for read use. The dictionary still states a key area of 12,
// but none is set up and key fields are marked like ordinary ones.
TEST_F(OpenDataFilesTest, ReadUseBuildsNoKeyArea) {
  OpenFileRequest list[] = {{1, 1, 0, &slot_}, {}};
  ASSERT_EQ(open_data_files("QVGL", "AB", list), kOk);
  EXPECT_EQ(g_file_table[slot_].key_area_length, 0);
  EXPECT_EQ(find_file_field(2, 10, slot_)->mark, 'X');
  EXPECT_EQ(find_file_field(2, 10, slot_)->key_place, nullptr);
}

// The caller gets the slot of the part it asked for, while the use is counted on the master.
// Closing through the part's request therefore frees the master and both parts.
TEST_F(OpenDataFilesTest, ARequestForAnIndexPartOpensItsMasterAndEveryPart) {
  OpenFileRequest list[] = {{3, 0, 0, &slot_}, {}};
  ASSERT_EQ(open_data_files("QVGL", "AB", list), kOk);
  ASSERT_GE(slot_, 0);
  EXPECT_EQ(g_file_table[slot_].file_number, 3);
  int16_t master = find_file_slot("QVGL", "AB", 1);
  ASSERT_GE(master, 0);
  EXPECT_EQ(g_file_table[master].use_count, 1);
  EXPECT_GE(find_file_slot("QVGL", "AB", 2), 0);
  close_data_files(list);
  EXPECT_EQ(open_slots(), 0);
}

// Both requests count on the master, because file 2 is one of its parts: one open of the list
// gives 2, the second 4. The first close brings it back to 2, so nothing closes until the second.
TEST_F(OpenDataFilesTest, TheSameListTwiceOpensOnceAndTwoClosesCloseIt) {
  OpenFileRequest list[] = {{1, 0, 0, &slot_}, {2, 0, 0, &other_slot_}, {}};
  ASSERT_EQ(open_data_files("QVGL", "AB", list), kOk);
  EXPECT_EQ(open_slots(), 3);
  EXPECT_EQ(g_file_table[slot_].use_count, 2);
  int16_t first = slot_;
  ASSERT_EQ(open_data_files("QVGL", "AB", list), kOk);
  EXPECT_EQ(slot_, first);
  EXPECT_EQ(open_slots(), 3);
  EXPECT_EQ(g_file_table[slot_].use_count, 4);
  close_data_files(list);
  EXPECT_EQ(open_slots(), 3);
  close_data_files(list);
  EXPECT_EQ(open_slots(), 0);
}

// Two opens leave a use count of 2, yet one close_all_files frees the slots without regard to the
// count.
TEST_F(OpenDataFilesTest, TheEndOfAProgramClosesADoubleOpenForReal) {
  OpenFileRequest list[] = {{1, 0, 1, &slot_}, {}};
  ASSERT_EQ(open_data_files("QVGL", "AB", list), kOk);
  ASSERT_EQ(open_data_files("QVGL", "AB", list), kOk);
  close_all_files();
  EXPECT_EQ(open_slots(), 0);
  // Its exclusive share mode went with it.
  int16_t plain;
  EXPECT_EQ(open_file((data_dir() + "QVGLAB01.DAT").c_str(), 1, &plain), kOk);
}

// The dictionary is read and the fields are described, but no data file stands behind the slot.
// Reading through it gives kBadHandle, and base offsets stay 0.
TEST_F(OpenDataFilesTest, CompanyNoneRegistersMastersWithoutOpeningThem) {
  write_dictionary(two_part_dictionary(), "00");
  OpenFileRequest list[] = {{1, 0, 0, &slot_}, {}};
  ASSERT_EQ(open_data_files("QVGL", "00", list), kOk);
  const FileSlot& m = g_file_table[slot_];
  EXPECT_EQ(m.handle, kUnopenedHandle);
  EXPECT_EQ(g_file_table[m.index_slots[0]].handle, kIndexPartHandle);
  EXPECT_EQ(g_file_table[m.index_slots[0]].base_offset, 0);
  uint8_t buffer[128];
  EXPECT_EQ(read_record(buffer, 1, 128, slot_), kBadHandle);
  ASSERT_NE(find_file_field(2, 13, slot_), nullptr);
  close_data_files(list);
  EXPECT_EQ(open_slots(), 0);
}

// The master itself is sound; its first part makes the open fail. The failure names that part as
// QVGLAB02.DAT, although its nodes lie inside QVGLAB01.DAT, and the master's slot is released too.
TEST_F(OpenDataFilesTest, ADamagedIndexIsRefusedWithMessage32) {
  write_data_file(1, data_file({{100, 128}, {40, 256}, {40, 256}}, 'Y'));
  OpenFileRequest list[] = {{-1, 0, 0, &slot_}, {}};
  EXPECT_EQ(open_data_files("QVGL", "AB", list), -1);
  EXPECT_EQ(g_last_open_failure.status, kIndexDamaged);
  EXPECT_EQ(g_last_open_failure.file_number, 2);
  EXPECT_STREQ(g_last_open_failure.name, "QVGLAB02.DAT");
  EXPECT_EQ(slot_, -1);
  EXPECT_EQ(open_slots(), 0);
  // The list stays optional: a second open fails the same way, not fatally.
  EXPECT_EQ(list[0].file_number, 1);
  EXPECT_EQ(open_data_files("QVGL", "AB", list), -1);
  EXPECT_EQ(open_slots(), 0);
}

// A required list that fails hands over to the module menu.
int16_t open_required_list() {
  // The program table takes a plain function without arguments, so the slot and the list live here
  // and not in the fixture.
  static int16_t slot;
  static OpenFileRequest list[] = {{1, 0, 0, &slot}, {}};
  (void)open_data_files("QVGL", "AB", list);
  return 99;  // never reached
}

// Control leaves open_data_files without returning to the program. That is why status ends as 0
// and not 99, and why the next program is the menu given to install_program_table.
TEST_F(OpenDataFilesTest, ARequiredFileThatFailsGoesToTheModuleMenu) {
  write_data_file(1, data_file({{100, 128}, {40, 256}, {40, 256}}, 'Y'));
  static const ProgramTableEntry table[] = {{"QVGL05", open_required_list, "00"}, {nullptr, nullptr, nullptr}};
  install_program_table(table, "QVGL0002.OVR");
  set_program_identity("QVGL", "03.01", 5, "Test");
  // Cleared first, so that a name found afterwards was put there by the run.
  g_next_program[0] = 0;
  int16_t status = -1;
  run_program("QVGL0502.OVR", &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(g_last_open_failure.status, kIndexDamaged);
  EXPECT_STREQ(g_next_program, "QVGL0002.OVR");
  EXPECT_EQ(open_slots(), 0);
}

// The failure record holds the number without the sign that marks the list optional.
TEST_F(OpenDataFilesTest, AFileMissingFromTheDictionaryIsMinusOne) {
  OpenFileRequest list[] = {{-7, 0, 0, &slot_}, {}};
  EXPECT_EQ(open_data_files("QVGL", "AB", list), -1);
  EXPECT_EQ(g_last_open_failure.status, -1);
  EXPECT_EQ(g_last_open_failure.file_number, 7);
}

// Without a dictionary the call returns the open status itself, here kNotFound, and not -1 as for
// a file that fails later. Stage 2 goes with the dictionary's name.
TEST_F(OpenDataFilesTest, AMissingDictionaryGivesItsStatusToAnOptionalList) {
  OpenFileRequest list[] = {{-1, 0, 0, &slot_}, {}};
  EXPECT_EQ(open_data_files("QVGL", "CD", list), kNotFound);
  EXPECT_EQ(g_last_open_failure.stage, 2);
  EXPECT_STREQ(g_last_open_failure.name, "QVGLCDFR.DAT");
}

// The path table has one entry, so index 5 finds nothing. Stage 1 tells this apart from a
// dictionary failure.
TEST_F(OpenDataFilesTest, APathTableFailureNamesThePathTable) {
  write_dictionary(two_part_dictionary(5));  // no entry 5
  OpenFileRequest list[] = {{-1, 0, 0, &slot_}, {}};
  EXPECT_EQ(open_data_files("QVGL", "AB", list), -1);
  EXPECT_EQ(g_last_open_failure.stage, 1);
  EXPECT_EQ(g_last_open_failure.status, -1);
  EXPECT_STREQ(g_last_open_failure.name, "UTPATHTB.DAT");
}

TEST_F(OpenDataFilesTest, PathIndexZeroIsAlwaysTheCurrentDirectory) {
  // File 1 in entry 1, then file 4 with index 0, which is the current
  // directory even after a master with another index.
  std::vector<std::string> records = two_part_dictionary();
  // The trailer has to stay the last record, so it comes off before file 4 is added and goes back
  // on after it.
  records.pop_back();
  records.push_back(dict_file(4, 32, 4, 0, 0, 'M'));
  records.push_back(dict_fields(4, 1, false, qvtest::header_fields()));
  records.push_back(dict_trailer(1));
  write_dictionary(records);
  std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(data_dir());
  qvtest::write_file(data_dir() + "QVGLAB04.DAT", data_file({{3, 32}}));
  OpenFileRequest list[] = {{1, 0, 0, &slot_}, {4, 0, 0, &other_slot_}, {}};
  int16_t status = open_data_files("QVGL", "AB", list);
  // The working directory belongs to the whole process, so it is put back before anything is
  // checked.
  std::filesystem::current_path(before);
  EXPECT_EQ(status, kOk);
  EXPECT_GE(other_slot_, 0);
}

// Each file is a master without parts and uses one slot. The 26th is refused, and the 25 opened
// before it are closed again.
TEST_F(OpenDataFilesTest, MoreThanTwentyFiveDefinitionsAreRefusedWithThirteen) {
  std::vector<std::string> records;
  std::vector<OpenFileRequest> list;
  static int16_t slots[26];
  for (int f = 1; f <= 26; ++f) {
    records.push_back(dict_file(static_cast<uint8_t>(f), 32, 4, 0, 1, 'M'));
    records.push_back(dict_fields(static_cast<uint8_t>(f), 1, false, qvtest::header_fields()));
    write_data_file(f, data_file({{3, 32}}));
    list.push_back(OpenFileRequest{static_cast<int16_t>(-f), 0, 0, &slots[f - 1]});
  }
  records.push_back(dict_trailer(1));
  write_dictionary(records);
  list.push_back(OpenFileRequest{});
  EXPECT_EQ(open_data_files("QVGL", "AB", list.data()), -1);
  EXPECT_EQ(g_last_open_failure.status, kTooManyFiles);
  EXPECT_EQ(g_last_open_failure.file_number, 26);
  EXPECT_EQ(open_slots(), 0);
  // An empty request in the last place ends the list after 25 files, which is exactly the limit.
  list[25] = OpenFileRequest{};
  EXPECT_EQ(open_data_files("QVGL", "AB", list.data()), kOk);
  EXPECT_EQ(open_slots(), 25);
}

// Within one station the order matters: exclusive after shared is refused and leaves the count at
// 1, while shared after exclusive joins the open slot and raises it to 2.
TEST_F(OpenDataFilesTest, AnExclusiveRequestIsNotHandedAFileThisStationHasShared) {
  OpenFileRequest shared[] = {{1, 0, 0, &slot_}, {}};
  ASSERT_EQ(open_data_files("QVGL", "AB", shared), kOk);
  OpenFileRequest alone[] = {{-1, 0, 1, &other_slot_}, {}};
  EXPECT_EQ(open_data_files("QVGL", "AB", alone), -1);
  EXPECT_EQ(g_last_open_failure.status, kAccessDenied);
  EXPECT_EQ(other_slot_, -1);
  EXPECT_EQ(g_file_table[slot_].use_count, 1);
  // A shared request may share an exclusive open.
  close_data_files(shared);
  OpenFileRequest exclusive[] = {{1, 0, 1, &slot_}, {}};
  ASSERT_EQ(open_data_files("QVGL", "AB", exclusive), kOk);
  ASSERT_EQ(open_data_files("QVGL", "AB", shared), kOk);
  EXPECT_EQ(g_file_table[slot_].use_count, 2);
}

// The conflict holds in both directions: this station is refused while the other has the file
// shared, and the other is refused once this one has it exclusively.
TEST_F(OpenDataFilesTest, ExclusiveAgainstSharedAcrossStations) {
  qvtest::StationProcess other(qvtest::second_station_program(), {},
                               {"TUSER=" + dir_.path(), "TFILES=" + dir_.path() + "shared/"});
  ASSERT_EQ(qvtest::reply_status(other.ask("opendata QVGL AB 1 0")), kOk);
  OpenFileRequest alone[] = {{-1, 0, 1, &slot_}, {}};
  EXPECT_EQ(open_data_files("QVGL", "AB", alone), -1);
  EXPECT_EQ(g_last_open_failure.status, kAccessDenied);
  ASSERT_EQ(qvtest::reply_status(other.ask("closedata")), kOk);
  ASSERT_EQ(open_data_files("QVGL", "AB", alone), kOk);
  EXPECT_EQ(qvtest::reply_status(other.ask("opendata QVGL AB 1 0")), -1);
}

TEST_F(OpenDataFilesTest, AHeaderLockedByAnotherStationIsWaitedFor) {
  qvtest::StationProcess other(qvtest::second_station_program(), {"open " + data_dir() + "QVGLAB01.DAT 0"});
  ASSERT_EQ(qvtest::reply_status(other.read_line()), kOk);
  // The locked 128 bytes are record 0 of the master, its header, which the open has to read.
  ASSERT_EQ(qvtest::reply_status(other.ask("lock 0 0 128")), kOk);
  // Once this station is reading the locked header again and again, the
  // other one lets go.
  platform::clear_faults();
  // The open below blocks this thread, so the unlock has to come from another one. After 5000
  // waits of 2 ms, about ten seconds, it unlocks anyway, and the test cannot hang. Only this
  // thread talks to the other station until the join.
  std::thread releaser([&] {
    for (int i = 0; i < 5000 && platform::fault_call_count(platform::FaultPoint::kRead) < 20; ++i)
      platform::sleep_ms(2);
    other.ask("unlock 0 0 128");
  });
  OpenFileRequest list[] = {{1, 0, 0, &slot_}, {}};
  int16_t status = open_data_files("QVGL", "AB", list);
  // Joined before any check, since destroying a thread that is still joinable ends the process.
  releaser.join();
  EXPECT_EQ(status, kOk);
  EXPECT_GE(platform::fault_call_count(platform::FaultPoint::kRead), 20);
}

}  // namespace

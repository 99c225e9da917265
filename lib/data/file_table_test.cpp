/*
 * Exercises the file table through real files in a temporary directory: names, open modes, record
 * transfers, closing, and sharing with a second process. Tests also write g_file_table fields by
 * hand to build masters and index parts that a plain open does not give them. A slot must be
 * opened or set up before a transfer, and the position one transfer leaves is where a transfer
 * with a negative record number starts. The last fixture sends text commands to another process
 * and compares the statuses in its replies with what this process sees.
 */
#include "lib/data/file_table.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "lib/data/locks.h"
#include "platform/fault.h"
#include "tests/support/library_state.h"
#include "tests/support/station_process.h"
#include "tests/support/test_env.h"

namespace {

class FileTableTest : public ::testing::Test {
 protected:
  // The file table is global and several tests end with slots still open, so it is reset both
  // before and after each test.
  void SetUp() override { qvtest::reset_library_state(); }
  void TearDown() override { qvtest::reset_library_state(); }

  // A file of `records` records of `length` bytes, record n filled with n.
  std::string make_file(const std::string& name, int records, int length) {
    std::string bytes;
    // Filling record n with the byte n lets a test tell from one byte which record was read. The
    // pattern repeats after 256 records.
    for (int n = 0; n < records; ++n) bytes += std::string(static_cast<std::size_t>(length), static_cast<char>(n));
    std::string path = dir_.file(name);
    qvtest::write_file(path, bytes);
    return path;
  }

  qvtest::TempDir dir_;
};

TEST_F(FileTableTest, OnlyTheFileNameIsUpperCased) {
  std::filesystem::create_directory(dir_.path() + "data");
  qvtest::write_file(dir_.path() + "data/QVGL01.DAT", "x");
  int16_t slot;
  EXPECT_EQ(open_file((dir_.path() + "data/qvgl01.dat").c_str(), 0, &slot), kOk);
  EXPECT_GE(slot, 0);
  // The directory keeps its case: "DATA/" does not exist.
  int16_t other;
  EXPECT_EQ(open_file((dir_.path() + "DATA/QVGL01.DAT").c_str(), 0, &other), kNotFound);
  EXPECT_EQ(other, -1);
}

TEST_F(FileTableTest, CreateNamesTheFileInUpperCase) {
  int16_t slot;
  ASSERT_EQ(create_file(dir_.file("work05.tmp").c_str(), 0, &slot), kOk);
  EXPECT_TRUE(std::filesystem::exists(dir_.file("WORK05.TMP")));
  EXPECT_FALSE(std::filesystem::exists(dir_.file("work05.tmp")));
  // The refusal comes from this process's own open slot; no other station is involved.
  EXPECT_EQ(delete_file(dir_.file("work05.tmp").c_str()), kAccessDenied);  // still open here
  (void)close_file(slot);
  EXPECT_EQ(delete_file(dir_.file("work05.tmp").c_str()), kOk);
  EXPECT_EQ(delete_file(dir_.file("work05.tmp").c_str()), kNotFound);
}

TEST_F(FileTableTest, CreateModeZeroRefusesAnExistingFileUntouched) {
  std::string path = make_file("A.DAT", 4, 16);
  int16_t slot;
  EXPECT_EQ(create_file(path.c_str(), 0, &slot), kExists);
  EXPECT_EQ(slot, -1);
  // The size is still 4 records of 16 bytes, so the refused create did not truncate the file.
  EXPECT_EQ(qvtest::read_file(path).size(), 64u);
  // Any other mode empties it and holds it exclusively.
  ASSERT_EQ(create_file(path.c_str(), 1, &slot), kOk);
  EXPECT_EQ(g_file_table[slot].open_mode, 1);
  EXPECT_EQ(qvtest::read_file(path).size(), 0u);
  int16_t other;
  // The exclusive mode also refuses a shared open from the same process.
  EXPECT_EQ(open_file(path.c_str(), 0, &other), kAccessDenied);
}

TEST_F(FileTableTest, ATableFullOfSlotsGivesThirteen) {
  std::string path = make_file("A.DAT", 1, 16);
  int16_t slot;
  // Mode 0 is shared, so one file can be opened again and again, and each open takes a slot of its
  // own.
  for (int i = 0; i < kFileTableSize; ++i) ASSERT_EQ(open_file(path.c_str(), 0, &slot), kOk);
  EXPECT_EQ(open_file(path.c_str(), 0, &slot), kTooManyFiles);
  EXPECT_EQ(slot, -1);
  EXPECT_EQ(find_free_file_slot(), -1);
  close_all_files();
  EXPECT_EQ(find_free_file_slot(), 0);
}

TEST_F(FileTableTest, RecordsLieAtRecordNumberTimesCount) {
  std::string path = make_file("A.DAT", 8, 32);
  int16_t slot;
  ASSERT_EQ(open_file(path.c_str(), 0, &slot), kOk);
  uint8_t buffer[32];
  // Record 5 starts at 5 x 32 = 160, and the read leaves the position at 192, which is where
  // record 6 starts.
  ASSERT_EQ(read_record(buffer, 5, 32, slot), kOk);
  EXPECT_EQ(buffer[0], 5);
  // A negative record number goes on from the position the last transfer left.
  ASSERT_EQ(read_record(buffer, -1, 32, slot), kOk);
  EXPECT_EQ(buffer[0], 6);
  // Offset 32 is the start of record 1, so the next read without a record number must find ones.
  ASSERT_EQ(seek_file(slot, 32), kOk);
  ASSERT_EQ(read_record(buffer, -1, 32, slot), kOk);
  EXPECT_EQ(buffer[0], 1);
  std::fill(std::begin(buffer), std::end(buffer), 0xAB);
  ASSERT_EQ(write_record(buffer, 2, 32, slot), kOk);
  EXPECT_EQ(static_cast<uint8_t>(qvtest::read_file(path)[64]), 0xAB);
  // Reads past the end are short.
  EXPECT_EQ(read_record(buffer, 7, 64, slot), kShortTransfer);
  // Record 100 would start at 3200 in a file of 256 bytes. Nothing is moved, and fewer bytes than
  // asked for is a short transfer, not an error of its own.
  EXPECT_EQ(read_record(buffer, 100, 32, slot), kShortTransfer);
}

TEST_F(FileTableTest, OffsetsAreSixtyFourBits) {
  std::string path = make_file("BIG.DAT", 1, 16);
  int16_t slot;
  ASSERT_EQ(open_file(path.c_str(), 0, &slot), kOk);
  uint8_t out[1000], in[1000];
  std::fill(std::begin(out), std::end(out), 0x5A);
  // Record 3,000,000 of 1000 bytes lies at 3 GB: past every 32-bit product.
  ASSERT_EQ(write_record(out, 3000000, 1000, slot), kOk);
  ASSERT_EQ(read_record(in, 3000000, 1000, slot), kOk);
  EXPECT_EQ(in[999], 0x5A);
  // Writing past the end extends the file, so its size is the offset 3,000,000,000 plus the 1000
  // bytes written.
  EXPECT_EQ(std::filesystem::file_size(path), 3000001000u);
  // A record that would reach the share-mode area is refused, never moved.
  EXPECT_EQ(read_record(in, 2000000000, 1000, slot), kBadRecordNumber);
  // The offset would be 2,000,000,000,000. The range check comes before any file access, so a
  // refused write leaves the file as it was.
  EXPECT_EQ(write_record(out, 2000000000, 1000, slot), kBadRecordNumber);
}

TEST_F(FileTableTest, SlotsWithoutADescriptor) {
  uint8_t buffer[8];
  EXPECT_EQ(read_record(buffer, 0, 8, 3), kNotOpen);
  EXPECT_EQ(write_record(buffer, 0, 8, 3), kNotOpen);
  // The slot numbers just outside the table, -1 and kFileTableSize, must be turned down before the
  // table is indexed.
  EXPECT_EQ(read_record(buffer, 0, 8, -1), kNotOpen);
  EXPECT_EQ(read_record(buffer, 0, 8, kFileTableSize), kNotOpen);
  EXPECT_EQ(seek_file(3, 0), kNotOpen);
  // A registered company "00" master has no file: its records read 12.
  g_file_table[3].handle = kUnopenedHandle;
  g_file_table[3].kind = 'M';
  // The slot is taken, so the answer is not kNotOpen; it has neither a descriptor nor a master to
  // go through, which gives kBadHandle.
  EXPECT_EQ(read_record(buffer, 0, 8, 3), kBadHandle);
  EXPECT_EQ(close_file(3), kOk);
  EXPECT_EQ(g_file_table[3].handle, kFreeHandle);
}

TEST_F(FileTableTest, RecordInUseIsDecidedByItsFirstSixBytes) {
  // Three records of 16 bytes: one of letters, one all 0xFF, and one whose sixth byte alone is not
  // 0xFF.
  std::string bytes = std::string(16, 'h') + std::string(16, '\xFF') + std::string(5, '\xFF') + "x" +
                      std::string(10, '\xFF');
  std::string path = dir_.file("A.DAT");
  qvtest::write_file(path, bytes);
  int16_t slot;
  ASSERT_EQ(open_file(path.c_str(), 0, &slot), kOk);
  // check_file_record_free multiplies the record number by this length, so it must be set before
  // the calls below.
  g_file_table[slot].record_length = 16;
  EXPECT_EQ(check_file_record_free(0, slot), kRecordInUse);
  EXPECT_EQ(check_file_record_free(1, slot), kOk);
  // Five 0xFF bytes are not enough: the x in the sixth place makes the record count as used.
  EXPECT_EQ(check_file_record_free(2, slot), kRecordInUse);
  // Beyond the end of the file a record is never free.
  EXPECT_EQ(check_file_record_free(3, slot), kShortTransfer);
  // Here the caller gives the length, but the slot must still be open.
  EXPECT_EQ(check_record_free(1, 16, 7), kNotOpen);
}

TEST_F(FileTableTest, AnIndexPartTransfersThroughItsMastersFileAtItsBase) {
  std::string path = make_file("M.DAT", 16, 10);
  int16_t master;
  ASSERT_EQ(open_file(path.c_str(), 0, &master), kOk);
  g_file_table[master].kind = 'M';
  g_file_table[master].use_count = 1;
  g_file_table[master].record_length = 10;
  int16_t part = find_free_file_slot();
  g_file_table[part].handle = kIndexPartHandle;
  g_file_table[part].kind = 'K';
  // In an index part this field holds the slot number of its master, not a count; transfers follow
  // it to find the descriptor.
  g_file_table[part].use_count = master;
  g_file_table[part].base_offset = 50;
  g_file_table[part].record_length = 20;
  g_file_table[master].index_slots[0] = part;
  uint8_t buffer[20];
  ASSERT_EQ(read_record(buffer, 1, 20, part), kOk);  // bytes 70..89: records 7 and 8
  EXPECT_EQ(buffer[0], 7);
  EXPECT_EQ(buffer[19], 8);
  ASSERT_EQ(seek_file(part, 0), kOk);
  // A part has no position of its own. Seeking it to 0 moves the master's position to 0 + base 50.
  EXPECT_EQ(g_file_table[master].position, 50);
  // Record 2 of the part starts at 50 + 2 x 20 = 90, where the file holds nines, so it is not
  // free.
  EXPECT_EQ(check_record_free(2, 20, part), kRecordInUse);
  // Closing the part closes a use of the master; at its last use both go.
  EXPECT_EQ(close_file(part), kOk);
  EXPECT_EQ(g_file_table[master].handle, kFreeHandle);
  EXPECT_EQ(g_file_table[part].handle, kFreeHandle);
}

TEST_F(FileTableTest, AMasterClosesAtItsLastUse) {
  std::string path = make_file("M.DAT", 4, 16);
  int16_t slot;
  ASSERT_EQ(open_file(path.c_str(), 0, &slot), kOk);
  g_file_table[slot].kind = 'M';
  g_file_table[slot].use_count = 2;
  EXPECT_EQ(close_file(slot), kOk);
  // The first close only takes one use away; the descriptor must stay open for the other user.
  EXPECT_NE(g_file_table[slot].handle, kFreeHandle);
  EXPECT_EQ(close_file(slot), kOk);
  EXPECT_EQ(g_file_table[slot].handle, kFreeHandle);
  // A plain file closes at once.
  ASSERT_EQ(open_file(path.c_str(), 1, &slot), kOk);
  EXPECT_EQ(close_file(slot), kOk);
  int16_t again;
  EXPECT_EQ(open_file(path.c_str(), 1, &again), kOk);  // its exclusive mode went with it
}

TEST_F(FileTableTest, CloseAllFilesClosesWhateverTheUseCount) {
  std::string path = make_file("M.DAT", 4, 16);
  int16_t slot;
  ASSERT_EQ(open_file(path.c_str(), 1, &slot), kOk);
  g_file_table[slot].kind = 'M';
  g_file_table[slot].use_count = 5;
  // A lock is taken so that the test can also show that closing everything gives up held locks.
  ASSERT_EQ(lock_file_record(1, slot), kOk);
  close_all_files();
  EXPECT_EQ(g_file_table[slot].handle, kFreeHandle);
  EXPECT_EQ(held_lock_count(), 0);
  int16_t again;
  // An exclusive open succeeds only if the earlier exclusive mode was released along with the
  // slot.
  EXPECT_EQ(open_file(path.c_str(), 1, &again), kOk);
}

TEST_F(FileTableTest, InjectedFaultsComeBackAsStatuses) {
  std::string path = make_file("A.DAT", 4, 16);
  int16_t slot;
  ASSERT_EQ(open_file(path.c_str(), 0, &slot), kOk);
  uint8_t buffer[16] = {};
  // The fault is armed for the next write only, so it has to be set again before each call that
  // should fail.
  platform::fail_nth_call(platform::FaultPoint::kWrite, 1, ENOSPC);
  EXPECT_EQ(write_record(buffer, 1, 16, slot), kDiskFull);
  // With error 0 the write is expected to come back short rather than to fail with an errno.
  platform::fail_nth_call(platform::FaultPoint::kWrite, 1, 0);
  EXPECT_EQ(write_record(buffer, 1, 16, slot), kShortTransfer);
  platform::fail_nth_call(platform::FaultPoint::kRead, 1, EBADF);
  EXPECT_EQ(read_record(buffer, 1, 16, slot), kBadHandle);
  platform::fail_nth_call(platform::FaultPoint::kOpen, 1, EMFILE);
  EXPECT_EQ(open_file(path.c_str(), 0, &slot), kTooManyFiles);
}

// Share modes and deletion against a station in another process.
class OtherStationFileTest : public FileTableTest {
 protected:
  std::string ask(const std::string& command) { return station_.ask(command); }
  // Being a member of the derived class, the station is destroyed before the temporary directory
  // of the base class, whose files it may still have open.
  qvtest::StationProcess station_{qvtest::second_station_program(), {}};
};

TEST_F(OtherStationFileTest, ExclusiveAgainstSharedInBothOrders) {
  std::string path = make_file("A.DAT", 4, 16);
  int16_t slot;
  ASSERT_EQ(open_file(path.c_str(), 1, &slot), kOk);
  EXPECT_EQ(qvtest::reply_status(ask("open " + path + " 0")), kAccessDenied);
  EXPECT_EQ(qvtest::reply_status(ask("open " + path + " 1")), kAccessDenied);
  (void)close_file(slot);
  // The reply is kept because its value is the slot number needed for the close command further
  // down.
  std::string reply = ask("open " + path + " 0");
  ASSERT_EQ(qvtest::reply_status(reply), kOk);
  // One shared user elsewhere is enough to refuse an exclusive open, while the shared open that
  // follows is accepted.
  EXPECT_EQ(open_file(path.c_str(), 1, &slot), kAccessDenied);
  EXPECT_EQ(open_file(path.c_str(), 0, &slot), kOk);
  (void)close_file(slot);
  ASSERT_EQ(qvtest::reply_status(ask("close " + std::to_string(qvtest::reply_value(reply)))), kOk);
  EXPECT_EQ(open_file(path.c_str(), 1, &slot), kOk);
}

TEST_F(OtherStationFileTest, CreateAndDeleteAreRefusedWhileTheOtherStationHasTheFileOpen) {
  std::string path = make_file("A.DAT", 4, 16);
  ASSERT_EQ(qvtest::reply_status(ask("open " + path + " 0")), kOk);
  int16_t slot;
  EXPECT_EQ(create_file(path.c_str(), 1, &slot), kAccessDenied);
  EXPECT_EQ(delete_file(path.c_str()), kAccessDenied);
  // Mode 1 would have emptied the file, so the full 64 bytes show that the refusal came before any
  // truncation.
  EXPECT_EQ(qvtest::read_file(path).size(), 64u);
  // The station has opened just one file, which is expected in its slot 0.
  ASSERT_EQ(qvtest::reply_status(ask("close 0")), kOk);
  EXPECT_EQ(delete_file(path.c_str()), kOk);
}

TEST_F(OtherStationFileTest, NoDescriptorSurvivesAnExec) {
  std::string path = make_file("A.DAT", 4, 16);
  ASSERT_EQ(qvtest::reply_status(ask("open " + path + " 0")), kOk);
  ASSERT_EQ(qvtest::reply_status(ask("create " + dir_.file("B.DAT") + " 1")), kOk);
  ASSERT_EQ(qvtest::reply_status(ask("lock 0 1 16")), kOk);
  // A reply of the bare word lists no descriptors, although two files were open before.
  EXPECT_EQ(ask("fds"), "fds");
  // The exec dropped the lock and the share modes with the descriptors.
  int16_t slot;
  // An exclusive open from this process would be refused if the station still held its shared
  // mode.
  EXPECT_EQ(open_file(path.c_str(), 1, &slot), kOk);
}

}  // namespace

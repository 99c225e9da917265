/*
 * Reads and writes the 16-byte header of a small data file and compares the words with known
 * bytes. Each test starts from a fresh library state and an open slot on a 64-byte file whose
 * header holds 5, 3, 9 and 4. The tests then read it, replace it under a lock on record 0, or cut
 * the file short before reading.
 */
#include "lib/data/record_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "lib/data/file_table.h"
#include "lib/data/locks.h"
#include "tests/support/library_state.h"
#include "tests/support/test_env.h"

namespace {

class FileHeaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::reset_library_state();
    path_ = dir_.file("HEADER.DAT");
    std::string bytes(64, '\0');
    const unsigned char words[16] = {0, 0, 0, 5, 0, 0, 0, 3, 0, 0, 0, 9, 0, 0, 0, 4};
    bytes.replace(0, 16, reinterpret_cast<const char*>(words), 16);
    qvtest::write_file(path_, bytes);
    ASSERT_EQ(open_file(path_.c_str(), 0, &slot_), kOk);
    // write_file_header() passes this length to the unlock of record 0, so it is set before a
    // header is written.
    g_file_table[slot_].record_length = 16;
  }
  void TearDown() override { qvtest::reset_library_state(); }

  qvtest::TempDir dir_;
  std::string path_;
  int16_t slot_ = -1;
};

TEST_F(FileHeaderTest, TheWordsReadHighByteFirstAndCountTheFreeRecords) {
  int32_t h[4];
  ASSERT_EQ(read_file_header(h, slot_), kOk);
  EXPECT_EQ(h[kHeaderHint], 5);
  EXPECT_EQ(h[kHeaderInUse], 3);
  EXPECT_EQ(h[kHeaderCapacity], 9);
  EXPECT_EQ(h[kHeaderHighest], 4);
  int32_t free_records = 0;
  ASSERT_EQ(count_free_records(&free_records, slot_), kOk);
  // Capacity 9 less 3 in use.
  EXPECT_EQ(free_records, 6);
}

TEST_F(FileHeaderTest, WritingTheHeaderUnlocksRecordZeroAndLeavesTheWordsStored) {
  ASSERT_EQ(lock_file_record(0, slot_), kOk);
  int32_t h[4] = {7, 4, 9, 6};
  ASSERT_EQ(write_file_header(h, slot_), kOk);
  EXPECT_FALSE(holds_file_record(0, slot_));
  // The caller's words are in stored order now: swapped back, they are the
  // numbers written.
  swap_header_longs(h);
  EXPECT_EQ(h[0], 7);
  EXPECT_EQ(h[3], 6);
  std::string bytes = qvtest::read_file(path_);
  EXPECT_EQ(bytes.substr(0, 16), std::string("\0\0\0\7\0\0\0\4\0\0\0\x09\0\0\0\6", 16));
}

TEST_F(FileHeaderTest, AnUnreadableHeaderGivesItsStatus) {
  qvtest::write_file(path_, "short");
  int32_t h[4];
  EXPECT_EQ(read_file_header(h, slot_), kShortTransfer);
}

}  // namespace

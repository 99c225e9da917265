/*
 * Runs both searches over small files built from a string of key letters, one record per letter,
 * so a case shows its whole file and the record number expected. A letter's place in the string,
 * counted from 1, is its record number. The helper rewrites the file, opens it and searches from
 * record 1 to the last; one more test searches past the end of a file to get a read failure.
 */
#include "lib/data/record_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/data/file_table.h"
#include "tests/support/library_state.h"
#include "tests/support/test_env.h"

namespace {

constexpr int16_t kLength = 8;

// Records of 8 bytes: record 0 zeros, then one per key letter at offset 2
// ('.' a free record).
std::string sorted_file(const std::string& keys) {
  std::string bytes(kLength, '\0');
  for (char k : keys) {
    std::string r(kLength, '\0');
    if (k == '.') {
      r.assign(kLength, '\xFF');
    } else {
      r[0] = 'R';
      r[2] = k;
    }
    bytes += r;
  }
  return bytes;
}

class RecordSearchTest : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::reset_library_state(); }
  void TearDown() override { qvtest::reset_library_state(); }

  int32_t find(const std::string& keys, char key, bool first = false) {
    // Each call leaves its slot open and reuses one file name, so the earlier file is closed
    // before it is written anew.
    close_all_files();
    std::string path = dir_.file("SORTED.DAT");
    qvtest::write_file(path, sorted_file(keys));
    int16_t slot;
    if (open_file(path.c_str(), 0, &slot) != kOk) return -999;
    char buffer[kLength];
    int32_t hi = static_cast<int32_t>(keys.size());
    int32_t n = first ? find_first_record_by_key(1, hi, &key, 1, buffer, kLength, 2, slot, 102, 37)
                      : find_record_by_key(1, hi, &key, 1, buffer, kLength, 2, slot, 102, 37);
    // The record found must also be in the buffer; the first-record search reads it again after
    // its walk.
    if (n > 0) {
      EXPECT_EQ(buffer[2], key);
    }
    return n;
  }

  qvtest::TempDir dir_;
};

TEST_F(RecordSearchTest, FindsKeysAmongFreeRecords) {
  struct Case {
    const char* keys;
    char key;
    int32_t expected;
  } cases[] = {
      {"ABCDEFG", 'A', 1}, {"ABCDEFG", 'G', 7}, {"ABCDEFG", 'D', 4}, {"ABCDEFG", 'X', 0},
      {"AB.DE..", 'B', 2}, {"AB.DE..", 'E', 5}, {"A.....B", 'B', 7}, {"A.....B", 'A', 1},
      // The free run from the middle reaches the top: the key lies below it.
      {"AB...", 'A', 1},   {"ABC....", 'B', 2}, {"AB...", 'C', 0},   {".....", 'A', 0},
      {"A", 'A', 1},
  };
  for (const Case& c : cases) EXPECT_EQ(find(c.keys, c.key), c.expected) << c.keys << " " << c.key;
}

TEST_F(RecordSearchTest, TheFirstOfEqualKeysIsTheLowestRecord) {
  struct Case {
    const char* keys;
    char key;
    int32_t expected;
  } cases[] = {{"AAAB", 'A', 1}, {"AAAB", 'B', 4}, {"BAAAC", 'A', 2}, {"AA.AB", 'A', 1}, {"AAAAAAA", 'A', 1},
               {"ABBB", 'C', 0}};
  // In BAAAC the match at record 3 is walked down to 2, where the B at record 1 ends the walk.
  for (const Case& c : cases) EXPECT_EQ(find(c.keys, c.key, true), c.expected) << c.keys << " " << c.key;
}

TEST_F(RecordSearchTest, AReadFailureIsANegativeStatus) {
  // The file ends before the range does: a short read.
  std::string path = dir_.file("SHORT.DAT");
  qvtest::write_file(path, sorted_file("AB"));
  int16_t slot;
  ASSERT_EQ(open_file(path.c_str(), 0, &slot), kOk);
  char buffer[kLength];
  char key = 'Z';
  // Record 0, A and B make 24 bytes; the first probe is record 5, at byte 40.
  EXPECT_EQ(find_record_by_key(1, 9, &key, 1, buffer, kLength, 2, slot, 102, 37), -kShortTransfer);
}

}  // namespace

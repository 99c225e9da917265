// Record choice by key on a small index of keys 10, 20 and 30: the blank
// entry's walk past the end and round again, and a typed key's first match.
#include "lib/program/key_choice.h"

#include <gtest/gtest.h>

#include "lib/text/file_status.h"
#include "tests/support/index_fixture.h"
#include "tests/support/library_state.h"
#include "tests/support/test_env.h"

namespace {

constexpr int kK = 8;

class KeyChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::reset_library_state();
    qvtest::IndexShape shape{kK, 4, qvtest::node_size_for(kK, 4), 100, 9};
    std::string path = dir_.file("INDEX.DAT");
    qvtest::write_empty_index(path, shape);
    slot_ = qvtest::open_index_file(path, shape);
    ASSERT_GE(slot_, 0);
    // Record number = key / 10.
    for (uint32_t v : {30u, 10u, 20u}) ASSERT_EQ(insert_index_key(key(v).data(), slot_), kOk);
    choice_ = KeyChoice{slot_, slot_, kK, {}};
  }
  void TearDown() override { qvtest::reset_library_state(); }

  static std::vector<uint8_t> key(uint32_t v) { return qvtest::index_key(v, static_cast<int32_t>(v / 10), kK); }

  qvtest::TempDir dir_;
  int16_t slot_ = -1;
  KeyChoice choice_;
};

TEST_F(KeyChoiceTest, BlankEntriesWalkToTheEndAndStartAgainAtTheFirst) {
  const int32_t kExpected[] = {1, 2, 3, 0, 1, 2};
  for (int32_t expected : kExpected) {
    int32_t found = step_to_next_record(choice_);
    EXPECT_EQ(found, expected);
    if (found > 0) {
      EXPECT_EQ(qvtest::key_record_number(choice_.last_key, kK), found);
    } else {
      EXPECT_EQ(choice_.last_key[0], 0) << "the end forgets the last key";
      EXPECT_EQ(qvtest::key_record_number(choice_.last_key, kK), 0);
    }
  }
}

TEST_F(KeyChoiceTest, ATypedKeyFindsItsFirstMatchAndTheWalkGoesOnFromIt) {
  std::vector<uint8_t> twenty = key(20);
  EXPECT_EQ(find_record_by_key(choice_, twenty.data(), kK - 4), 2);
  EXPECT_EQ(step_to_next_record(choice_), 3);
  // Keys 0..255 share their first three bytes: the first of them is found.
  EXPECT_EQ(find_record_by_key(choice_, twenty.data(), 3), 1);
  std::vector<uint8_t> none = key(25);
  EXPECT_EQ(find_record_by_key(choice_, none.data(), kK - 4), 0);
  EXPECT_EQ(step_to_next_record(choice_), 2) << "a key not found leaves the last key as it was";
}

}  // namespace

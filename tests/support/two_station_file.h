// A fixture for lock tests between two stations: this process is one
// station, the second-station tool in another process the other. Both open
// one file of 16 records of 128 bytes (slot_ here, slot 0 there).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "lib/data/file_table.h"
#include "tests/support/library_state.h"
#include "tests/support/station_process.h"
#include "tests/support/test_env.h"

namespace qvtest {

class TwoStationFile : public ::testing::Test {
 public:
  static constexpr int16_t kLength = 128;

 protected:
  void SetUp() override {
    reset_library_state();
    path_ = dir_.file("LOCKS.DAT");
    write_file(path_, std::string(16 * kLength, 'r'));
    ASSERT_EQ(open_file(path_.c_str(), 0, &slot_), kOk);
    g_file_table[slot_].record_length = kLength;
    ASSERT_EQ(reply_status(ask("open " + path_ + " 0")), kOk);
  }
  void TearDown() override { reset_library_state(); }

  std::string ask(const std::string& command) { return other_.ask(command); }
  int other(const std::string& command) { return reply_status(ask(command)); }
  // The other station's lock_record of record n (count bytes).
  int other_locks(long n, int count = kLength) {
    return other("lock 0 " + std::to_string(n) + " " + std::to_string(count));
  }

  TempDir dir_;
  std::string path_;
  int16_t slot_ = -1;
  StationProcess other_{second_station_program(), {}};
};

}  // namespace qvtest

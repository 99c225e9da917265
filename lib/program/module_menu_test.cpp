/*
 * Tests the program-path updates on a real descriptor file in a temporary directory. Each test
 * compares the whole file with an expected copy, so a stray change to any other byte shows up as
 * well. The write count tells apart bytes that were written from bytes that already held the right
 * value.
 */
#include "lib/program/module_menu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "lib/run/program.h"
#include "lib/system/system_tables.h"
#include "platform/fault.h"
#include "tests/support/library_state.h"
#include "tests/support/system_fixtures.h"
#include "tests/support/test_env.h"

namespace {

class ProgramPathRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::reset_library_state();
    setenv("TUSER", dir_.path().c_str(), 1);
    std::strcpy(g_program.module, "QVPS");
    std::strcpy(g_program.company, "01");
  }
  void TearDown() override { qvtest::reset_library_state(); }
  std::string descriptor() const { return qvtest::read_file(dir_.file("QVPS01DS.DAT")); }
  qvtest::TempDir dir_;
};

struct ClearCase {
  const char* what;
  std::map<int, uint8_t> paths;  // bytes of the program-path record
  int writes;                    // bytes written
};

// Bytes 4, 52 and 98 are not in the list to clear, so they must survive; in the last case 51 and
// 99 are 0 already and nothing is written.
const ClearCase kClearCases[] = {
    {"51 set", {{4, 1}, {51, 1}}, 1},
    {"both set", {{4, 1}, {51, 1}, {99, 2}}, 2},
    {"both clear", {{4, 1}, {52, 2}, {98, 2}}, 0},
};

TEST_F(ProgramPathRecordTest, OnlyTheBytesClearedAreWritten) {
  for (const ClearCase& c : kClearCases) {
    qvtest::write_descriptor(dir_.path(), "QVPS", "01", "Demo Company", c.paths);
    std::string expected = descriptor();
    // Record 1 begins one record length into the file, after record 0.
    expected[kDescriptorRecordLength + 51] = 0;
    expected[kDescriptorRecordLength + 99] = 0;
    // The count starts again here, so each case counts its own writes.
    platform::clear_faults();
    clear_program_path_bytes({51, 99});
    EXPECT_EQ(platform::fault_call_count(platform::FaultPoint::kWrite), c.writes) << c.what;
    EXPECT_EQ(descriptor(), expected) << c.what;
  }
}

// Byte 54 starts at 0 and takes the 3 stored in byte 4, which works only if the change is handed
// the record read from the file.
TEST_F(ProgramPathRecordTest, AChangeSeesTheRecordAsStored) {
  qvtest::write_descriptor(dir_.path(), "QVPS", "01", "Demo Company", {{4, 3}});
  std::string expected = descriptor();
  expected[kDescriptorRecordLength + 54] = 3;
  update_program_path_record([](uint8_t* record) {
    if (record[54] == 0) record[54] = record[4];
  });
  EXPECT_EQ(descriptor(), expected);
}

// No descriptor is written here, and the call must not create one.
TEST_F(ProgramPathRecordTest, AMissingDescriptorIsPassedOver) {
  clear_program_path_bytes({51, 99});
  EXPECT_TRUE(descriptor().empty());
}

}  // namespace

/*
 * Checks which numbers the menu accepts and how the two program-path bytes are cleared. The flag
 * tests work on a descriptor in a temporary directory and compare the whole file before and after
 * the call.
 */
#include "gl/masters/menu/module_menu.h"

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

TEST(ModuleMenu, StartsTheModulesProgramsByNumber) {
  // Going past both ends of each range also proves that 0, 30, 49 and 52 are refused.
  for (int16_t n = 0; n <= 99; ++n) {
    bool program = (n >= 1 && n <= 29) || n == 50 || n == 51;
    EXPECT_EQ(is_menu_program_number(n), program) << n;
  }
}

struct FlagCase {
  const char* what;
  std::map<int, uint8_t> paths;  // bytes of the program-path record
  bool written;
};

// The last case sets 51 and 99, so clearing a neighbouring byte by mistake would show.
const FlagCase kFlagCases[] = {
    {"52 set, 98 clear", {{1, 1}, {52, 1}}, true},
    {"98 set", {{1, 1}, {98, 3}}, true},
    {"both set", {{1, 1}, {52, 1}, {98, 1}}, true},
    {"both clear", {{1, 1}, {51, 2}, {99, 2}}, false},
};

class ProgramFlagsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::reset_library_state();
    setenv("TUSER", dir_.path().c_str(), 1);
    // Module and company together select QVGL01DS.DAT, the name descriptor() reads.
    std::strcpy(g_program.module, "QVGL");
    std::strcpy(g_program.company, "01");
  }
  void TearDown() override { qvtest::reset_library_state(); }
  std::string descriptor() const { return qvtest::read_file(dir_.file("QVGL01DS.DAT")); }
  qvtest::TempDir dir_;
};

TEST_F(ProgramFlagsTest, Bytes52And98AreClearedTogetherAndOnlyWhenSet) {
  for (const FlagCase& c : kFlagCases) {
    qvtest::write_descriptor(dir_.path(), "QVGL", "01", "Demo Company", c.paths);
    std::string before = descriptor();
    platform::clear_faults();
    reset_program_flags();
    // Counting writes tells an untouched file from one rewritten with the same bytes.
    EXPECT_EQ(platform::fault_call_count(platform::FaultPoint::kWrite) != 0, c.written) << c.what;
    std::string expected = before;
    // Record 1 begins one record length into the file, after record 0.
    expected[kDescriptorRecordLength + 52] = 0;
    expected[kDescriptorRecordLength + 98] = 0;
    // Nothing else of the descriptor changes.
    EXPECT_EQ(descriptor(), expected) << c.what;
  }
}

TEST_F(ProgramFlagsTest, AMissingDescriptorIsPassedOver) {
  reset_program_flags();
  // An empty read shows the call left no descriptor with content behind.
  EXPECT_FALSE(qvtest::read_file(dir_.file("QVGL01DS.DAT")).size());
}

}  // namespace

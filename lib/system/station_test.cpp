// System detection, the station number, the environment directories and the
// station's record, each run in a child process from a clean start.
#include "lib/system/station.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <ostream>
#include <string>

#include "lib/console/station_start.h"
#include "lib/data/system_start.h"
#include "lib/dispatch/dispatcher.h"
#include "lib/dispatch/start_up.h"
#include "lib/run/program.h"
#include "lib/system/system_tables.h"
#include "tests/support/child_process.h"
#include "tests/support/system_fixtures.h"
#include "tests/support/test_env.h"

namespace {

using qvtest::ChildOptions;
using qvtest::ChildResult;
using qvtest::run_in_child;
using qvtest::TempDir;

ChildOptions plain_environment(const TempDir& user) {
  ChildOptions o;
  o.environment = {{"TUSER", user.path()}, {"TFILES", user.path()}, {"TPROGS", user.path()},
                   {"TERMNO", ""}, {"OSTYPE", ""}};
  return o;
}

// Runs body in a child and returns what it wrote into its result file.
std::string child_result(const ChildOptions& options, const std::function<std::string()>& body,
                         ChildResult* run = nullptr) {
  TempDir scratch;
  std::string file = scratch.file("result");
  ChildResult r = run_in_child([&] { qvtest::write_file(file, body()); }, options);
  if (run) *run = r;
  return qvtest::read_file(file);
}

struct EnvironmentCase {
  const char* variable;
  const char* value;   // "" = unset
  const char* result;  // station number or system type, or "refused"
};

void PrintTo(const EnvironmentCase& c, std::ostream* os) { *os << c.variable << "=" << c.value; }

class StationAndType : public testing::TestWithParam<EnvironmentCase> {};

TEST_P(StationAndType, ComeFromTheEnvironment) {
  const EnvironmentCase& c = GetParam();
  TempDir user;
  ChildOptions o = plain_environment(user);
  o.environment[c.variable] = c.value;
  ChildResult run;
  std::string result = child_result(
      o,
      [&] {
        int16_t station = get_station_number();
        return std::string(c.variable) == "TERMNO" ? std::to_string(station)
                                                    : std::to_string(g_system.system_type);
      },
      &run);
  if (std::string(c.result) == "refused") {
    EXPECT_EQ(result, "");
    EXPECT_NE(run.output.find("Invalid Environment Variable \"TERMNO\"."), std::string::npos) << run.output;
    EXPECT_EQ(run.exit_status, 1);
  } else {
    EXPECT_EQ(result, c.result);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Station, StationAndType,
    testing::Values(EnvironmentCase{"TERMNO", "", "0"}, EnvironmentCase{"TERMNO", "3", "3"},
                    EnvironmentCase{"TERMNO", "35", "3"}, EnvironmentCase{"TERMNO", "32", "0"},
                    EnvironmentCase{"TERMNO", "31", "31"}, EnvironmentCase{"TERMNO", "-1", "refused"},
                    EnvironmentCase{"TERMNO", "abc", "refused"}, EnvironmentCase{"TERMNO", "4x", "refused"},
                    EnvironmentCase{"OSTYPE", "", "5"}, EnvironmentCase{"OSTYPE", "8", "8"},
                    EnvironmentCase{"OSTYPE", "9", "9"}, EnvironmentCase{"OSTYPE", "23", "23"},
                    // A shell's own OSTYPE names no system type.
                    EnvironmentCase{"OSTYPE", "linux-gnu", "5"}),
    [](const testing::TestParamInfo<EnvironmentCase>& info) { return "case_" + std::to_string(info.index); });

TEST(Station, PrinterCountFollowsTheSystemType) {
  TempDir user;
  for (auto [type, count] : {std::pair{"5", "5"}, {"6", "10"}, {"7", "7"}, {"23", "31"}}) {
    ChildOptions o = plain_environment(user);
    o.environment["OSTYPE"] = type;
    EXPECT_EQ(child_result(o, [] { init_system(); return std::to_string(g_system.printer_count); }), count)
        << "OSTYPE=" << type;
  }
}

TEST(Station, DirectoryThatCannotBeWrittenEndsTheRunWithItsName) {
  TempDir user;
  for (const char* variable : {"TUSER", "TPROGS", "TFILES"}) {
    ChildOptions o = plain_environment(user);
    o.environment[variable] = user.path() + "missing/";
    ChildResult run;
    std::string result = child_result(o, [] { init_system(); return std::string("ran on"); }, &run);
    EXPECT_EQ(result, "");
    EXPECT_EQ(run.exit_status, 1);
    std::string expected = std::string("\r\n\r\nInvalid Environment Variable \"") + variable +
                           "\".\r\nPlease correct and re-try.\r\nExiting to Operating System.\r\n";
    EXPECT_NE(run.output.find(expected), std::string::npos) << run.output;
  }
}

// A directory variable without its final '/' that names a directory is
// that directory (files are made inside it, never beside it); one that names
// no directory ends the run as any bad directory does.
TEST(Station, ADirectoryWithoutItsFinalSlashIsThatDirectory) {
  TempDir user;
  std::string bare = user.path().substr(0, user.path().size() - 1);
  for (const char* variable : {"TUSER", "TPROGS", "TFILES"}) {
    ChildOptions o = plain_environment(user);
    o.environment[variable] = bare;
    EXPECT_EQ(child_result(o, [] {
      init_system();
      return std::string(user_directory()) + "|" + program_directory_variable() + "|" + shared_directory();
    }), user.path() + "|" + user.path() + "|" + user.path()) << variable;
    o.environment[variable] = bare + "missing";
    ChildResult run;
    EXPECT_EQ(child_result(o, [] { init_system(); return std::string("ran on"); }, &run), "") << variable;
    EXPECT_EQ(run.exit_status, 1) << variable;
    EXPECT_NE(run.output.find(std::string("Invalid Environment Variable \"") + variable + "\"."), std::string::npos)
        << run.output;
  }
}

TEST(Station, DirectoryCheckLeavesOnlyWhatWasThereBefore) {
  TempDir user;
  // A test file of another station starting at the same moment is neither
  // taken over nor deleted.
  for (int n = 0; n < 100; n += 2) {
    char name[32];
    std::snprintf(name, sizeof name, "Q2YXTF%02d.TMP", n);
    qvtest::write_file(user.file(name), "other station");
  }
  ChildOptions o = plain_environment(user);
  EXPECT_EQ(child_result(o, [&] { return std::to_string(check_directory(user.path().c_str())); }), "0");
  for (int n = 0; n < 100; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "Q2YXTF%02d.TMP", n);
    EXPECT_EQ(qvtest::read_file(user.file(name)), n % 2 == 0 ? "other station" : "") << name;
  }
}

// check_station_config in a program: where does the run go next?
int16_t run_check_station_config() {
  std::strcpy(g_program.module, "QVGL");
  int16_t status = check_station_config();
  qvtest::write_file(std::string(getenv("QV_RESULT")),
                     "status " + std::to_string(status) + " order " +
                         std::to_string(g_system.configured_date_order) + " writer " +
                         std::to_string(g_station_record[kStationWriter]));
  return 0;
}

const ProgramTableEntry kCheckTable[] = {{"QVGL05", run_check_station_config, "00"}, {nullptr, nullptr, nullptr}};

struct ConfigCase {
  const char* title;
  bool file_present;
  std::string station;   // station 0's record
  uint8_t date_order;
  const char* result;    // what the program recorded, or "" when it never got there
  const char* next;      // g_next_program afterwards
};

void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.title; }

class StationConfig : public testing::TestWithParam<ConfigCase> {};

TEST_P(StationConfig, ReadsTheStationRecordOrNamesTheStationUtility) {
  const ConfigCase& c = GetParam();
  TempDir user;
  if (c.file_present) qvtest::write_config(user.path(), {{0, c.station}}, c.date_order);
  ChildOptions o = plain_environment(user);
  o.environment["QV_RESULT"] = user.file("result");
  std::string next = child_result(o, [] {
    install_program_table(kCheckTable, "QVGL0002.OVR");
    (void)init_station();
    int16_t status = 0;
    std::strcpy(g_next_program, "QVGL0502.OVR");
    run_program(g_next_program, &status);
    return std::string(g_next_program);
  });
  EXPECT_EQ(qvtest::read_file(user.file("result")), c.result);
  EXPECT_EQ(next, c.next);
}

INSTANTIATE_TEST_SUITE_P(
    Station, StationConfig,
    testing::Values(
        ConfigCase{"set up", true, qvtest::station_record("FRONT COUNTER"), 1, "status 0 order 1 writer 0",
                   "QVGL0502.OVR"},
        ConfigCase{"day first", true, qvtest::station_record("OFFICE"), 2, "status 0 order 2 writer 0",
                   "QVGL0502.OVR"},
        ConfigCase{"order 3 reads as not chosen", true, qvtest::station_record("OFFICE"), 3,
                   "status 0 order 0 writer 0", "QVGL0502.OVR"},
        ConfigCase{"colour adapter", true, qvtest::station_record("OFFICE", 2), 1, "status 0 order 1 writer 2",
                   "QVGL0502.OVR"},
        ConfigCase{"other adapter: BIOS", true, qvtest::station_record("OFFICE", 7), 1,
                   "status 0 order 1 writer 3", "QVGL0502.OVR"},
        ConfigCase{"no UTCONFIG.DAT", false, "", 1, "", "UTIL0202.OVR"},
        ConfigCase{"UNDEFINED", true, qvtest::station_record("UNDEFINED"), 1, "", "UTIL0202.OVR"},
        ConfigCase{"blank name", true, qvtest::station_record("     "), 1, "", "UTIL0202.OVR"},
        ConfigCase{"empty name", true, qvtest::station_record(""), 1, "", "UTIL0202.OVR"}),
    [](const testing::TestParamInfo<ConfigCase>& info) { return "case_" + std::to_string(info.index); });

TEST(Station, FatalSignalEndsTheRunWithItsNumber) {
  TempDir user;
  ChildResult run;
  child_result(plain_environment(user), [] {
    (void)init_station();
    raise(SIGTERM);
    return std::string("survived");
  }, &run);
  EXPECT_EQ(run.exit_status, 255);
  EXPECT_NE(run.output.find("\r\n  SIGNAL 15 CAUGHT!\r\n"), std::string::npos) << run.output;
}

TEST(Station, FloatingPointFaultEndsTheRun) {
  TempDir user;
  ChildResult run;
  child_result(plain_environment(user), [] {
    (void)init_station();
    volatile double zero = 0;
    volatile double amount = 100 / zero;
    return std::to_string(amount);
  }, &run);
  EXPECT_EQ(run.exit_status, 255);
  EXPECT_NE(run.output.find("SIGNAL 8 CAUGHT!"), std::string::npos) << run.output;
}

TEST(Station, KeyboardSignalsDoNotEndTheRun) {
  TempDir user;
  EXPECT_EQ(child_result(plain_environment(user), [] {
    (void)init_station();
    raise(SIGINT);
    raise(SIGQUIT);
    raise(SIGTSTP);
    return std::string("survived");
  }), "survived");
}

}  // namespace

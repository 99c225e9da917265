// The real executables in a terminal: a program run in-process, the hand-over
// to the chain loader, and a fatal signal that gives the terminal back.
#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <string>

#include "tests/support/console_station.h"
#include "tests/support/screen_session.h"
#include "tests/support/system_fixtures.h"
#include "tests/support/test_env.h"

namespace {

using qvtest::ScreenSession;
using qvtest::SessionOptions;
using qvtest::TempDir;

// A set-up terminal station whose company has every program installed in
// the directory of path entry 1, which is empty.
struct Installation {
  TempDir user;
  TempDir programs;
  std::string log = programs.file("loader.log");

  Installation() {
    qvtest::write_config(user.path(), {{0, qvtest::xterm_station_record("FRONT DESK")}});
    qvtest::write_application_table(user.path(), {{"QVGL", "01"}});
    qvtest::write_path_table(user.path(), {""});
    std::map<int, uint8_t> everywhere;
    for (int n = 0; n < 100; ++n) everywhere[n] = 1;
    qvtest::write_descriptor(user.path(), "QVGL", "01", "Demo Company", everywhere);
    qvtest::write_logging_loader(programs.path(), log);
  }

  SessionOptions options(const std::string& program, const std::vector<std::string>& arguments) const {
    SessionOptions o;
    o.program = program;
    o.arguments = arguments;
    o.environment = {{"TUSER", user.path()}, {"TFILES", user.path()}, {"TPROGS", programs.path()},
                     {"TERMNO", "0"}};
    return o;
  }
};

TEST(DispatcherInATerminal, RunsItsProgramThenHandsTheModuleMenuToTheLoader) {
  Installation inst;
  ScreenSession s(inst.options(qvtest::program_dir() + "QVGL0402.EXE", {"QVGL1502.OVR"}));
  ASSERT_TRUE(s.wait_for_row(10, "Program QVGL15 is not built yet."));
  ASSERT_TRUE(s.wait_for_row(22, "Please Enter RTN To Continue:"));
  s.send("\r");
  ASSERT_TRUE(s.wait_for_exit());
  // The module menu is held by executable 00: the loader gets its path and
  // the logical name.
  EXPECT_EQ(qvtest::read_file(inst.log), "QVGL0002.EXE\nQVGL0002.OVR\n");
  EXPECT_EQ(s.terminal_settings_after(), s.terminal_settings_before());
}

TEST(DispatcherInATerminal, FatalSignalShowsItsNumberAndGivesTheTerminalBack) {
  Installation inst;
  std::string pid_file = inst.programs.file("pid");
  // The shell writes its process id and becomes the executable.
  ScreenSession s(inst.options("/bin/sh", {"-c", "echo $$ > " + pid_file + "; exec " + qvtest::program_dir() +
                                                     "QVGL0402.EXE QVGL1502.OVR"}));
  ASSERT_TRUE(s.wait_for_row(22, "Please Enter RTN To Continue:"));
  int pid = std::stoi(qvtest::read_file(pid_file));
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  ASSERT_TRUE(s.wait_for_text("SIGNAL 15 CAUGHT!"));
  ASSERT_TRUE(s.wait_for_exit());
  EXPECT_EQ(s.exit_status(), 255);
  EXPECT_EQ(s.terminal_settings_after(), s.terminal_settings_before());
  EXPECT_EQ(qvtest::read_file(inst.log), "");
}

}  // namespace

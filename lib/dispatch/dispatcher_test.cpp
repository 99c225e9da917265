// The dispatcher and the hand-over, run in child processes: the real
// executables with a stub chain loader that logs how it was started, and the
// library's own routines under a table of test programs.
#include "lib/dispatch/dispatcher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "lib/console/station_start.h"
#include "lib/run/hooks.h"
#include "lib/run/program.h"
#include "lib/run/settings.h"
#include "tests/support/child_process.h"
#include "tests/support/console_station.h"
#include "tests/support/console_stub.h"
#include "tests/support/system_fixtures.h"
#include "tests/support/test_env.h"

namespace {

using qvtest::ChildOptions;
using qvtest::ChildResult;
using qvtest::run_in_child;
using qvtest::TempDir;

// A program directory holding a stub loader that logs its arguments.
struct StubProgramDirectory {
  TempDir programs;
  TempDir work;
  TempDir user;
  std::string log = work.file("loader.log");

  StubProgramDirectory() {
    std::string stub = programs.file("QVORNC.EXE");
    qvtest::write_file(stub, "#!/bin/sh\nfor a in \"$0\" \"$@\"; do echo \"$a\"; done > \"$QV_LOADER_LOG\"\n");
    chmod(stub.c_str(), 0755);
    // A set-up station whose company has every program installed in the
    // directory of path entry 1, which is empty (the names stay bare).
    qvtest::write_config(user.path(), {{0, qvtest::xterm_station_record("TEST STATION")}});
    qvtest::write_application_table(user.path(), {{"QVGL", "01"}, {"QVPS", "01"}});
    qvtest::write_path_table(user.path(), {""});
    std::map<int, uint8_t> everywhere;
    for (int n = 0; n < 100; ++n) everywhere[n] = 1;
    qvtest::write_descriptor(user.path(), "QVGL", "01", "Demo", everywhere);
    qvtest::write_descriptor(user.path(), "QVPS", "01", "Demo", everywhere);
  }

  ChildOptions options(const std::string& input = "") const {
    ChildOptions o;
    o.input = input;
    o.environment = {{"TPROGS", programs.path()}, {"TUSER", user.path()}, {"TFILES", user.path()},
                     {"TERMNO", "0"}, {"OSTYPE", ""}, {"QV_LOADER_LOG", log}};
    o.working_directory = work.path();
    return o;
  }

  // The loader's arguments after its own name, joined by blanks; "" when it never ran.
  std::string loader_arguments() const {
    std::string text = qvtest::read_file(log);
    std::size_t first = text.find('\n');
    if (first == std::string::npos) return "";
    std::string rest = text.substr(first + 1);
    for (char& c : rest)
      if (c == '\n') c = ' ';
    while (!rest.empty() && rest.back() == ' ') rest.pop_back();
    return rest;
  }
};

ChildResult run_executable(const StubProgramDirectory& dir, const std::string& exe, const std::string& arg,
                           const std::string& input) {
  std::vector<std::string> arguments;
  if (!arg.empty()) arguments.push_back(arg);
  return qvtest::run_executable(qvtest::program_dir() + exe, arguments, dir.options(input));
}

struct ExecutableCase {
  const char* executable;
  const char* argument;       // "" = none
  const char* ran_in_process; // the program that said it ran here, or ""
  const char* loader;         // the loader's executable path and logical name, or ""
  const char* shown = nullptr;  // what a program that is built shows, in place of "not built yet"
};

// 80 characters: one more than the logical-name buffer holds.
const char kTooLongName[] =
    "DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD/QVGL1502.OVR";

void PrintTo(const ExecutableCase& c, std::ostream* os) { *os << c.executable << " " << c.argument; }

class ExecutableTable : public testing::TestWithParam<ExecutableCase> {};

TEST_P(ExecutableTable, RunsInProcessOrHandsToTheLoader) {
  const ExecutableCase& c = GetParam();
  StubProgramDirectory dir;
  // RTN ends the "not built yet" screen of an in-process program.
  ChildResult r = run_executable(dir, c.executable, c.argument, "\r");
  if (*c.ran_in_process) {
    // The sort program is built: it says its name and version.
    std::string said = c.shown ? std::string(c.shown)
                       : std::strcmp(c.ran_in_process, "SORT00") == 0
                           ? std::string("SORT Ver. 03.00")
                           : std::string("Program ") + c.ran_in_process + " is not built yet.";
    EXPECT_NE(r.output.find(said), std::string::npos) << r.output;
  }
  EXPECT_EQ(dir.loader_arguments(), c.loader) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Dispatcher, ExecutableTable,
    testing::Values(
        // Started bare, an executable runs the program of its own number.
        // (The module menus are built: here, without their screen
        // formats, each names itself in the message that says so.)
        ExecutableCase{"QVGL0002.EXE", "", "QVGL00", "", "Program:QVGL00:"},
        ExecutableCase{"QVGL0402.EXE", "", "", "QVGL0002.EXE QVGL0402.OVR"},
        ExecutableCase{"QVPS0102.EXE", "", "", "QVPS0002.EXE QVPS0102.OVR"},
        ExecutableCase{"QVPS0002.EXE", "", "QVPS00", "", "Program:QVPS00:"},
        // A program held here runs in-process; then "P00" reaches the module menu.
        ExecutableCase{"QVGL0402.EXE", "D/QVGL1502.OVR", "QVGL15", "QVGL0002.EXE QVGL0002.OVR"},
        // Held by another executable of the module: its number goes into the path.
        ExecutableCase{"QVGL0402.EXE", "D/QVGL1102.OVR", "", "D/QVGL0102.EXE D/QVGL1102.OVR"},
        ExecutableCase{"QVGL0002.EXE", "/p/QVGL5102.OVR", "", "/p/QVGL0302.EXE /p/QVGL5102.OVR"},
        // Another module always goes to that module's executable 00.
        ExecutableCase{"QVGL0402.EXE", "D/QVPS0402.OVR", "", "D/QVPS0002.EXE D/QVPS0402.OVR"},
        ExecutableCase{"QVPS0002.EXE", "QVPS0402.OVR", "", "QVPS0102.EXE QVPS0402.OVR"},
        // The main menu keeps its own name.
        ExecutableCase{"QVGL0002.EXE", "QVORN.OVR", "", "QVORN.EXE QVORN.OVR"},
        // The sort program is held by these executables themselves; without
        // a request it ends the run.
        ExecutableCase{"QVGL0102.EXE", "SORT0002.OVR", "SORT00", ""},
        ExecutableCase{"QVGL0402.EXE", "SORT0002.OVR", "SORT00", ""},
        ExecutableCase{"QVPS0202.EXE", "SORT0002.OVR", "SORT00", ""},
        // Not in the table on the first program: straight to the main menu.
        ExecutableCase{"QVGL0002.EXE", "QVGL3502.OVR", "", "QVORN.EXE QVORN.OVR"},
        // A name of the wrong shape, or too long for the buffer, is refused.
        ExecutableCase{"QVGL0002.EXE", "QVGL15.EXE", "", "QVORN.EXE QVORN.OVR"},
        ExecutableCase{"QVGL0002.EXE", kTooLongName, "", "QVORN.EXE QVORN.OVR"}),
    [](const testing::TestParamInfo<ExecutableCase>& info) {
      std::string name = std::string(info.param.executable).substr(0, 8) + "_" + std::to_string(info.index);
      return name;
    });

TEST(Dispatcher, FailedLoadsFallBackToTheModuleMenuThenTheMainMenuThenEndTheRun) {
  StubProgramDirectory dir;
  unlink((dir.programs.path() + "QVORNC.EXE").c_str());
  // RTN for QVGL15's screen, then one key after each failed load.
  ChildResult r = run_executable(dir, "QVGL0402.EXE", "QVGL1502.OVR", "\rxy");
  const std::string& out = r.output;
  std::size_t first = out.find("Error in loading overlay -QVGL0002.OVR, code: x'0001' errno:2:");
  ASSERT_NE(first, std::string::npos) << out;
  std::size_t touch = out.find("Touch any key to continue:", first);
  ASSERT_NE(touch, std::string::npos) << out;
  // The module menu failed once; the next try is the main menu, not the module menu again.
  std::size_t second = out.find("Error in loading overlay -QVGL0002.OVR", touch);
  std::size_t menu = out.find("Error in loading overlay -QVORN.OVR, code: x'0001' errno:2: status -1.", touch);
  EXPECT_NE(second, std::string::npos) << out;
  EXPECT_NE(menu, std::string::npos) << out;
  EXPECT_LT(second, menu);
  EXPECT_EQ(r.exit_status, 1);
}

TEST(Dispatcher, LoaderPlantedInTheWorkingDirectoryIsNeverStarted) {
  StubProgramDirectory dir;
  unlink((dir.programs.path() + "QVORNC.EXE").c_str());
  std::string planted = dir.work.file("QVORNC.EXE");
  std::string marker = dir.work.file("planted-ran");
  qvtest::write_file(planted, "#!/bin/sh\ntouch \"" + marker + "\"\n");
  chmod(planted.c_str(), 0755);
  ChildResult r = run_executable(dir, "QVGL0402.EXE", "", "xy");
  EXPECT_NE(access(marker.c_str(), F_OK), 0) << r.output;
  EXPECT_NE(r.output.find("Error in loading overlay -QVGL0402.OVR"), std::string::npos) << r.output;
}

// In-process: a table of test programs that name a successor.
const char* g_successor = "";

int16_t name_successor() {
  std::strcpy(g_program.module, "QVGL");
  chain_to_program(g_successor);
}

const ProgramTableEntry kTestTable[] = {
    {"QVGL00", name_successor, "00"},
    {"QVGL05", name_successor, "00"},
    {nullptr, nullptr, nullptr},
};

// Runs QVGL05 in-process with the successor named and returns what the
// dispatcher would run next.
std::string next_program_after(const StubProgramDirectory& dir, const char* successor) {
  std::string result_file = dir.work.file("next");
  ChildResult r = run_in_child(
      [&] {
        install_program_table(kTestTable, "QVGL0002.OVR");
        g_successor = successor;
        (void)init_station();
        g_system.station_set_up = 1;
        // No message is shown: a message window would wait for a key.
        g_system.message_showing = 1;
        int16_t status = -1;
        qvtest::KeysWhenWaiting keys({"\r"});  // for a message that waits for a key
        run_program("QVGL0502.OVR", &status);
        qvtest::write_file(result_file, status == 0 ? g_next_program : "status " + std::to_string(status));
      },
      dir.options());
  return qvtest::read_file(result_file) + (r.exit_status == 0 ? "" : " (exit " + std::to_string(r.exit_status) + ")");
}

struct SuccessorCase {
  const char* name;
  const char* next;
};

void PrintTo(const SuccessorCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class SuccessorNames : public testing::TestWithParam<SuccessorCase> {};

TEST_P(SuccessorNames, BecomeTheNextLogicalName) {
  StubProgramDirectory dir;
  EXPECT_EQ(next_program_after(dir, GetParam().name), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(
    HandOver, SuccessorNames,
    testing::Values(SuccessorCase{"MAINMENU", "QVORN.OVR"}, SuccessorCase{"mainmenu", "QVORN.OVR"},
                    SuccessorCase{"p00", "QVGL0002.OVR"}, SuccessorCase{"P12", "QVGL1202.OVR"},
                    SuccessorCase{"P1A", "QVGL0102.OVR"}, SuccessorCase{"PXY", "QVGL0002.OVR"},
                    SuccessorCase{"P-5", "QVGL0002.OVR"}, SuccessorCase{"PQVPS04", "QVPS0402.OVR"},
                    SuccessorCase{"PUTIL02", "UTIL0202.OVR"}, SuccessorCase{"PQVFX03", "QVFX0302.OVR"},
                    // Any other form goes to the module menu.
                    SuccessorCase{"P123", "QVGL0002.OVR"}, SuccessorCase{"", "QVGL0002.OVR"}),
    [](const testing::TestParamInfo<SuccessorCase>& info) { return "case_" + std::to_string(info.index); });

// Path resolution through the station's company, its descriptor and the path table.
struct PathCase {
  const char* title;
  std::map<int, uint8_t> program_paths;  // empty = no descriptor file
  const char* successor;
  const char* next;
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.title; }

class ProgramPaths : public testing::TestWithParam<PathCase> {};

TEST_P(ProgramPaths, ResolveThroughTheCompanyDescriptor) {
  const PathCase& c = GetParam();
  StubProgramDirectory dir;
  qvtest::write_application_table(dir.user.path(), {{"QVPS", "02"}, {"QVGL", "01"}});
  qvtest::write_path_table(dir.user.path(), {"/opt/qv/", "/srv/gl/"});
  if (c.program_paths.empty())
    unlink(dir.user.file("QVGL01DS.DAT").c_str());
  else
    qvtest::write_descriptor(dir.user.path(), "QVGL", "01", "Demo", c.program_paths);
  std::string next = next_program_after(dir, c.successor);
  std::string expected = c.next;
  std::size_t tprogs = expected.find("$TPROGS");
  if (tprogs != std::string::npos) expected.replace(tprogs, 7, dir.programs.path());
  EXPECT_EQ(next, expected) << c.title;
}

INSTANTIATE_TEST_SUITE_P(
    HandOver, ProgramPaths,
    testing::Values(
        PathCase{"installed", {{0, 1}, {5, 2}}, "P05", "/srv/gl/QVGL0502.OVR"},
        PathCase{"not installed: the module menu", {{0, 1}, {5, 0}}, "P05", "/opt/qv/QVGL0002.OVR"},
        PathCase{"module menu not installed either: the main menu", {{1, 1}}, "P05", "QVORN.OVR"},
        PathCase{"index beyond the table: the program directory", {{0, 1}, {5, 9}}, "P05", "$TPROGS" "QVGL0502.OVR"},
        PathCase{"descriptor missing: the module menu without a directory", {}, "P05", "QVGL0002.OVR"},
        PathCase{"other module without a company record", {{0, 1}}, "PQVAR03", "QVAR0302.OVR"}),
    [](const testing::TestParamInfo<PathCase>& info) { return "case_" + std::to_string(info.index); });

}  // namespace

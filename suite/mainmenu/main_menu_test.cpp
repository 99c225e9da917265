// QVORN.EXE and UTIL0002.EXE run as the station runs them, with typed keys,
// a stub chain loader that logs how it was started, and the screen read
// from the dump the program writes each time it waits for a key.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <sys/stat.h>

#include "lib/system/system_tables.h"
#include "tests/support/child_process.h"
#include "tests/support/message_fixtures.h"
#include "tests/support/screen_dump.h"
#include "tests/support/system_fixtures.h"
#include "tests/support/test_env.h"

namespace {

using qvtest::ChildResult;
using qvtest::TempDir;

// An installation with stations 0 (set up) and 5 (not set up), both
// modules in company 01 and their module menus in /opt/ps/ and /opt/gl/.
struct Installation {
  TempDir programs;  // the stub loader
  TempDir user;
  TempDir files;
  TempDir work;
  // Built from work, so it has to stay declared below it: members are initialised in declaration
  // order, and file() needs a finished TempDir.
  std::string log = work.file("loader.log");
  std::string dump = work.file("screen.txt");

  Installation() {
    std::string stub = programs.file("QVORNC.EXE");
    // The stub writes its arguments to the path in QV_LOADER_LOG. The single ">" starts the log
    // afresh, so it holds one start, and no log appears when no module is started.
    qvtest::write_file(stub, "#!/bin/sh\necho \"$@\" > \"$QV_LOADER_LOG\"\n");
    // The stub is started as a program, so it needs its execute bits.
    chmod(stub.c_str(), 0755);
    qvtest::write_config(user.path(), {{0, qvtest::terminal_station_record("FRONT", "03/15/95")}}, 1);
    // Applications and paths belong together by position: QVPS goes with /opt/ps/ and QVGL with
    // /opt/gl/, as the loader cases below expect.
    qvtest::write_application_table(user.path(), {{"QVPS", "01"}, {"QVGL", "01"}});
    qvtest::write_path_table(user.path(), {"/opt/ps/", "/opt/gl/"});
    qvtest::write_descriptor(user.path(), "QVPS", "01", "Northwind", {{0, 1}});
    qvtest::write_descriptor(user.path(), "QVGL", "01", "Northwind", {{0, 2}});
    // Message 62 is the one the refusal tests look for on row 23.
    qvtest::write_message_file(files.path(), {{62, {'I', 0, 1, "Invalid Entry - Try Again"}}});
  }

  // Runs the executable (with its logical name when given) on a station.
  ChildResult run(const std::string& executable, const std::string& argument, int station,
                  const std::string& keys) const {
    std::string path = qvtest::program_dir() + executable;
    qvtest::ChildOptions o;
    o.input = keys;
    o.environment = {{"TPROGS", programs.path()}, {"TUSER", user.path()}, {"TFILES", files.path()},
                     {"TERMNO", std::to_string(station)}, {"OSTYPE", ""}, {"QV_LOADER_LOG", log},
                     {"QV_SCREEN_DUMP", dump}};
    o.working_directory = work.path();
    std::vector<std::string> arguments;
    // With an empty argument the program gets no argument at all, rather than an empty one; this
    // is how the bare start is tested.
    if (!argument.empty()) arguments.push_back(argument);
    return qvtest::run_executable(path, arguments, o);
  }

  // The stub's arguments as one line, without the newline echo adds. The result is "" when the
  // loader never ran, which the tests use as proof that no module was started.
  std::string loader() const {
    std::string text = qvtest::read_file(log);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }

  // Call it after run(): it gives the screen at the program's last wait for a key, which may
  // belong to a program chained to from the first one.
  qvtest::ScreenDump screen() const {
    qvtest::ScreenDump d;
    qvtest::read_screen_dump(dump, &d);
    return d;
  }

  // Record 0 is the system record, so station n lies in record n + 1: station 5 starts at byte 810
  // * 6 = 4860. A file that ends before that offset makes substr throw.
  std::string station_record(int station) const {
    return qvtest::read_file(user.file("UTCONFIG.DAT")).substr(810 * (station + 1), 810);
  }
};

// Looks at one row at a time, so a text that runs over two rows is not found.
bool screen_shows(const qvtest::ScreenDump& d, const std::string& text) {
  for (const std::string& row : d.rows)
    if (row.find(text) != std::string::npos) return true;
  return false;
}

TEST(MainMenu, ShowsTheModulesOfTheInstallation) {
  Installation in;
  // No keys are typed, so the dump shows the menu as it first waits for input.
  in.run("QVORN.EXE", "", 0, "");
  qvtest::ScreenDump d = in.screen();
  EXPECT_NE(d.rows[0].find("Quorvan+ Altemis"), std::string::npos) << d.rows[0];
  EXPECT_NE(d.rows[0].find("Main Menu"), std::string::npos) << d.rows[0];
  EXPECT_NE(d.rows[0].find("03/15/95"), std::string::npos) << d.rows[0];
  EXPECT_TRUE(screen_shows(d, "1   Point of Sale"));
  EXPECT_TRUE(screen_shows(d, "2   General Ledger"));
  EXPECT_NE(d.rows[22].find("Select- Quit,Point of Sale,General Ledger,Station,Help,#:"), std::string::npos)
      << d.rows[22];
}

struct ChoiceCase {
  const char* keys;
  const char* loader;  // the loader's arguments, "" when it never ran
};

// Without this, gtest would print the parameter of a failing case as raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.keys; }

class MainMenuChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(MainMenuChoice, HandsOverToTheModuleMenu) {
  Installation in;
  in.run("QVORN.EXE", "", 0, GetParam().keys);
  EXPECT_EQ(in.loader(), GetParam().loader);
}

// Numbers count from 1 in the order of the application table. Names may be shortened and typed in
// either case, as "gen" shows. With two modules, 3 is one too many and X begins no entry, so the
// loader must stay unused. The tests are named by index because the keys contain characters a test
// name cannot hold.
INSTANTIATE_TEST_SUITE_P(
    MainMenu, MainMenuChoice,
    testing::Values(ChoiceCase{"1\r", "/opt/ps/QVPS0002.EXE /opt/ps/QVPS0002.OVR"},
                    ChoiceCase{"2\r", "/opt/gl/QVGL0002.EXE /opt/gl/QVGL0002.OVR"},
                    ChoiceCase{"P\r", "/opt/ps/QVPS0002.EXE /opt/ps/QVPS0002.OVR"},
                    ChoiceCase{"gen\r", "/opt/gl/QVGL0002.EXE /opt/gl/QVGL0002.OVR"},
                    // A program of a module by its number, as every menu takes it.
                    ChoiceCase{"PQVGL\r", "/opt/gl/QVGL0002.EXE /opt/gl/QVGL0002.OVR"},
                    ChoiceCase{"3\r", ""}, ChoiceCase{"X\r", ""}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return "case_" + std::to_string(info.index); });

TEST(MainMenu, NumberOfNoModuleIsRefused) {
  Installation in;
  in.run("QVORN.EXE", "", 0, "3\r");
  // The prefix ends in the origin, the message number and its type: 0/62I is message 62 of type I,
  // as the fixture stores it, from origin 0.
  EXPECT_NE(in.screen().rows[23].find("VORN00:03.00:0/62I-Invalid Entry - Try Again"), std::string::npos)
      << in.screen().rows[23];
}

TEST(MainMenu, QuitReturnsToTheOperatingSystem) {
  Installation in;
  ChildResult r = in.run("QVORN.EXE", "", 0, "Q\r");
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(in.loader(), "");
}

TEST(MainMenu, TheUtilityExecutableStartedBareIsTheMainMenu) {
  Installation in;
  in.run("UTIL0002.EXE", "", 0, "");
  EXPECT_NE(in.screen().rows[0].find("Main Menu"), std::string::npos) << in.screen().rows[0];
}

TEST(StationSetUp, AStationNotSetUpGetsItAndTheNextStartShowsItsDate) {
  Installation in;
  // Change: the name, the writer kept, the date, the two printer strings; Save.
  in.run("QVORN.EXE", "", 5, "C\rDESK FIVE\r\r03/20/95\r^[[5i\r^[[4i\rS\r");
  // This screen comes from the main menu reached after Save. Its date therefore shows that the new
  // record was read back from the file.
  qvtest::ScreenDump d = in.screen();
  EXPECT_NE(d.rows[0].find("Main Menu"), std::string::npos) << d.rows[0];
  EXPECT_NE(d.rows[0].find("03/20/95"), std::string::npos) << d.rows[0];
  std::string expected = qvtest::terminal_station_record("DESK FIVE", "03/20/95");
  std::string record = in.station_record(5);
  // The lengths are given because the expected texts contain their end zero. Comparing it as well
  // proves that nothing is left behind the value.
  EXPECT_EQ(record.substr(0, 10), std::string("DESK FIVE\0", 10));
  EXPECT_EQ(record.substr(786, 9), std::string("03/20/95\0", 9));
  // The typed ^[ must arrive as the single byte 0x1b: the five characters ^[[5i become four bytes
  // and the end zero. The string slots are 25 bytes apart, so this is slot 9 and the end string at
  // 250 is slot 10.
  EXPECT_EQ(record.substr(225, 5), std::string("\x1b[5i\0", 5));
  EXPECT_EQ(record.substr(250, 5), std::string("\x1b[4i\0", 5));
  // The new station has a terminal's sequences: clear-screen and function key 1.
  EXPECT_EQ(record.substr(25, 8), std::string("\x1b[H\x1b[2J", 8));
  EXPECT_EQ(record.substr(400, 4), std::string("\x1bOP\0", 4));
}

TEST(StationSetUp, ShowsTheStationsRecord) {
  Installation in;
  in.run("QVORN.EXE", "", 0, "S\r");
  qvtest::ScreenDump d = in.screen();
  // From the main menu's Station entry, the set-up of station 0.
  EXPECT_NE(d.rows[0].find("Specify Station"), std::string::npos) << d.rows[0];
  EXPECT_NE(d.rows[1].find("Console:00"), std::string::npos) << d.rows[1];
  EXPECT_TRUE(screen_shows(d, "Station Name           FRONT"));
  EXPECT_TRUE(screen_shows(d, "Working Date           03/15/95"));
}

TEST(StationSetUp, AnswersUnderTheNameTheLibraryHandsOverTo) {
  Installation in;
  // The same executable as in the bare start; the logical name alone selects the set-up.
  in.run("UTIL0002.EXE", "UTIL0202.OVR", 5, "");
  EXPECT_NE(in.screen().rows[0].find("Specify Station"), std::string::npos) << in.screen().rows[0];
}

TEST(StationSetUp, QuitOnAStationNotSetUpLeavesForTheOperatingSystem) {
  Installation in;
  // The whole file is compared, so a write to another station's record would fail the test too.
  std::string before = qvtest::read_file(in.user.file("UTCONFIG.DAT"));
  ChildResult r = in.run("QVORN.EXE", "", 5, "Q\r");
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(qvtest::read_file(in.user.file("UTCONFIG.DAT")), before);
}

TEST(StationSetUp, ANameIsNeededToSave) {
  Installation in;
  std::string before = qvtest::read_file(in.user.file("UTCONFIG.DAT"));
  in.run("QVORN.EXE", "", 5, "S\r");
  // Origin 1 in the prefix is the set-up's own, where the main menu reports with 0.
  EXPECT_NE(in.screen().rows[23].find("UTIL02:03.00:1/62I-"), std::string::npos) << in.screen().rows[23];
  EXPECT_EQ(qvtest::read_file(in.user.file("UTCONFIG.DAT")), before);
}

TEST(StationSetUp, AnInstallationWithoutUTCONFIGGetsOne) {
  Installation in;
  std::remove(in.user.file("UTCONFIG.DAT").c_str());
  // After the name, four bare Returns keep the writer, the offered date and the two empty printer
  // strings.
  in.run("QVORN.EXE", "", 3, "C\rNEW\r\r\r\r\rS\r");
  EXPECT_NE(in.screen().rows[0].find("Main Menu"), std::string::npos) << in.screen().rows[0];
  std::string file = qvtest::read_file(in.user.file("UTCONFIG.DAT"));
  // One system record, 32 stations and 6 printer records make 39.
  ASSERT_EQ(file.size(), 810u * 39);
  // Station 3 is record 4. Record 1, station 0, was not set up and must still read UNDEFINED.
  EXPECT_EQ(file.substr(810 * 4, 4), std::string("NEW\0", 4));
  EXPECT_EQ(file.substr(810 * 1, 10), std::string("UNDEFINED\0", 10));
}

}  // namespace

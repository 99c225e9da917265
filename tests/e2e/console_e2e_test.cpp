// The console in a real terminal: the test tool's dialogues in tmux, on a
// terminal station (its xterm sequences) and on video stations (the
// emulated video memory rendered to the terminal).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/console_station.h"
#include "tests/support/screen_session.h"
#include "tests/support/system_fixtures.h"
#include "tests/support/test_env.h"

namespace {

using qvtest::ScreenDump;
using qvtest::ScreenSession;
using qvtest::SessionOptions;

constexpr int kTerminal = 0;   // station 0: a terminal station
constexpr int kColour = 1;     // station 1: a colour video station
constexpr int kMono = 2;       // station 2: a monochrome video station

// An installation for the test tool: the system tables, and a program
// directory whose chain loader only logs how it was started.
struct Installation {
  qvtest::TempDir user;
  qvtest::TempDir programs;
  std::string loader_log = user.file("loader.log");
  std::string tool_log = user.file("tool.log");

  Installation() {
    qvtest::write_config(user.path(), {{kTerminal, qvtest::xterm_station_record("XTERM")},
                                       {kColour, qvtest::pc_station_record(2, "PC COLOUR")},
                                       {kMono, qvtest::pc_station_record(1, "PC MONO")}});
    qvtest::write_logging_loader(programs.path(), loader_log);
  }

  SessionOptions tool(int station, const std::vector<std::string>& arguments) const {
    SessionOptions o;
    o.program = qvtest::test_tools_dir() + "console_tool";
    o.arguments = arguments;
    o.environment = {{"TUSER", user.path()},      {"TFILES", user.path()},
                     {"TPROGS", programs.path()}, {"TERMNO", std::to_string(station)},
                     {"QV_TOOL_LOG", tool_log}};
    o.working_directory = user.path();
    return o;
  }

  std::string log() const { return qvtest::read_file(tool_log); }
  std::string loader() const { return qvtest::read_file(loader_log); }
};

const std::string kUp = "\x1b[A";
const std::string kRight = "\x1b[C";
const std::string kF9 = "\x1b[20~";

// Rows 0-23 of the pane.
std::vector<std::string> rows_0_to_23(const ScreenSession& s) {
  std::vector<std::string> rows = s.screen();
  rows.resize(24);
  return rows;
}

// The dialogue's script, with the screen taken at each of its stops.
std::vector<std::vector<std::string>> run_dialogue(const Installation& inst, int station) {
  ScreenSession s(inst.tool(station, {"dialogue"}));
  std::vector<std::vector<std::string>> stops;
  EXPECT_TRUE(s.wait_for_text("Name:"));
  EXPECT_TRUE(s.wait_for_row(0, "Console Test"));
  s.send("ada" + kF9 + "\x1b[D\x1b[D" + "x");
  EXPECT_TRUE(s.wait_for_row(3, "AXDA"));
  stops.push_back(rows_0_to_23(s));
  s.send("\r");
  EXPECT_TRUE(s.wait_for_text("Ctrl-C opens the calculator"));
  s.send("\x03");
  EXPECT_TRUE(s.wait_for_text("Calculator-03.00"));
  s.send("12*3=");
  EXPECT_TRUE(s.wait_for_text("36.0000"));
  stops.push_back(rows_0_to_23(s));
  s.send("S");
  EXPECT_TRUE(s.wait_for_text("Amount:   36.0000"));
  stops.push_back(rows_0_to_23(s));
  s.send("\r");
  EXPECT_TRUE(s.wait_for_row(22, "Select- Quit,Add,Change,Delete,View,Turn Sure Off:"));
  stops.push_back(rows_0_to_23(s));
  s.send("ch\r");
  EXPECT_TRUE(s.wait_for_row(10, "Chosen: Change"));
  s.send("Q\r");
  EXPECT_TRUE(s.wait_for_exit());
  EXPECT_EQ(s.exit_status(), 0);
  // The terminal is given back as it was found.
  EXPECT_FALSE(s.terminal_settings_before().empty());
  EXPECT_EQ(s.terminal_settings_after(), s.terminal_settings_before());
  return stops;
}

TEST(ConsoleEndToEnd, TheSameKeysGiveTheSameScreensOnATerminalAndOnVideoStations) {
  Installation inst;
  std::vector<std::vector<std::string>> terminal = run_dialogue(inst, kTerminal);
  EXPECT_EQ(inst.log(), "name 0 [AXDA]\namount 0 [36.0000]\nmenu 2\nmenu 0\nend\n");
  std::vector<std::vector<std::string>> colour = run_dialogue(inst, kColour);
  std::vector<std::vector<std::string>> mono = run_dialogue(inst, kMono);
  ASSERT_EQ(terminal.size(), 4u);
  ASSERT_EQ(colour.size(), 4u);
  ASSERT_EQ(mono.size(), 4u);
  for (std::size_t stop = 0; stop < terminal.size(); ++stop) {
    for (int r = 0; r < 24; ++r) {
      EXPECT_EQ(colour[stop][static_cast<std::size_t>(r)], terminal[stop][static_cast<std::size_t>(r)])
          << "stop " << stop << ", row " << r;
      EXPECT_EQ(mono[stop][static_cast<std::size_t>(r)], terminal[stop][static_cast<std::size_t>(r)])
          << "stop " << stop << ", row " << r;
    }
  }
  // The calculator's window, as the user sees it.
  const std::vector<std::string>& calculator = terminal[1];
  EXPECT_EQ(calculator[4].substr(0, 12), std::string(12, ' '));
  EXPECT_NE(calculator[4].find("\xe2\x94\x8c\xe2\x94\x80"), std::string::npos);  // the frame's corner
  EXPECT_NE(calculator[7].find("36.0000"), std::string::npos);
}

TEST(ConsoleEndToEnd, TheScreenDumpHoldsTheCellsTheTerminalShows) {
  Installation inst;
  ScreenSession s(inst.tool(kColour, {"dialogue"}));
  ASSERT_TRUE(s.wait_for_text("Name:"));
  ScreenDump dump;
  ASSERT_TRUE(s.wait_for_dump([](const ScreenDump& d) { return d.text(3, 2, 5) == "Name:"; }, &dump));
  EXPECT_EQ(dump.writer, 2);
  EXPECT_EQ(dump.cursor_row, 3);
  EXPECT_EQ(dump.cursor_col, 10);
  std::vector<std::string> pane = s.screen();
  for (int r = 0; r < 24; ++r) EXPECT_EQ(qvtest::trimmed(dump.rows[r]), pane[static_cast<std::size_t>(r)]) << "row " << r;
  EXPECT_EQ(dump.attributes[0][0], 0x0B);          // the heading
  EXPECT_EQ(dump.attributes[0][34], 0x0F);         // the title, highlighted
  EXPECT_EQ(dump.attributes[3][10], 0x70);         // the field being edited
  int col = 0;
  int row = 0;
  s.cursor(&col, &row);
  EXPECT_EQ(col, 10);
  EXPECT_EQ(row, 3);
  // The pane shows the attributes as colours: the title bright white.
  EXPECT_NE(s.screen_with_attributes().find("\x1b[97mConsole Test"), std::string::npos) << s.screen_with_attributes();
}

TEST(ConsoleEndToEnd, MenuJumpsAndQuitHandOverThroughTheChainLoader) {
  Installation inst;
  {
    ScreenSession s(inst.tool(kTerminal, {"menu", "1", "Add", "Print", "Change"}));
    ASSERT_TRUE(s.wait_for_row(22, "Select- Quit,Add,Print,Change:"));
    s.send("p\r");
    ASSERT_TRUE(s.wait_for_row(10, "Chosen: Print"));
    s.send("PABCD07\r");
    ASSERT_TRUE(s.wait_for_exit());
    EXPECT_EQ(inst.loader(), "ABCD0002.EXE\nABCD0702.OVR\n");
  }
  {
    ScreenSession s(inst.tool(kColour, {"menu", "2", "Add"}));
    ASSERT_TRUE(s.wait_for_row(22, "Select- Quit,Add:"));
    s.send("Q\r");
    ASSERT_TRUE(s.wait_for_exit());
    EXPECT_EQ(inst.loader(), "ABCD0002.EXE\nABCD0702.OVR\nQVORN.EXE\nQVORN.OVR\n");
  }
  EXPECT_EQ(inst.log(), "menu 2\n");
}

TEST(ConsoleEndToEnd, ClosingWindowsBringsBackWhatWasUnderThem) {
  Installation inst;
  for (int station : {kTerminal, kColour}) {
    ScreenSession s(inst.tool(station, {"windows"}));
    ASSERT_TRUE(s.wait_for_text("Under the windows"));
    std::vector<std::string> before = rows_0_to_23(s);
    s.send(" ");
    ASSERT_TRUE(s.wait_for_text("Window 1"));
    std::vector<std::string> one = rows_0_to_23(s);
    s.send(" ");
    ASSERT_TRUE(s.wait_for_text("Window 2"));
    std::vector<std::string> two = rows_0_to_23(s);
    s.send(" ");
    ASSERT_TRUE(s.wait_for_text("Window 3"));
    // Each close shows the screen as it was before that window opened.
    auto shows = [](const std::vector<std::string>& screen) {
      return [&screen](const std::vector<std::string>& rows) {
        return std::equal(screen.begin(), screen.end(), rows.begin());
      };
    };
    s.send(" ");
    ASSERT_TRUE(s.wait_for(shows(two)));
    s.send(" ");
    ASSERT_TRUE(s.wait_for(shows(one)));
    s.send(" ");
    ASSERT_TRUE(s.wait_for_row(22, "Windows closed."));
    std::vector<std::string> after = rows_0_to_23(s);
    for (int r = 0; r < 22; ++r) EXPECT_EQ(after[static_cast<std::size_t>(r)], before[static_cast<std::size_t>(r)]) << "row " << r;
    s.send(" ");
    ASSERT_TRUE(s.wait_for_exit());
  }
}

TEST(ConsoleEndToEnd, AnUnknownKeySequenceIsTypedAsItsBytesAndEscapeTwiceIsEscape) {
  Installation inst;
  ScreenSession s(inst.tool(kTerminal, {"dialogue"}));
  ASSERT_TRUE(s.wait_for_text("Name:"));
  // ESC O A is no key of the station: its bytes are typed ("OA"; the ESC
  // itself is a control key and ignored).
  s.send("\x1bOAb\r");
  ASSERT_TRUE(s.wait_for_text("Ctrl-C opens the calculator"));
  s.send("\x1b\x1b\r");
  ASSERT_TRUE(s.wait_for_row(22, "Select- Quit,"));
  s.send("q\r");
  ASSERT_TRUE(s.wait_for_exit());
  EXPECT_EQ(inst.log(), "name 0 [OAB]\namount 0 []\nmenu 0\nend\n");
}

TEST(ConsoleEndToEnd, AVideoStationTakesALoneEscapeAndThePcKeys) {
  Installation inst;
  ScreenSession s(inst.tool(kColour, {"dialogue"}));
  ASSERT_TRUE(s.wait_for_text("Name:"));
  s.send("abc\x1b[D\x1b[D\x7f\x1b[3~" + kUp);
  ASSERT_TRUE(s.wait_for_text("Ctrl-C opens the calculator"));
  s.send("\x03");
  ASSERT_TRUE(s.wait_for_text("Calculator-03.00"));
  s.send("\x1b");  // escape alone leaves the calculator
  ASSERT_TRUE(s.wait_for([](const std::vector<std::string>& rows) {
    return rows[4].find("Calculator-") == std::string::npos && rows[8].find("Amount:") != std::string::npos;
  }));
  s.send("\r");
  ASSERT_TRUE(s.wait_for_row(22, "Select- Quit,"));
  s.send("q\r");
  ASSERT_TRUE(s.wait_for_exit());
  EXPECT_EQ(inst.log(), "name 45 [C]\namount 0 []\nmenu 0\nend\n");
}

TEST(ConsoleEndToEnd, CtrlZQuitLeavesTheRunAndGivesTheTerminalBack) {
  Installation inst;
  for (int station : {kTerminal, kColour}) {
    ScreenSession s(inst.tool(station, {"dialogue"}));
    ASSERT_TRUE(s.wait_for_text("Name:"));
    s.send("\x1a");
    ASSERT_TRUE(s.wait_for_row(23, "Abort exit, Quit, Product menu, Module menu:"));
    s.send("x");  // not a choice: the bell and the prompt again
    s.send("q");
    ASSERT_TRUE(s.wait_for_exit());
    EXPECT_EQ(s.exit_status(), 0);
    EXPECT_EQ(s.terminal_settings_after(), s.terminal_settings_before());
    EXPECT_EQ(s.row(23), "");  // the screen was cleared on the way out
  }
}

}  // namespace

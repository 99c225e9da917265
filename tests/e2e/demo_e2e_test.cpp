// The demo as a newcomer meets it. make demo's script on a fresh directory
// compiles the installation and starts the main menu on station 0 in the
// terminal; on the demo's terminal stations one Escape closes a look-up list
// and a help window, while a station whose record defines escape as ESC ESC
// still needs both.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ledger_installation.h"
#include "tests/support/screen_session.h"
#include "tests/support/test_env.h"

namespace {

using qvtest::LedgerInstallation;
using qvtest::ScreenDump;
using qvtest::ScreenSession;
using qvtest::SessionOptions;
using qvtest::TempDir;

const std::string kEscape = "\x1b";
const std::string kF1 = "\x1bOP";
const std::string kF6 = "\x1b[17~";
const char kMainMenu[] = "Select- Quit,Point of Sale,General Ledger,Station,Help,#:";
const char kChartMenu[] = "Select- Quit,Add,Change,Delete,View,Turn Sure Off:";

// The look-up list's foot and the help window's first line, on the chart
// of accounts' screen.
const char kListFoot[] = "<ESC>=Quit";
const char kHelpTitle[] = "ACCOUNT NUMBER";

// The cursor's place at the account number.
constexpr int kNumberRow = 3, kNumberCol = 17;

TEST(DemoEndToEnd, MakeDemoCompilesTheInstallationAndShowsTheMainMenu) {
  TempDir dir;
  SessionOptions o;
  o.program = "/bin/sh";
  // The session runs in its own directory: the script and the build by their full paths.
  namespace fs = std::filesystem;
  o.arguments = {fs::absolute(qvtest::source_dir() + "scripts/demo.sh").string(),
                 fs::absolute(qvtest::test_tools_dir() + "..").string(), dir.path() + "demo"};
  ScreenSession s(o);
  ASSERT_TRUE(s.wait_for_row(22, kMainMenu, 30000));
  std::string heading = s.row(0);
  EXPECT_EQ(heading.rfind("Quorvan+ Altemis", 0), 0u) << heading;
  EXPECT_NE(heading.find("Main Menu"), std::string::npos) << heading;
  const std::map<int, std::string> kRows = {{4, "Select A Module"},
                                            {7, "1   Point of Sale"},
                                            {9, "2   General Ledger"},
                                            {12, "Station    This Station's Set-Up"},
                                            {13, "Help       Using This Menu"},
                                            {14, "Quit       To The Operating System"}};
  for (const auto& [row, text] : kRows) EXPECT_NE(s.row(row).find(text), std::string::npos) << s.row(row);
  for (const char* file : {"files/UTMESSAG.DAT", "user/UTCONFIG.DAT", "user/QVGL01DS.DAT", ".compiled"})
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "demo/" + file)) << file;

  // Help: the menu's text, then on its second page the keys; one Escape
  // closes it.
  s.send("H\r");
  ASSERT_TRUE(s.wait_for_text("The Main Menu starts the modules"));
  EXPECT_TRUE(s.wait_for_text("Up/Dn Arrows to see more."));
  s.send("\x1b[B");
  ASSERT_TRUE(s.wait_for_text("Ctrl-C     at a field's start: the calculator"));
  s.send(kEscape);
  ASSERT_TRUE(s.wait_for([](const std::vector<std::string>& rows) {
    return rows.size() > 22 && rows[22].find(kMainMenu) != std::string::npos &&
           rows[13].find("Help       Using This Menu") != std::string::npos;
  }));
  s.send("Q\r");
  ASSERT_TRUE(s.wait_for_exit());
  EXPECT_EQ(s.exit_status(), 0);
  EXPECT_EQ(s.terminal_settings_after(), s.terminal_settings_before());
}

// A station of the demo installation at the chart of accounts' View, its
// cursor at the account number.
class ChartStation {
 public:
  ChartStation(const LedgerInstallation& inst, int station) {
    SessionOptions o;
    o.program = inst.programs() + "QVORN.EXE";
    o.environment = inst.environment(station);
    o.working_directory = inst.root();
    session_ = std::make_unique<ScreenSession>(o);
  }

  bool open_view() {
    if (!s().wait_for_row(22, kMainMenu)) return false;
    s().send("2\r");
    if (!s().wait_for_text("1 Chart of Accounts")) return false;
    s().send("1\r");
    if (!s().wait_for_row(22, kChartMenu)) return false;
    return type("V\r", [](const ScreenDump& d) { return at_number(d); });
  }

  // Types the keys and waits for a key wait after them that satisfies `ready`.
  bool type(const std::string& keys, const std::function<bool(const ScreenDump&)>& ready) {
    ScreenDump before;
    long mark = s().read_dump(&before) ? before.count : 0;
    s().send(keys);
    ScreenDump d;
    return s().wait_for_dump([&](const ScreenDump& x) { return x.count > mark && ready(x); }, &d);
  }

  static bool shows(const ScreenDump& d, const std::string& text) {
    for (const std::string& row : d.rows)
      if (row.find(text) != std::string::npos) return true;
    return false;
  }
  static bool at_number(const ScreenDump& d) { return d.cursor_row == kNumberRow && d.cursor_col == kNumberCol; }
  static bool closed(const ScreenDump& d, const std::string& text) { return at_number(d) && !shows(d, text); }

  ScreenSession& s() { return *session_; }

 private:
  std::unique_ptr<ScreenSession> session_;
};

TEST(DemoEndToEnd, OneEscapeClosesALookUpListAndAHelpWindowOnATerminalStation) {
  LedgerInstallation inst;
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  ChartStation station(inst, 0);
  ASSERT_TRUE(station.open_view());
  ASSERT_TRUE(station.type(kF6, [](const ScreenDump& d) { return ChartStation::shows(d, kListFoot); }));
  EXPECT_TRUE(station.type(kEscape, [](const ScreenDump& d) { return ChartStation::closed(d, kListFoot); }));
  ASSERT_TRUE(station.type(kF1, [](const ScreenDump& d) { return ChartStation::shows(d, kHelpTitle); }));
  EXPECT_TRUE(station.type(kEscape, [](const ScreenDump& d) { return ChartStation::closed(d, kHelpTitle); }));
}

// Station 4 is the demo's terminal but for its escape key of two bytes.
const std::map<std::string, std::string> kTwoByteEscape = {
    {"test/station.def",
     "tables\n"
     "station 4 like 0\n"
     "  name \"TWO ESCAPES\"\n"
     "  key escape \"\\e\\e\"\n"}};

TEST(DemoEndToEnd, AStationWhoseEscapeIsEscEscStillNeedsBoth) {
  LedgerInstallation inst(kTwoByteEscape);
  ASSERT_TRUE(inst.compiled()) << inst.messages();
  ChartStation station(inst, 4);
  ASSERT_TRUE(station.open_view());
  const std::vector<std::pair<std::string, const char*>> kWindows = {{kF6, kListFoot}, {kF1, kHelpTitle}};
  for (const auto& [key, text] : kWindows) {
    const std::string shown = text;
    ASSERT_TRUE(station.type(key, [&](const ScreenDump& d) { return ChartStation::shows(d, shown); })) << shown;
    // The first ESC only begins a sequence: the window stays while the
    // program waits for the next byte.
    EXPECT_TRUE(station.type(kEscape, [&](const ScreenDump& d) { return ChartStation::shows(d, shown); })) << shown;
    EXPECT_TRUE(station.type(kEscape, [&](const ScreenDump& d) { return ChartStation::closed(d, shown); })) << shown;
  }
}

}  // namespace

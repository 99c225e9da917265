// The suite's main menu and station set-up in a terminal: QVORN.EXE on a
// station that is set up hands over to a module menu through the chain
// loader; on a station that is not, it sets the station up, and the next
// start shows what was stored.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/message_fixtures.h"
#include "tests/support/screen_session.h"
#include "tests/support/system_fixtures.h"
#include "tests/support/test_env.h"

namespace {

using qvtest::ScreenSession;
using qvtest::TempDir;

// Each test builds its own installation, so no test sees another's log or stored station.
// `programs` must stay declared before `log`, whose initializer calls it.
struct Installation {
  TempDir programs;  // the logging chain loader
  TempDir user;
  TempDir files;
  std::string log = programs.file("loader.log");

  Installation() {
    qvtest::write_logging_loader(programs.path(), log);
    // Only station 0 gets a record here; a start as station 5 finds none and so lands in the
    // set-up screen.
    qvtest::write_config(user.path(), {{0, qvtest::terminal_station_record("FRONT", "03/15/95")}}, 1);
    qvtest::write_application_table(user.path(), {{"QVPS", "01"}, {"QVGL", "01"}});
    qvtest::write_path_table(user.path(), {"/opt/ps/", "/opt/gl/"});
    qvtest::write_descriptor(user.path(), "QVPS", "01", "Northwind", {{0, 1}});
    // The pair's second number picks the program path, counted from 1: program 0 with 2 gives
    // "/opt/gl/", which the hand-over test expects in the loader's log. Reordering the path table
    // would break that.
    qvtest::write_descriptor(user.path(), "QVGL", "01", "Northwind", {{0, 2}});
    qvtest::write_message_file(files.path(), {{62, {'I', 0, 1, "Invalid Entry - Try Again"}}});
  }

  // The station number reaches the program only through TERMNO; the directories stay the same, so
  // a second call can start the program again over what the first run stored.
  qvtest::SessionOptions main_menu(int station) const {
    qvtest::SessionOptions o;
    o.program = qvtest::program_dir() + "QVORN.EXE";
    o.environment = {{"TPROGS", programs.path()}, {"TUSER", user.path()}, {"TFILES", files.path()},
                     {"TERMNO", std::to_string(station)}};
    return o;
  }
};

TEST(MainMenuScreen, HandsOverToTheModuleMenuChosen) {
  Installation in;
  ScreenSession s(in.main_menu(0));
  // The prompt is waited for first, since the row checks after it read the screen as it stands.
  ASSERT_TRUE(s.wait_for_row(22, "Select- Quit,Point of Sale,General Ledger,Station,Help,#:"));
  EXPECT_NE(s.row(0).find("Main Menu"), std::string::npos) << s.row(0);
  EXPECT_NE(s.row(7).find("1   Point of Sale"), std::string::npos) << s.row(7);
  EXPECT_NE(s.row(9).find("2   General Ledger"), std::string::npos) << s.row(9);
  s.send("2\r");
  ASSERT_TRUE(s.wait_for_exit());
  // Program and overlay are logged in that order, one to a line, both under the path of the
  // application chosen.
  EXPECT_EQ(qvtest::read_file(in.log), "/opt/gl/QVGL0002.EXE\n/opt/gl/QVGL0002.OVR\n");
}

TEST(MainMenuScreen, QuitLeavesForTheOperatingSystem) {
  Installation in;
  ScreenSession s(in.main_menu(0));
  ASSERT_TRUE(s.wait_for_row(22, "Select- Quit,"));
  s.send("Q\r");
  ASSERT_TRUE(s.wait_for_exit());
  EXPECT_EQ(s.exit_status(), 0);
  EXPECT_EQ(s.terminal_settings_after(), s.terminal_settings_before());
  // An empty log shows that quitting chained to no program.
  EXPECT_EQ(qvtest::read_file(in.log), "");
}

TEST(MainMenuScreen, AStationNotSetUpIsSetUpAndTheNextStartShowsIt) {
  Installation in;
  {
    ScreenSession s(in.main_menu(5));
    ASSERT_TRUE(s.wait_for_row(22, "Select- Quit,Change,Save,Help:"));
    EXPECT_NE(s.row(0).find("Specify Station"), std::string::npos) << s.row(0);
    EXPECT_NE(s.row(6).find("UNDEFINED"), std::string::npos) << s.row(6);
    s.send("C\r");
    ASSERT_TRUE(s.wait_for_row(22, "Change Selected."));
    // Five entries answer the change: the name, a bare RTN, the date and two more bare RTNs, after
    // which the menu returns.
    s.send("DESK FIVE\r");
    s.send("\r");
    s.send("03/20/95\r");
    s.send("\r\r");
    ASSERT_TRUE(s.wait_for_row(22, "Select- Quit,Change,Save,Help:"));
    EXPECT_NE(s.row(10).find("03/20/95"), std::string::npos) << s.row(10);
    s.send("S\r");
    ASSERT_TRUE(s.wait_for_row(0, "Main Menu"));
    // Station 0 holds 03/15/95, so this date can only come from the entry just made.
    EXPECT_NE(s.row(0).find("03/20/95"), std::string::npos) << s.row(0);
    s.send("Q\r");
    ASSERT_TRUE(s.wait_for_exit());
    EXPECT_EQ(s.exit_status(), 0);
  }
  // A new process over the same directories, so the date and name must come from storage.
  ScreenSession again(in.main_menu(5));
  ASSERT_TRUE(again.wait_for_row(22, "Select- Quit,Point of Sale,General Ledger,Station,Help,#:"));
  EXPECT_NE(again.row(0).find("03/20/95"), std::string::npos) << again.row(0);
  again.send("S\r");
  ASSERT_TRUE(again.wait_for_row(0, "Specify Station"));
  EXPECT_NE(again.row(6).find("DESK FIVE"), std::string::npos) << again.row(6);
}

}  // namespace

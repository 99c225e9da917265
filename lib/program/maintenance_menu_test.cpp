// The maintenance menu's sure flag: on at the start, switched by its fifth
// entry without leaving the menu, and asking the question only while on.
#include "lib/program/maintenance_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "lib/dispatch/dispatcher.h"
#include "lib/run/program.h"
#include "tests/support/console_station.h"
#include "tests/support/console_stub.h"

namespace {

MaintenanceMenu g_menu;
MaintenanceChoice g_choice;
bool g_sure = false;

int16_t run_menu() {
  g_choice = choose_maintenance_entry(g_menu);
  g_sure = is_sure(g_menu);
  return 0;
}

const ProgramTableEntry kTable[] = {{"TEST00", run_menu, "00"}, {nullptr, nullptr, nullptr}};

// The menu from its start, the keys typed, as a program under the dispatcher.
void run_with(const std::string& keys) {
  install_program_table(kTable, "TEST0002.OVR");
  set_program_identity("TEST", "01.00", 0, "Menu Test");
  qvtest::ConsoleStub console(qvtest::xterm_station_record());
  console.type_in_bursts(keys);
  g_menu = start_maintenance_menu();
  int16_t status = -1;
  run_program("TEST0002.OVR", &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(console.unread(), "") << keys;
}

struct SureCase {
  const char* what;
  std::string keys;  // the menu's answers, then the question's (when asked)
  MaintenanceChoice choice;
  char sure;
  const char* switch_entry;
  bool confirmed;
};

const SureCase kCases[] = {
    {"starts on and asks", "D\rN\r", MaintenanceChoice::kDelete, 'Y', "Turn Sure Off", false},
    {"starts on, Y confirms", "A\rY\r", MaintenanceChoice::kAdd, 'Y', "Turn Sure Off", true},
    {"switched off asks nothing", "T\rC\r", MaintenanceChoice::kChange, 'N', "Turn Sure On", true},
    {"switched off and on asks again", "T\rT\rV\rN\r", MaintenanceChoice::kView, 'Y', "Turn Sure Off", false},
};

TEST(MaintenanceMenu, TheSureSwitchTurnsTheQuestionOffAndOn) {
  for (const SureCase& c : kCases) {
    run_with(c.keys);
    EXPECT_EQ(g_choice, c.choice) << c.what;
    EXPECT_EQ(g_menu.sure, c.sure) << c.what;
    EXPECT_STREQ(g_menu.entries[5], c.switch_entry) << c.what;
    EXPECT_EQ(g_sure, c.confirmed) << c.what;
  }
}

}  // namespace

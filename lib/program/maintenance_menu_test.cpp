// The maintenance menu's sure flag: on at the start, switched by its fifth
// entry without leaving the menu, and asking the question only while on;
// and the access codes its entries ask for.
#include "lib/program/maintenance_menu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "lib/dispatch/dispatcher.h"
#include "lib/run/program.h"
#include "tests/support/console_station.h"
#include "tests/support/console_stub.h"
#include "tests/support/system_fixtures.h"
#include "tests/support/test_env.h"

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

// The menu from its start, the keys typed, as a program under the dispatcher
// (of module TEST, which has no access codes, unless another is given).
void run_with(const std::string& keys, const char* module = "TEST",
              std::initializer_list<MaintenanceChoice> choices = {MaintenanceChoice::kAdd, MaintenanceChoice::kChange,
                                                                  MaintenanceChoice::kDelete,
                                                                  MaintenanceChoice::kView}) {
  install_program_table(kTable, "TEST0002.OVR");
  set_program_identity(module, "01.00", 0, "Menu Test");
  std::strcpy(g_program.company, "AB");
  qvtest::ConsoleStub console(qvtest::xterm_station_record());
  console.type_in_bursts(keys);
  g_menu = start_maintenance_menu(choices);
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

// A menu without Delete (the employees'): the switch is its fourth entry.
TEST(MaintenanceMenu, AShorterMenuEndsWithItsSwitch) {
  run_with("T\r|V\r", "TEST",
           {MaintenanceChoice::kAdd, MaintenanceChoice::kChange, MaintenanceChoice::kView});
  EXPECT_EQ(g_menu.count, 4);
  EXPECT_STREQ(g_menu.entries[3], "View");
  EXPECT_STREQ(g_menu.entries[4], "Turn Sure On");
  EXPECT_EQ(g_menu.entries[5], nullptr);
  EXPECT_EQ(g_choice, MaintenanceChoice::kView);
  EXPECT_TRUE(g_sure);
}

// Company AB of module QVGL has access codes for Add (105), Change (106)
// and Delete (102): each is asked, and a wrong one shows the menu again.
TEST(MaintenanceMenu, AddChangeAndDeleteAskForTheirAccessCodes) {
  qvtest::TempDir user;
  qvtest::write_descriptor(user.path(), "QVGL", "AB", "Northwind", {}, {{102, 1234}, {105, 1111}, {106, 2222}});
  setenv("TUSER", user.path().c_str(), 1);
  // The refusal's message window takes a key; the last answer is the sure
  // question's.
  run_with("D\r|9999\r|\r|A\r|1111\r|N\r", "QVGL");
  EXPECT_EQ(g_choice, MaintenanceChoice::kAdd);
  run_with("C\r|2222\r|N\r", "QVGL");
  EXPECT_EQ(g_choice, MaintenanceChoice::kChange);
  run_with("D\r|1234\r|N\r", "QVGL");
  EXPECT_EQ(g_choice, MaintenanceChoice::kDelete);
  run_with("V\r|N\r", "QVGL");
  EXPECT_EQ(g_choice, MaintenanceChoice::kView);
  unsetenv("TUSER");
}

}  // namespace

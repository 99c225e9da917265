// The menu of a maintenance program: its entries ("Add", "Change", "Delete",
// "View", or "Edit") and, last, the sure switch, "Turn Sure Off" while the
// "ARE YOU SURE" question is asked and "Turn Sure On" while it is not. Every
// such menu starts with the question asked. Quit goes back to the module
// menu (it does not return).
#pragma once

#include <cstdint>
#include <initializer_list>

#include "lib/console/menu.h"

// What the user chose; the sure switch is handled by the menu itself.
enum class MaintenanceChoice { kAdd, kChange, kDelete, kView, kEdit };

constexpr int kMaintenanceChoiceLimit = 5;

struct MaintenanceMenu {
  char sure = 'N';    // 'Y' while the question is asked
  int16_t count = 0;  // entries, the switch included
  // entries[1..count] as select_menu_entry takes them; the last is the switch.
  const char* entries[kMaintenanceChoiceLimit + 2] = {};
  MaintenanceChoice choices[kMaintenanceChoiceLimit] = {};  // entries 1..count - 1
};

// A menu as it starts, the question asked ("Turn Sure Off"): the choices in
// the order given (at most five; the chart of accounts' by default).
MaintenanceMenu start_maintenance_menu(std::initializer_list<MaintenanceChoice> choices = {
                                           MaintenanceChoice::kAdd, MaintenanceChoice::kChange,
                                           MaintenanceChoice::kDelete, MaintenanceChoice::kView});

// Shows the menu until an entry other than the switch is chosen and
// allowed; each choice of the switch turns the question off or on. Add,
// Change and Delete each ask for the company's access code of their
// operation (105, 106, 102) when it has one; a refusal shows its status and
// the menu is shown again. View and Edit ask none.
[[nodiscard]] MaintenanceChoice choose_maintenance_entry(MaintenanceMenu& menu);

// What each entry of a maintenance menu does; an entry without one (null)
// does nothing and the menu is shown again.
using MaintenanceAction = void (*)();
struct MaintenanceActions {
  MaintenanceAction add = nullptr;
  MaintenanceAction change = nullptr;
  MaintenanceAction remove = nullptr;  // Delete
  MaintenanceAction view = nullptr;
  MaintenanceAction edit = nullptr;
};

// Shows the menu and runs the action of each entry chosen, again and again,
// until Quit leaves the program (it does not return).
[[noreturn]] void run_maintenance_menu(MaintenanceMenu& menu, const MaintenanceActions& actions);

// Applies the switch once (the menu's last entry).
void switch_sure_question(MaintenanceMenu& menu);

// The "ARE YOU SURE" question, asked only while the sure flag is on: true
// when the user answers Y or the question is off.
[[nodiscard]] bool is_sure(const MaintenanceMenu& menu);

// The menu of a maintenance program: "Add", "Change", "Delete", "View" and
// the sure switch, "Turn Sure Off" while the "ARE YOU SURE" question is
// asked and "Turn Sure On" while it is not. Every such menu starts with the
// question asked. Quit goes back to the module menu (it does not return).
#pragma once

#include <cstdint>

#include "lib/console/menu.h"

// What the user chose; the sure switch is handled by the menu itself.
enum class MaintenanceChoice { kAdd, kChange, kDelete, kView };

struct MaintenanceMenu {
  char sure = 'N';  // 'Y' while the question is asked
  // entries[1..5] as select_menu_entry takes them; the fifth is the switch.
  const char* entries[6] = {nullptr, "Add", "Change", "Delete", "View", "Turn Sure Off"};
};

// A menu as it starts: the question asked, "Turn Sure Off".
MaintenanceMenu start_maintenance_menu();

// Shows the menu until an entry other than the switch is chosen and
// allowed; each choice of the switch turns the question off or on. Add,
// Change and Delete each ask for the company's access code of their
// operation (105, 106, 102) when it has one; a refusal shows its status and
// the menu is shown again. View asks none.
[[nodiscard]] MaintenanceChoice choose_maintenance_entry(MaintenanceMenu& menu);

// Applies the switch once (the menu's fifth entry).
void switch_sure_question(MaintenanceMenu& menu);

// The "ARE YOU SURE" question, asked only while the sure flag is on: true
// when the user answers Y or the question is off.
[[nodiscard]] bool is_sure(const MaintenanceMenu& menu);

/*
 * Keeps a menu as two parallel lists, texts for the screen and choices for the program, with the
 * sure switch in the slot after the last choice. Choosing loops until an allowed entry is picked,
 * and running maps that choice to its action and starts over.
 */
#include "lib/program/maintenance_menu.h"

#include "lib/dialogues/authorization.h"
#include "lib/run/program.h"
#include "lib/system/company.h"
#include "lib/text/file_status.h"
#include "lib/text/message.h"

namespace {

// Each choice's entry word and the access-code operation it asks for (0:
// none), in the order of MaintenanceChoice.
struct ChoiceEntry {
  const char* word;
  int16_t operation;
};
// Indexed by the enum's value, so a new choice needs its row at the same position.
constexpr ChoiceEntry kChoiceEntries[] = {
    {"Add", 105}, {"Change", 106}, {"Delete", 102}, {"View", 0}, {"Edit", 0},
};

const ChoiceEntry& entry_of(MaintenanceChoice choice) { return kChoiceEntries[static_cast<int>(choice)]; }

bool is_allowed(MaintenanceChoice choice) {
  int16_t operation = entry_of(choice).operation;
  if (operation == 0) return true;
  int16_t status = check_authorization(g_program.module, g_program.company, operation);
  if (status == kOk) return true;
  show_message(0, status, "");
  return false;
}

}  // namespace

MaintenanceMenu start_maintenance_menu(std::initializer_list<MaintenanceChoice> choices) {
  MaintenanceMenu menu;
  for (MaintenanceChoice c : choices) {
    // Five choices and the switch fill entries[1] to entries[6], the last element of the array.
    if (menu.count == kMaintenanceChoiceLimit) break;
    menu.choices[menu.count] = c;
    // Texts count from 1 and choices from 0: the first choice goes to choices[0] and entries[1].
    menu.entries[++menu.count] = entry_of(c).word;
  }
  ++menu.count;  // the switch
  // A new menu holds 'N', so this one switch turns the question on and also writes the switch's
  // text; count must already include the switch.
  switch_sure_question(menu);
  return menu;
}

void run_maintenance_menu(MaintenanceMenu& menu, const MaintenanceActions& actions) {
  for (;;) {
    MaintenanceAction action = nullptr;
    switch (choose_maintenance_entry(menu)) {
      case MaintenanceChoice::kAdd:
        action = actions.add;
        break;
      case MaintenanceChoice::kChange:
        action = actions.change;
        break;
      case MaintenanceChoice::kDelete:
        action = actions.remove;
        break;
      case MaintenanceChoice::kView:
        action = actions.view;
        break;
      case MaintenanceChoice::kEdit:
        action = actions.edit;
        break;
    }
    if (action != nullptr) action();
  }
}

void switch_sure_question(MaintenanceMenu& menu) {
  menu.sure = menu.sure == 'Y' ? 'N' : 'Y';
  // The text names what the next switch will do, not the present state.
  menu.entries[menu.count] = menu.sure == 'Y' ? "Turn Sure Off" : "Turn Sure On";
}

MaintenanceChoice choose_maintenance_entry(MaintenanceMenu& menu) {
  for (;;) {
    int16_t entry = select_menu_entry(menu.entries, menu.count, kProgramMenu);
    if (entry == menu.count) {
      switch_sure_question(menu);
    } else if (entry >= 1 && entry < menu.count && is_allowed(menu.choices[entry - 1])) {
      return menu.choices[entry - 1];
    }
  }
}

// While the flag is off the test ends at its first half and no question appears.
bool is_sure(const MaintenanceMenu& menu) { return menu.sure != 'Y' || confirm_yes_no() == 1; }

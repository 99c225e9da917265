#include "lib/program/maintenance_menu.h"

namespace {

constexpr int16_t kEntryCount = 5;
constexpr int16_t kSureSwitch = 5;

}  // namespace

MaintenanceMenu start_maintenance_menu() {
  MaintenanceMenu menu;
  switch_sure_question(menu);
  return menu;
}

void switch_sure_question(MaintenanceMenu& menu) { toggle_sure_prompt(&menu.sure, menu.entries); }

MaintenanceChoice choose_maintenance_entry(MaintenanceMenu& menu) {
  for (;;) {
    switch (select_menu_entry(menu.entries, kEntryCount, kProgramMenu)) {
      case 1:
        return MaintenanceChoice::kAdd;
      case 2:
        return MaintenanceChoice::kChange;
      case 3:
        return MaintenanceChoice::kDelete;
      case 4:
        return MaintenanceChoice::kView;
      case kSureSwitch:
        switch_sure_question(menu);
        break;
      default:
        break;
    }
  }
}

bool is_sure(const MaintenanceMenu& menu) { return menu.sure != 'Y' || confirm_yes_no() == 1; }

#include "lib/program/maintenance_menu.h"

#include "lib/data/file_status.h"
#include "lib/dispatch/start_up.h"
#include "lib/system/company.h"
#include "lib/text/message.h"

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

bool is_authorized(int16_t operation) {
  int16_t status = check_authorization(g_program.module, g_program.company, operation);
  if (status == kOk) return true;
  show_message(0, status, "");
  return false;
}

void run_maintenance_menu(MaintenanceMenu& menu, const MaintenanceActions& actions) {
  for (;;) {
    switch (choose_maintenance_entry(menu)) {
      case MaintenanceChoice::kAdd:
        if (is_authorized(actions.add_operation)) actions.add();
        break;
      case MaintenanceChoice::kChange:
        if (is_authorized(actions.change_operation)) actions.change();
        break;
      case MaintenanceChoice::kDelete:
        if (is_authorized(actions.delete_operation)) actions.remove();
        break;
      case MaintenanceChoice::kView:
        actions.view();
        break;
    }
  }
}

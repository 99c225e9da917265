#include "lib/program/maintenance_menu.h"

#include "lib/run/program.h"
#include "lib/system/company.h"
#include "lib/text/file_status.h"
#include "lib/text/message.h"

namespace {

constexpr int16_t kEntryCount = 5;
constexpr int16_t kSureSwitch = 5;

// The entries 1-4 and the access-code operation each asks for (0: none).
struct EntryChoice {
  MaintenanceChoice choice;
  int16_t operation;
};
constexpr EntryChoice kEntries[] = {
    {MaintenanceChoice::kAdd, 105},
    {MaintenanceChoice::kChange, 106},
    {MaintenanceChoice::kDelete, 102},
    {MaintenanceChoice::kView, 0},
};

bool is_allowed(int16_t operation) {
  if (operation == 0) return true;
  int16_t status = check_authorization(g_program.module, g_program.company, operation);
  if (status == kOk) return true;
  show_message(0, status, "");
  return false;
}

}  // namespace

MaintenanceMenu start_maintenance_menu() {
  MaintenanceMenu menu;
  switch_sure_question(menu);
  return menu;
}

void switch_sure_question(MaintenanceMenu& menu) { toggle_sure_prompt(&menu.sure, menu.entries); }

MaintenanceChoice choose_maintenance_entry(MaintenanceMenu& menu) {
  for (;;) {
    int16_t entry = select_menu_entry(menu.entries, kEntryCount, kProgramMenu);
    if (entry == kSureSwitch) {
      switch_sure_question(menu);
    } else if (entry >= 1 && entry < kSureSwitch && is_allowed(kEntries[entry - 1].operation)) {
      return kEntries[entry - 1].choice;
    }
  }
}

bool is_sure(const MaintenanceMenu& menu) { return menu.sure != 'Y' || confirm_yes_no() == 1; }

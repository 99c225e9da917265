/*
 * Runs the ledger's menu: once the program start succeeds, the working date and the flag bytes are
 * settled before control passes to the numbered menu.
 */
#include "gl/masters/menu/module_menu.h"

#include "gl/ledger/ledger_files.h"
#include "lib/program/module_menu.h"
#include "lib/program/program_start.h"
#include "lib/text/file_status.h"

// Decides which numbers run_numbered_menu accepts: 29 passes, 30 does not.
bool is_menu_program_number(int16_t number) { return (number >= 1 && number <= 29) || number == 50 || number == 51; }

void reset_program_flags() { clear_program_path_bytes({52, 98}); }

int16_t run_module_menu() {
  // Without its forms the menu cannot be shown.
  int16_t status = begin_program({kLedgerModule, "03.00", 0, "General Ledger"});
  if (status != kOk) return status;
  ask_for_working_date_when_none();
  reset_program_flags();
  run_numbered_menu(is_menu_program_number, start_numbered_program);
}

/*
 * Fills one table of function pointers through which lib/run reaches the higher layers;
 * chain_to_program, for one, arrives at hand_over_to_program this way. Two small adapters fit
 * print_console and show_help to their hooks.
 */
#include "lib/dispatch/run_hooks.h"

#include "lib/console/console_output.h"
#include "lib/console/help.h"
#include "lib/console/message_window.h"
#include "lib/console/screen.h"
#include "lib/console/station_start.h"
#include "lib/data/journal.h"
#include "lib/data/system_start.h"
#include "lib/dispatch/dispatcher.h"
#include "lib/run/hooks.h"

namespace {

// The "%s" keeps a percent sign inside `text` from being read as a format.
void print_text(const char* text) { print_console("%s", text); }

// Program 0, section 0, key letter 'X': the standard keys' text.
void show_standard_keys() { (void)show_help(0, 0, 'X', 0); }

}  // namespace

void install_run_hooks() {
  RunHooks hooks;
  hooks.message_window = display_message;
  hooks.final_line = show_final_line;
  hooks.console_text = print_text;
  hooks.console_key = get_key;
  hooks.hand_over = hand_over_to_program;
  hooks.finish_run = end_run;
  hooks.start_run = init_system;
  hooks.slot_freed = detach_journal;
  hooks.file_table_emptied = reset_journals;
  hooks.start_console = init_station;
  hooks.standard_keys_help = show_standard_keys;
  // The filled table is handed over in one call, after the last hook is set.
  set_run_hooks(hooks);
}

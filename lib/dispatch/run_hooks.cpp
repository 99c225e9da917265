#include "lib/dispatch/run_hooks.h"

#include "lib/console/console_output.h"
#include "lib/console/message_window.h"
#include "lib/console/screen.h"
#include "lib/dispatch/dispatcher.h"
#include "lib/run/hooks.h"

namespace {

void print_text(const char* text) { print_console("%s", text); }

int16_t wait_for_key() { return get_key(0); }

}  // namespace

void install_run_hooks() {
  RunHooks hooks;
  hooks.show_message = display_message;
  hooks.show_line = show_final_line;
  hooks.print_text = print_text;
  hooks.wait_for_key = wait_for_key;
  hooks.chain_to_program = hand_over_to_program;
  hooks.exit_program = end_run;
  set_run_hooks(hooks);
}

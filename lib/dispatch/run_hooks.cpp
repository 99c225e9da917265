#include "lib/dispatch/run_hooks.h"

#include "lib/console/console_output.h"
#include "lib/console/message_window.h"
#include "lib/console/screen.h"
#include "lib/dispatch/dispatcher.h"
#include "lib/run/hooks.h"

namespace {

void print_text(const char* text) { print_console("%s", text); }

}  // namespace

void install_run_hooks() {
  RunHooks hooks;
  hooks.message_window = display_message;
  hooks.final_line = show_final_line;
  hooks.console_text = print_text;
  hooks.console_key = get_key;
  hooks.hand_over = hand_over_to_program;
  hooks.finish_run = end_run;
  set_run_hooks(hooks);
}

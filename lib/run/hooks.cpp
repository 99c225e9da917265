/*
 * Keeps one set of hooks for the whole process and calls each only when it is set.
 */
#include "lib/run/hooks.h"

#include <cstdlib>

#include "platform/process.h"

namespace {

RunHooks g_hooks;

}  // namespace

void set_run_hooks(const RunHooks& hooks) { g_hooks = hooks; }

const RunHooks& run_hooks() { return g_hooks; }

void exit_program(int16_t signal) {
  // The hook does not return, so the lines below run only without one.
  if (g_hooks.finish_run != nullptr) g_hooks.finish_run(signal);
  platform::restore_default_signals();
  // Signal 2 gives 255, 0 gives 0 and -1 gives 1.
  platform::end_process(signal > 0 ? 255 : signal == 0 ? 0 : 1);
}

void chain_to_program(const char* name) {
  if (g_hooks.hand_over != nullptr) g_hooks.hand_over(name);
  // Nothing to hand over to: the run cannot go on.
  exit_program(-1);
}

void print_hook_text(const char* text) {
  if (g_hooks.console_text != nullptr) g_hooks.console_text(text);
}

int16_t hook_key(int16_t mode) { return g_hooks.console_key != nullptr ? g_hooks.console_key(mode) : 0; }

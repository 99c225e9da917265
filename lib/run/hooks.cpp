#include "lib/run/hooks.h"

#include <cstdlib>

#include "platform/process.h"

namespace {

RunHooks g_hooks;

}  // namespace

void set_run_hooks(const RunHooks& hooks) { g_hooks = hooks; }

const RunHooks& run_hooks() { return g_hooks; }

void exit_program(int16_t signal) {
  if (g_hooks.exit_program != nullptr) g_hooks.exit_program(signal);
  platform::restore_default_signals();
  platform::end_process(signal > 0 ? 255 : signal == 0 ? 0 : 1);
}

void chain_to_program(const char* name) {
  if (g_hooks.chain_to_program != nullptr) g_hooks.chain_to_program(name);
  // Nothing to hand over to: the run cannot go on.
  exit_program(-1);
}

void print_hook_text(const char* text) {
  if (g_hooks.print_text != nullptr) g_hooks.print_text(text);
}

int16_t wait_for_hook_key() { return g_hooks.wait_for_key != nullptr ? g_hooks.wait_for_key() : 0; }

// The hooks by which the lower layers reach the higher ones without
// including them: the message window (lib/console), the console's text and
// keys, the hand-over to another program and the end of the run
// (lib/dispatch); and, inside one layer, the file table and the screen the
// files of their folder that start on their first use. install_run_hooks
// (lib/dispatch/run_hooks.h) sets them at the start of every executable.
#pragma once

#include <cstdint>

struct RunHooks {
  // Shows message `number` (show_message); returns the number.
  int16_t (*message_window)(int16_t origin, int16_t number, const char* text) = nullptr;
  // Shows a line where the user sees it now: row 23 once the station is set
  // up, else as console text (a failure that ends the run).
  void (*final_line)(const char* line) = nullptr;
  // Sends text to the console and flushes it.
  void (*console_text)(const char* text) = nullptr;
  // Reads a key as get_key does: mode < 0 peeks (0 when none), 0 waits.
  int16_t (*console_key)(int16_t mode) = nullptr;
  // Hands over to the program of that name; never returns.
  void (*hand_over)(const char* name) = nullptr;
  // Ends the run; never returns.
  void (*finish_run)(int16_t signal) = nullptr;

  // The run's start (init_system), at the file table's first use.
  void (*start_run)() = nullptr;
  // The journal's part when the file table frees a slot, and when it is
  // emptied (lib/data/journal).
  void (*slot_freed)(int16_t slot) = nullptr;
  void (*file_table_emptied)() = nullptr;
  // The console's start on the station (init_station), at the screen's
  // first use; returns the station's number.
  int16_t (*start_console)() = nullptr;
  // Function key 1 in a text window: the standard keys' help text.
  void (*standard_keys_help)() = nullptr;
};

void set_run_hooks(const RunHooks& hooks);
const RunHooks& run_hooks();

// Ends the run: signal > 0 after a signal (exit status 255), 0 a normal end
// (status 0), kRunFailed a fatal end (status 1). Without its hook the process
// just ends with that status.
[[noreturn]] void exit_program(int16_t signal);

// Hands over to the logical program `name` ("P00", "PQVGL15", "MAINMENU").
[[noreturn]] void chain_to_program(const char* name);

// Console text and a key through the hooks (nothing, and 0, without them).
void print_hook_text(const char* text);
int16_t hook_key(int16_t mode);

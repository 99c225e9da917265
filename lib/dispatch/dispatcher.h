// The dispatcher: the executable's main routine, its table of logical
// programs, and the hand-over from one program to the next.
#pragma once

#include <cstdint>

#include "lib/run/hooks.h"

// One row of an executable's program table; the table ends with a null id.
struct ProgramTableEntry {
  const char* id;            // "QVGL15", "SORT00"
  int16_t (*entry)();        // null when another executable holds the program
  const char* executable;    // "04": the executable that holds it
};

constexpr int kNextProgramSize = 80;

// The logical name of the next program; empty means the main menu.
extern char g_next_program[kNextProgramSize];

extern const char kMainMenuName[];   // "QVORN.OVR"
extern const char kLoaderName[];     // "QVORNC.EXE"

// What an executable tells the dispatcher about itself: its table and its
// own logical name ("QVGL0402.OVR").
void install_program_table(const ProgramTableEntry* table, const char* own_logical_name);

[[noreturn]] void run_dispatcher(int argc, char** argv);
void run_program(const char* name, int16_t* status);
[[nodiscard]] int16_t find_program_entry(const char* id);
[[nodiscard]] int16_t exec_chain_loader(const char* name, const char* number);
void check_exec_error(int result);
[[noreturn]] void return_to_dispatcher(int16_t code);
// What chain_to_program (lib/run/hooks.h) does: the hand-over to `name`.
[[noreturn]] void hand_over_to_program(const char* name);
// What exit_program (lib/run/hooks.h) does: printer, locks, files and
// console let go, then the process ends with the status of `signal`.
[[noreturn]] void end_run(int16_t signal);
[[noreturn]] void chain_to_module_menu(char* directory, const char* module, int16_t number);
[[noreturn]] void chain_to_main_menu();
[[noreturn]] void chain_to_overlay(const char* directory, const char* module, int16_t number);
[[nodiscard]] int16_t resolve_program_path(const char* module, int16_t number, char* directory);
[[noreturn]] void end_program();
[[noreturn]] void run_station_utility(int16_t status);
int16_t wait_for_return();

// QVPS00 "Point of Sale" (version 03.01, program number 0): the module
// menu. The working date, the station's company, the programs' help, and
// every program of the module started by its number; for program 4 it asks
// first which of the two invoicing programs runs.
//
// Forms (screen formats of QVPS program 0, suite/install/screens/QVPS00.def):
//   1 the screen, the module's programs by number;
//   2 the invoicing question (variable 1: 1 invoicing, any other quick
//     invoicing).
// Files: the company's descriptor (its program-path record 1: bytes 51 and
//   99 cleared at the start, byte 54 given byte 4's path when it has none),
//   opened for a moment; no data files.
// Access codes: none of its own; each program asks for its own.
#pragma once

#include <cstdint>

namespace pos {

// The program entry; leaves through the program chosen, or through Quit to
// the main menu.
int16_t run_module_menu();

// True for the numbers the menu takes: 0 (the main menu), 1-12, 50, 52, 54.
bool is_menu_program_number(int16_t number);

// Sets bytes 51 and 99 of the program-path record to 0 when either is set.
void clear_program_path_entries();

// Program 54 is made available where program 4 is (byte 54 of the
// program-path record takes byte 4 when it is 0). For 4 the user is asked
// which invoicing program runs: 1 hands over to P04, anything else to P54;
// 54 hands over to P54 at once. Returns only when the question is backed out.
void choose_invoicing_program(int16_t number);

}  // namespace pos

// QVGL00 "General Ledger" (version 03.00, program number 0): the module
// menu. The working date, the station's company, the programs' help, and
// every program of the module started by its number.
//
// Forms (screen formats of QVGL program 0, suite/install/screens/QVGL00.def):
//   1 the screen, the module's programs by number.
// Files: the company's descriptor (its program-path record 1, whose bytes 52
//   and 98 are cleared), opened for a moment at the start; no data files.
// Access codes: none of its own; each program asks for its own.
#pragma once

#include <cstdint>

// The program entry; leaves through the program chosen, or through Quit to
// the main menu.
[[nodiscard]] int16_t run_module_menu();

// Clears bytes 52 and 98 of the company's program-path record (record 1 of
// its descriptor) when either is set. Nothing happens when the descriptor
// cannot be opened or read.
void reset_program_flags();

// True for the program numbers the menu starts: 1-29, 50 and 51.
bool is_menu_program_number(int16_t number);

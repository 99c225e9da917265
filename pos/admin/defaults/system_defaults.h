// QVPS50 "System Defaults" (version 03.02, program number 50): PosControl
// (the companies of receivables and inventory, the invoice numbers, the
// settings of every sale), one station's PosTerminal (tax codes, line type,
// location, the six print classes, the pole display), and the decimal
// places, which it also writes into the company's print layouts.
//
// Forms (screen formats of QVPS program 50, suite/install/screens/QVPS50.def):
//   System 6, 7, 4, 5, 56, 8, 54, 55, 17; Terminal 9-16, 50, pole display
//   19-23 and 25; Decimal Places 2 and 3; 51 the highest printer.
// Files: QVPS 01 and 09 exclusively (no station may invoice meanwhile), 04
//   and 05 shared; QVAR 12 and QVIN 01 read while a station is edited.
// Access codes: none of its own (the module menu's access code of program
//   50 guards it).
#pragma once

#include <cstdint>

namespace pos {

int16_t run_system_defaults();

}  // namespace pos

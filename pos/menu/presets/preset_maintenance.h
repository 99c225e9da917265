// QVPS01 "Preset Master" (version 03.01, program number 1): adds, changes,
// deletes and shows the presets, the items a clerk sells by a six-character
// code that the inventory does not keep.
//
// Forms (screen formats of QVPS program 1, suite/install/screens/QVPS01.def):
//   1 the screen (variable 1: the highest tax code and ")");
//   2 the code (variable 1, 6 characters);
//   3 description, department, price, cost, taxable (54);
//   7 the tax code (191), asked only when taxable;
//   8 sell as item (73), order ticket (71);
//   4 the ticket's printer (72), asked only with a ticket;
//   6 the highest printer (variable 1) beside form 4;
//   5 the commission rate (48) beside the sales totals 65-70 (display only).
// Files: QVPS 01 (PosControl), 04 presets, 05 their code index, 11 (the
//   adds' serialising lock on its record 0), shared; QVAR 11 and 12 (tax
//   codes, read only) of the receivables company when it is present.
// Access codes: 105 Add, 106 Change, 102 Delete.
//
// A preset is never held locked while the user edits its forms: a sale of
// it at another station posts into its totals meanwhile. Change and Delete
// lock it only to read it again and write (or delete) it, and a change
// stores only the fields the forms edit, never the totals.
#pragma once

#include <cstdint>

namespace pos {

// The program entry; loops on the menu until Quit.
int16_t run_preset_maintenance();

}  // namespace pos

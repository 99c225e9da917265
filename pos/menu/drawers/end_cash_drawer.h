// QVPS05 "End Cash Drawer" (version 03.00, program number 5): what a
// drawer holds at the end of the day: the pieces of the 13 notes and coins,
// the checks, the card slips and the other tenders, with the totals.
//
// Forms (screen formats of QVPS program 5, suite/install/screens/QVPS05.def):
//   1 the screen (variable 1: the number of drawers and ")");
//   2 the drawer number (variable 1);
//   3 one denomination: the pieces (variable 1) and their amount
//     (variable 2), thirteen times;
//   4 the checks counted (84); 5 the cards (98-102) and the other tenders
//     (119) counted;
//   6 the totals: cash counted, cards, everything counted (variables 1-3).
// Files: QVPS 01 (PosControl) and 06 (drawers), shared.
// Access codes: none.
//
// The drawer is not held locked while the user counts (a sale of its clerk
// at another station posts into it meanwhile): the write locks it, reads it
// again and stores the counted fields only.
#pragma once

#include <cstdint>

namespace pos {

int16_t run_end_cash_drawer();

}  // namespace pos

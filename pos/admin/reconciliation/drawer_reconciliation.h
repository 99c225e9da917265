// QVPS06 "Drawer Reconciliation" (version 03.01, program number 6): prints,
// for a range of drawers, what each should hold (the opening cash and the
// tenders the sales added) against what was counted at the end of the day,
// with the over or short of each tender and the totals of all drawers. It
// only reads.
//
// Forms (screen formats of QVPS program 6, suite/install/screens/QVPS06.def):
//   1 the screen; 2 and 3 the layout list and choice; 4 the selection: first
//   and last drawer, Y for the notes and coins of each drawer (variables 1-3).
// Layouts (program 6 of the company's print layouts): section 1 the page
//   heading, 2 one drawer, 3 its notes and coins, 4 the totals of all
//   drawers, 5 their notes and coins.
// Files: QVPS 01 (PosControl) and 06 (drawers), read only.
#pragma once

#include <cstdint>

namespace pos {

int16_t run_drawer_reconciliation();

// The 13 values of one drawer (or of all) from its 17 fields and its
// counted cash: 1 expected cash, 2 counted cash, 3 expected total, 4
// counted total, 5 cash over/short, 6-12 the over/short of miscellaneous,
// checks and cards 1-5, 13 total over/short; every value rounded to 2
// places.
constexpr int kReconciliationFields = 17;
constexpr int kReconciliationValues = 13;
// The fields, in the order of `amounts`: 74, 75, 82, 118, 76, 77-81, 119,
// 84, 98-102.
extern const int16_t kReconciliationFieldNumbers[kReconciliationFields];
void reconcile_drawer(const double amounts[kReconciliationFields], double counted_cash,
                      double values[kReconciliationValues]);

}  // namespace pos

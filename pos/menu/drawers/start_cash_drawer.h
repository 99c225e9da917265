// QVPS03 "Start Cash Drawer" (version 03.00, program number 3): gives a
// clerk's drawer its opening cash and the ten bytes that open it (Post), and
// starts a range of drawers afresh, totals and counts 0 (Clear).
//
// Forms (screen formats of QVPS program 3, suite/install/screens/QVPS03.def):
//   1 the screen (variable 1: the number of drawers and ")");
//   2 the drawer number (variable 1);
//   3 one control byte as two hexadecimal digits (variable 1), ten times;
//   4 the opening cash (74) beside the drawer's totals (display only);
//   5 the range of a Clear (variables 1 and 2).
// Files: QVPS 01 (PosControl) and 06 (drawers), and QVAR 09 (the clerks) of
//   the receivables company, shared; the Clear reopens QVPS 06 exclusively.
// Access codes: 100 Clear.
//
// The drawer is not held locked while the user edits its forms (a sale of
// its clerk at another station posts into it meanwhile): the write locks
// it, reads it again and stores the opening cash and the control bytes only.
#pragma once

#include <cstdint>

namespace pos {

int16_t run_start_cash_drawer();

}  // namespace pos

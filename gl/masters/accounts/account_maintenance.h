// QVGL01 "Chart of Accounts" (version 03.00, program number 1): accounts
// added, changed, deleted and shown, each with its twelve months.
//
// Forms (screen formats of QVGL program 1, suite/install/screens/QVGL01.def):
//   1 the screen; 2 every value of the account, display only; 3 the account
//   number entry (variable 1); 4 the account; 7 its statement amount style;
//   6 the distribution percent (sub-accounts and departments only); 5 the
//   twelve months.
// Files (company's QVGL files, all opened shared, read and written):
//   01 accounts, 02 their months (at the account's record number), 03 the
//   account index; 14 the distribution master index, whose record 0 takes
//   the adds of all stations one at a time.
// Access codes: the program's own (1) at its start; Add 105, Change 106,
// Delete 102. View asks none.
// Locks: a change or a delete holds the account's record for as long as the
// account is in hand; an add holds record 0 of 14 and of 01 while it adds.
#pragma once

#include <cstdint>

// The program entry; loops on its menu until Quit.
[[nodiscard]] int16_t run_account_maintenance();

// Asks for an account on form 3. RTN on the empty field steps to the account
// after the one shown last (message 5 at the end of the chart, and the next
// step starts again from its first account); a typed number finds the first
// account whose number begins with it (message 33 when there is none). 0
// with the account's record number, or 45 when the user backs out.
[[nodiscard]] int16_t find_account(int32_t* record);

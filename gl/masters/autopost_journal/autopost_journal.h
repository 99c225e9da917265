// QVGL05 "Autopost Journal" (version 03.00, program number 5): each
// account's chain of recurring entries (AutopostEntry), which the autopost
// turns into postings. Entries are shown twelve to a page, appended after
// the account's last entry, changed and deleted by row.
//
// Forms (screen formats of QVGL program 5, suite/install/screens/QVGL05.def):
//   1 the screen; 2 the account number entry (variable 1); 3 the account
//   shown; 4 the row entry (variable 1); 5 one entry's journal code,
//   description and amount, repeated on rows 1-12.
// Files (company's QVGL files, opened shared): 01 accounts (read, and their
//   fields 12/13 written), 03 the account index (read), 04 the entries.
// Access codes: the program's own (5) at its start; Add 105, Change 106,
// Delete 102. View asks none.
// Locks: the account's record while the user is at it (an add lets it go
// after each entry; every write of the account takes it again and stores
// fields 12/13 alone); an entry's record while it is changed or relinked.
#pragma once

#include <cstdint>

// The program entry; loops on its menu until Quit.
[[nodiscard]] int16_t run_autopost_journal();

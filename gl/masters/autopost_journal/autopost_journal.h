// Program QVGL05 "Autopost Journal": each account's chain of recurring
// entries (AutopostEntry, QVGL 04), which the autopost turns into postings.
// Entries are shown twelve to a page, appended after the account's last
// entry, changed and deleted by row.
//
// Forms: 1 the screen, 2 the account number (variable 1), 3 the account
// shown, 4 the row (variable 1), 5 one entry (repeated on rows 1-12).
// Files: QVGL 01 and 03 (the accounts and their index), 04.
#pragma once

#include <cstdint>

// The program entry; loops on its menu until Quit.
int16_t run_autopost_journal();

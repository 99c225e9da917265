// QVGL10 "General Ledger" (executable QVGL0402): posting entry. Bookkeepers
// enter journal and check postings line by line ("Post") and reverse a
// posting by its record number ("Reverse Posting"); every posting added
// keeps the batch totals of the postings file's record 0.
//
// Forms: 1 the screen (1/1 entry balance), 14 the free records; an entry
// line is repetition 1-26 of forms 2 (type), 3 (bank account), 4 (date
// text), 5 (reference text), 13 (description text), 6 (employee), 7
// (payroll type), 8 (count), 9 (account), 10 (amount); 11 the acceptance of
// a line, 12 a new employee, 15 the record to reverse.
// Files: QVGL 01 and 03 read use; 05, 07, 12 and 14 shared with key upkeep.
// Access codes: none beyond the program's own.
#pragma once

#include <cstdint>

// The program entry; loops on its menu until Quit.
int16_t run_posting_entry();

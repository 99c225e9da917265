// QVGL16 "Update to Masters" (executable QVGL0302): posts the postings not
// yet updated into the accounts, their months and the employees, marks them
// and takes them out of the batch totals; on request it first closes the
// month, posts late postings into the history and keeps the current-year
// profit and retained-earnings accounts with generated entries. "Clear
// Postings" deletes the postings already updated.
//
// Forms: 1 the screen; 7 history flag, 8 history month, 9 clear flag, 4
// cut-off date, fiscal month and the two options, 13 entry date and
// reference, 2 and 3 the profit and retained-earnings accounts (5 and 6 show
// them), 10-12 what the run does.
// Files: QVGL 01, 02, 05 and 07 exclusive; 03 and 12 read use.
// Access codes: Clear Postings asks for operation 100 (Clear).
#pragma once

#include <cstdint>

// The program entry; loops on its menu until Quit.
int16_t run_update_to_masters();

// QVGL02 "Financial Format" (version 03.00, program number 2): the lines the
// financial statements print before each account's own line (the chain of
// the account's fields 109/110, position 1) and after it (111/112, position
// 2): headings and texts ('H'), total lines by level ('T'), ".PAGE". Lines
// are shown twelve to a page, inserted before the line at a row (or after
// the last), changed, deleted and viewed.
//
// Forms (screen formats of QVGL program 2, suite/install/screens/QVGL02.def):
//   1 the screen; 2 the account number entry (variable 1); 3 the account's
//   name and the position letter (variable 1: A after, B before); 4 the row
//   entry (variable 1); 5 a line's kind and text, 6 a total line's level and
//   amount style, 10 its print style, each repeated on rows 1-12.
// Files (company's QVGL files, opened shared): 01 accounts (read, and their
//   fields 109-112 written), 03 the account index (read), 06 the lines.
// Access codes: the program's own (2) at its start; Add 105, Change 106,
// Delete 102. View asks none and writes nothing.
// Locks: the account's record while the user is at it, but in View (an add
// lets it go after each line; every write of the account takes it again and
// stores its chain fields alone); a line's record while it is changed or
// relinked.
#pragma once

#include <cstdint>

// The program entry; loops on its menu until Quit.
[[nodiscard]] int16_t run_financial_format_maintenance();

// QVGL04 "Stmt. of Cash Flows" (version 03.00, program number 4): the lines
// of the four sections of the statement of cash flows (CashFlowLine): 1
// operating, 2 investing, 3 financing activities, 4 cash and cash
// equivalents. Each section is numbered 1 upwards without a gap and shown
// ten lines to a page; a line added at a row moves the lines from there
// down, a line deleted closes the gap.
//
// Forms (screen formats of QVGL program 4, suite/install/screens/QVGL04.def):
//   1 the screen; 6 the section (variable 1); 2-5 the headings of sections
//   1-4, 13-16 their blanks; 7 the action letter A, C or D (variable 1); 8 the
//   row entry (variable 1); 9 the account, 10 the description, 11 the
//   account's type, 12 a text line's amount (variable 1 each), repeated on
//   rows 1-10.
// Files (company's QVGL files, opened shared): 01 and 03 the accounts and
//   their index (read), 08 the lines with their index part 10.
// Access codes: the program's own (4) at its start; Add 105, Change 106,
// Delete 102.
// Locks: record 0 of 08 from an add's or a delete's count of the section to
// its end (cash_flow_lines.h).
#pragma once

#include <cstdint>

// The program entry; loops on its menu until Quit.
[[nodiscard]] int16_t run_cash_flow_format_maintenance();

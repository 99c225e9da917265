// Program QVGL02 "Financial Format": the lines the financial statements
// print before each account's own line (the chain of the account's fields
// 109/110, position 1) and after it (111/112, position 2): headings and
// texts, total lines by level, ".PAGE". Lines are shown twelve to a page,
// inserted before the line at a row (or after the last), changed and
// deleted.
//
// Forms: 1 the screen, 2 the account number (variable 1), 3 the account's
// name and the position letter (variable 1: A after, B before), 4 the row
// (variable 1), 5 a line's kind and text, 6 a total line's level and amount
// style, 10 its print style (5, 6 and 10 repeated on rows 1-12).
// Files: QVGL 01 and 03 (the accounts and their index), 06.
#pragma once

#include <cstdint>

// The program entry; loops on its menu until Quit.
int16_t run_financial_format_maintenance();

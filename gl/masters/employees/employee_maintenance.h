// QVGL03 "Employee" (executable QVGL0002): employees added, changed and
// shown with their quarter-to-date and year-to-date pay; there is no delete
// (the employee purge, QVGL25, deletes inactive employees).
//
// Forms: 2 the employee number (may stay empty: the next employee); 3 name
// and status; 4 social security number and address; 6 the quarter, 7 and 9
// the year; 5 and 8 the gross and net pay of the quarter and the year; 10
// and 11 the areas blanked when an employee is left.
// Files: QVGL 07, 12 and 14, shared.
// Access codes: Add (105) and Change (106).
#pragma once

#include <cstdint>

// The program entry; loops on its menu until Quit.
int16_t run_employee_maintenance();

// QVGL25 "Employee Purge" (executable QVGL0302): a new payroll year in the
// employee file: inactive employees are deleted, every other one's counts
// and amounts of the quarter and the year start again at 0.
//
// Forms: 1 the screen, 2 drawn while the purge runs.
// Files: QVGL 07 and 12 exclusive; 05 read use (the purge waits while
// postings not yet updated name an employee it would delete).
// Access codes: Purge (operation 101).
#pragma once

#include <cstdint>

// The program entry; loops on its menu until Quit.
int16_t run_employee_purge();

// The walk of the employee purge: a new payroll year in the employee file.
#pragma once

#include <cstdint>

struct PurgeFiles {
  int16_t employees = -1;       // QVGL 07, exclusive
  int16_t employee_index = -1;  // QVGL 12, exclusive
  int16_t postings = -1;        // QVGL 05, read use
};

// The postings not yet updated that name an inactive employee (whom the
// purge would delete): they would wait for ever once the employee is gone.
int32_t count_postings_of_inactive_employees(const PurgeFiles& files);

// Deletes every inactive employee ('I') and sets the counts and amounts of
// the quarter and the year (78-97) of every other one to 0. 0, or the status
// shown.
[[nodiscard]] int16_t purge_employees(const PurgeFiles& files);

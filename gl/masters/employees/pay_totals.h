// The pay figures of an employee in the employee buffer.
#pragma once

#include <cstdint>

struct PayTotals {
  double gross = 0;  // the two pay amounts
  double net = 0;    // gross less the seven deductions
};

// The quarter's (first field 79) or the year's (89) gross and net pay,
// rounded to 2 places.
PayTotals pay_totals(int16_t first_field, int16_t employee_slot);

// An empty year (count 88 and amounts 89-97 all 0) takes the quarter's
// count and amounts. True when it did.
bool copy_quarter_to_year(int16_t employee_slot);

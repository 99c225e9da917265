// QVPS02 "Preset Master" (version 03.01, program number 2): the preset
// report, what each preset of a code and department range sold (quantity,
// sales, cost and profit, both accumulators), and the clear of the
// accumulators.
//
// Forms (screen formats of QVPS program 2, suite/install/screens/QVPS02.def):
//   1 the screen; 2 and 3 the layout list and choice; 4 the ranges: lowest
//   and highest code, lowest and highest department (variables 1-4); 5 the
//   accumulators a clear empties (variable 1: C the first, A the second, B
//   both).
// Layouts (program 2 of the company's print layouts): section 1 the page
//   heading, 2 one preset (variables 1 and 2 its profits), 3 the totals.
// Files: QVPS 01, 04 and 05 read only; the clear reopens 04 (with its index
//   05) for this station alone.
// Access codes: 100 Clear.
#pragma once

#include <cstdint>

namespace pos {

int16_t run_preset_report();

// The accumulator fields a clear letter empties: 'C' the first (65, 67, 69),
// 'A' the second (66, 68, 70), 'B' all six; none for any other letter.
int clear_fields_of(char letter, int16_t fields[6]);

}  // namespace pos

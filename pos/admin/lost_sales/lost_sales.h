// QVPS11 "Lost Sales Analysis" (version 03.01, program number 11): the item
// keys clerks asked for that the inventory did not have, one line per key
// with how often it was asked for, in key order; and the clear of them.
//
// Forms (screen formats of QVPS program 11, suite/install/screens/QVPS11.def):
//   1 the screen; 2 and 3 the layout list and choice.
// Layouts (program 11 of the company's print layouts): section 1 the page
//   heading (1 date, 2 company name, 3 page, 4 company code), 2 one key
//   (1 the key, 2 its count), 3 the end (1 the number of keys).
// Files: QVPS 07 and its index 08, for this station alone while it runs (no
//   station can add a lost sale meanwhile).
// Access codes: 100 Clear.
#pragma once

#include <cstdint>

namespace pos {

int16_t run_lost_sales_analysis();

}  // namespace pos

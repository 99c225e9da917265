// The employee file (QVGL 07) and its index (QVGL 12): the look-up by
// number and the add that every program adding an employee uses.
#pragma once

#include <cstdint>

struct EmployeeFiles {
  int16_t employees = -1;           // QVGL 07
  int16_t index = -1;               // QVGL 12, the employee index
  int16_t distribution_index = -1;  // QVGL 14, whose record 0 serialises adds
};

// The record number of the employee with that number; -33 when there is
// none, or another negative status.
int32_t find_employee_exactly(int16_t number, int16_t index_slot);

// Adds the employee in the buffer. Adds of all stations are taken one at a
// time: record 0 of file 14, then record 0 of the employee file are locked
// (each tried until granted) and the number is searched again under the
// locks. 0 with the record number; 100 when another station added the number
// meanwhile (nothing changed); or the status of a failure, shown. The locks
// are given back before any message waits for a key.
[[nodiscard]] int16_t add_employee(const EmployeeFiles& files, int32_t* record);

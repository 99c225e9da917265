// An employee not yet on file, added from a payroll line of Post.
#pragma once

#include <cstdint>

#include "gl/ledger/employee_records.h"

// Asks for the new employee's name, status and social security number on
// form 12 and, once confirmed, adds the employee numbered as typed on the
// line, as employee maintenance adds one. 0 with its record number, or 45
// (backed out, or the add did not happen).
int16_t add_employee_from_posting(const EmployeeFiles& files, int16_t number, int32_t* record);

// The start of a run: the system type, the printer count and the directory
// variables, with the file table emptied (once per run of an executable).
#pragma once

#include <cstdint>

void init_system();
int16_t detect_system_type();
void check_directory_variable(const char* name);
[[nodiscard]] int16_t check_directory(const char* directory);

// Reads a decimal environment value; false when it is not a whole number.
bool read_decimal(const char* text, long* value);

// Ends the run on an environment variable that cannot be used (console text).
[[noreturn]] void leave_on_bad_variable(const char* name);

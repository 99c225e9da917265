// The pop-up calculator that Ctrl-C opens from an entry field.
#pragma once

#include <cstdint>

// Opens the calculator; when the user sends its value ('S') the buffer
// receives it, cut to length characters. Returns 0 when the window was
// closed, -1 when no window was free.
int16_t run_calculator(char* result, int16_t length);

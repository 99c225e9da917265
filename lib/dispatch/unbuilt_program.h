// The entry of a program that is listed in the table but not built yet.
#pragma once

#include <cstdint>

// Says on the screen that the program is not built yet and names the module
// menu as its successor (the main menu for a module menu itself).
[[nodiscard]] int16_t run_unbuilt_program();

// The console's start on this station: the station number (TERMNO), the
// terminal taken, the window stack emptied, the fatal signals routed.
#pragma once

#include <cstdint>

// Once per run: the station's number (0 to 31).
int16_t init_station();
int16_t get_station_number();

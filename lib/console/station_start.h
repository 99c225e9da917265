// The console's start on this station: the station number (TERMNO), the
// terminal taken, the window stack emptied, the fatal signals routed; and
// the console given back.
#pragma once

#include <cstdint>

// Once per run: the station's number (0 to 31).
int16_t init_station();
int16_t get_station_number();

// Gives the terminal back and forgets the windows at the end of a run or
// before another executable takes the station.
void shut_down_console();

// The station set-up of the suite, "UTIL02%02d.OVR" (Utility Program 2,
// Specify Station): shows and edits this station's record of
// "UTCONFIG.DAT" and writes it back. This is how a new station is set up.
#pragma once

#include <cstdint>

// The program entry; leaves through the main menu or, on a station that is
// still not set up, to the operating system.
int16_t run_station_setup();

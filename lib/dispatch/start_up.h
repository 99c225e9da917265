// The common start of every program entry.
#pragma once

#include <cstdint>

#include "lib/run/program.h"

[[nodiscard]] // The station's record read from UTCONFIG.DAT and the console set up from
// it, once per run; a station not yet set up hands over to the station
// utility. 0 or the status shown.
[[nodiscard]] int16_t check_station_config();

int16_t start_program();

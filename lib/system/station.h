// The station's record of UTCONFIG.DAT: its path, the open that waits for
// the station utility, and the working date stored.
#pragma once

#include <cstdint>
#include <string>

#include "lib/data/system_start.h"
#include "lib/run/hooks.h"
#include "lib/run/settings.h"

// Opens UTCONFIG.DAT shared, waiting (told as console text) while another
// station holds it exclusively; 'Q' ends the run. 0 or the open's status.
[[nodiscard]] int16_t open_config_waiting(int16_t* slot);

// "UTCONFIG.DAT" in the TUSER directory.
std::string config_path();
[[nodiscard]] int16_t store_station_date(int16_t flag);
void refresh_date_text();

// A product module of the suite: first letter 'Q', and letters 3-4 none of
// "FX", "IM", "RG", "MM" (nor "CV" when cv_too).
bool is_product_module(const char* module, bool cv_too);


// The station: its number, its record of UTCONFIG.DAT, the check of the
// directory variables and the working date.
#pragma once

#include <cstdint>
#include <string>

#include "lib/run/hooks.h"
#include "lib/run/settings.h"

void init_system();
int16_t detect_system_type();
void check_directory_variable(const char* name);
[[nodiscard]] int16_t check_directory(const char* directory);
int16_t init_station();
int16_t get_station_number();


[[nodiscard]] int16_t check_station_config();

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


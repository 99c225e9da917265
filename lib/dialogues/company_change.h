// The station's company: changing it from a module menu and storing it in
// the application table "UTAPPLTB.DAT".
#pragma once

#include <cstdint>

// Asks for a new company of the current module for this station: 0 changed,
// 45 backed out, else the status shown.
[[nodiscard]] int16_t change_company();

// Stores the company as this station's company of the module (a blank module
// stands for every module): 0, or the status shown.
[[nodiscard]] int16_t store_station_company(const char* module, const char* company);

// Creates the missing application table with its header; the file stays
// open (exclusively) in the slot. A table another station has just created
// is opened instead, never emptied.
[[nodiscard]] int16_t create_application_table(int16_t* slot);

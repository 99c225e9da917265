// The station set-up's reading and writing of "UTCONFIG.DAT" (TUSER).
#pragma once

#include <cstdint>

#include "lib/system/system_tables.h"
#include "lib/system/table_records.h"

// The fields the station set-up edits.
struct StationSettings {
  SlotText name = {};
  uint8_t writer = 0;
  char working_date[9] = {};  // month first
  SlotText aux_start = {};
  SlotText aux_end = {};
};

// Creates a missing UTCONFIG.DAT: an empty system record (no date order
// chosen), every station "UNDEFINED" and empty printer records 0 to the
// printer count. A file another station has just created is kept.
int16_t create_config_file();

// Reads the system record and this station's record, creating the file when
// it is missing and waiting while another station has it locked ('Q' ends
// the run). 0 or a status.
int16_t read_station_setup(uint8_t* system_record, uint8_t* station_record);

// Writes the settings into this station's record as it is on file now; a
// station without terminal sequences gets the terminal's. Waits while
// another station has the file locked (row 23; 'Q' gives up with 7). The
// record written is left in station_record. 0 or a status.
int16_t write_station_setup(const StationSettings& settings, uint8_t* station_record);

// Takes the settings into a record (name, writer, working date, aux-port
// strings), with the terminal's sequences when it has none and the
// attributes that suit its writer.
void apply_station_settings(const StationSettings& settings, uint8_t* station_record);

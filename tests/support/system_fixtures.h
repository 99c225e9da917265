// Hand-made system tables and company descriptors for tests, written byte by
// byte at the offsets of lib/system/system_tables.h.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qvtest {

// An 810-byte station record: the name, the screen writer and the working date
// ("MM/DD/YY", month first); every other byte zero.
std::string station_record(const std::string& name, uint8_t writer = 0,
                           const std::string& working_date = "");

// A station record of a terminal station (screen writer 0) with xterm/VT100
// control and key sequences and CP437 line characters: a station the console
// can drive fully.
std::string terminal_station_record(const std::string& name, const std::string& working_date = "");

// UTCONFIG.DAT in dir: the system record with its date order, then station
// records 0 to 31 (stations not given are "UNDEFINED").
void write_config(const std::string& dir, const std::map<int, std::string>& stations,
                  uint8_t date_order = 1);

// UTAPPLTB.DAT in dir: one record per (module, company), the company for every station.
void write_application_table(const std::string& dir,
                             const std::vector<std::pair<std::string, std::string>>& modules);

// UTPATHTB.DAT in dir: entries 1, 2, ... in order.
void write_path_table(const std::string& dir, const std::vector<std::string>& entries);

// The company descriptor "<module><company>DS.DAT" in dir.
void write_descriptor(const std::string& dir, const std::string& module, const std::string& company,
                      const std::string& name, const std::map<int, uint8_t>& program_paths,
                      const std::map<int, int16_t>& access_codes = {});

}  // namespace qvtest

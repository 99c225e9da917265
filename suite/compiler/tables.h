// The system tables of the TUSER directory: "UTCONFIG.DAT" (the system
// record, station records 0-31, printer records), "UTAPPLTB.DAT" (the
// station's company per module) and "UTPATHTB.DAT" (directory prefixes).
// Record layouts: lib/system/system_tables.h.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "lib/system/table_records.h"
#include "suite/compiler/diagnostics.h"
#include "suite/compiler/records.h"
#include "suite/compiler/source.h"

namespace qvdef {

constexpr int kStationCount = kStations;
constexpr int kHighestPrinter = 31;

struct StationDefinition {
  SourcePlace place;
  int number = 0;
  Record bytes;  // 810
};

struct PrinterDefinition {
  SourcePlace place;
  int number = 0;
  Record bytes;  // 810
};

struct ApplicationDefinition {
  SourcePlace place;
  std::string module;
  std::array<std::string, kStationCount> companies;
};

struct PathDefinition {
  SourcePlace place;
  int index = 0;
  std::string directory;
};

struct Tables {
  bool has_system = false;
  SourcePlace system_place;
  Record system;  // 810
  std::vector<StationDefinition> stations;
  std::vector<PrinterDefinition> printers;
  std::vector<ApplicationDefinition> applications;
  std::vector<PathDefinition> paths;

  bool has_config() const { return has_system || !stations.empty() || !printers.empty(); }
};

// `today` ("MM/DD/YY") is what the word today stands for in dates.
void parse_tables(const std::vector<SourceLine>& lines, std::size_t first, const std::string& today,
                  Tables* tables, Diagnostics& d);
void check_tables(Tables* tables, Diagnostics& d);

std::string encode_config(const Tables& tables);
std::string encode_application_table(const Tables& tables);
std::string encode_path_table(const Tables& tables);

bool decode_config(const std::string& bytes, Tables* tables, std::string* error);
bool decode_application_table(const std::string& bytes, Tables* tables, std::string* error);
bool decode_path_table(const std::string& bytes, Tables* tables, std::string* error);

// The tables source of what `tables` holds (the parts present).
std::string print_tables(const Tables& tables);

// A module code: four capital letters or digits.
bool is_module_code(const std::string& word);

// A path inside the installation: relative (the system runs with the
// installation as its current directory) and never climbing out of it.
bool is_installation_path(const std::string& path);
// A company code: two capital letters or digits.
bool is_company_code(const std::string& word);

}  // namespace qvdef

// Company descriptors "%s%4s%2sDS.DAT" (TUSER): three 216-byte records with
// no header: the company record, the program paths (byte n = the path-table
// index of program n's directory, 0 = not installed) and 108 access codes
// (int16, high byte first; 0 = no code asked).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "lib/system/table_records.h"
#include "suite/compiler/diagnostics.h"
#include "suite/compiler/source.h"

namespace qvdef {

struct Descriptor {
  SourcePlace place;
  std::string module;
  std::string company;
  std::string name;                      // CP437, blank-padded to 31
  std::array<std::string, 4> texts;      // the further texts at 34, 65, 96, 127
  std::string heading;                   // at most 25 characters
  std::array<uint8_t, 216> program_paths{};
  std::array<int16_t, kAccessCodes> access_codes{};
  std::vector<SourcePlace> path_places;  // where program paths were set (for the path-table check)
};

std::string descriptor_file_name(const std::string& module, const std::string& company);

// The statements after "company MODULE COMPANY".
void parse_descriptor(const std::vector<SourceLine>& lines, std::size_t first, Descriptor* descriptor,
                      Diagnostics& d);
std::string encode_descriptor(const Descriptor& descriptor);
bool decode_descriptor(const std::string& bytes, Descriptor* descriptor, std::string* error);
std::string print_descriptor(const Descriptor& descriptor);

}  // namespace qvdef

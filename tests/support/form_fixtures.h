// Screen-format and help fixtures for tests: sources compiled by the suite's
// definition compiler (qvdef, in the program directory), and screen-format
// files written record by record, for the tests that must show a file the
// compiler would refuse.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qvtest {

// Compiles the sources (file name -> text) with "qvdef compile" into the
// installation directory (files/, user/, ...). False, with the compiler's
// messages in *errors, when it refuses them.
bool compile_definitions(const std::map<std::string, std::string>& sources, const std::string& installation,
                         std::string* errors);

// One 36-byte FormFileRecord: the key (program, 0, form, kind, row, column)
// and then bytes 6-35 as given (the rest zero).
std::string form_record(uint8_t program, uint8_t form, uint8_t kind, uint8_t row, uint8_t column,
                        const std::map<int, std::string>& bytes = {});

// A program's header record: its block's record count and variable count.
std::string program_header(uint8_t program, int records, int variables);

// A screen-format file: record 0 the file header (highest = the records
// given), the records, then the directory records as given (each 8
// record numbers, 0xFFFFFFFF absent).
std::string screen_format_file(const std::vector<std::string>& records,
                               const std::vector<std::vector<uint32_t>>& directory);

// A text of two bytes high byte first, and of four.
std::string be16(int v);
std::string be32(uint32_t v);

}  // namespace qvtest

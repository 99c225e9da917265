// Help files "%sHELP.DAT" (TFILES; "UTILHELP.DAT" for the general keys):
// 70-byte records, record 0 the file header, records 1 to highest sorted by
// their first seven bytes.
//
// Record: [0] program, [1] section, [2] key letter, [3] 0, [4-5] number,
// [6] line 1..n, [7] n in the first line's record (else 0), [8-67] the
// line's text blank-padded to 60 characters, [68-69] 0.
#pragma once

#include <string>
#include <vector>

#include "suite/compiler/diagnostics.h"
#include "suite/compiler/source.h"

namespace qvdef {

constexpr int kHelpRecordLength = 70;
constexpr int kHelpLineLength = 60;

struct HelpText {
  SourcePlace place;
  int program = 0;
  int section = 0;
  char letter = 'X';
  int number = 0;
  std::vector<std::string> lines;  // CP437, at most 60 characters each
};

struct HelpFile {
  std::string module;  // "UTIL" writes UTILHELP.DAT
  std::vector<HelpText> texts;
};

std::string help_file_name(const std::string& module);

void parse_help(const std::vector<SourceLine>& lines, std::size_t first, HelpFile* file, Diagnostics& d);
void check_help(HelpFile* file, Diagnostics& d);
std::string encode_help(const HelpFile& file);
bool decode_help(const std::string& bytes, HelpFile* file, std::string* error);
std::string print_help(const HelpFile& file);

}  // namespace qvdef

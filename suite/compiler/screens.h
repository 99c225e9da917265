// Screen formats "%s%4sSCFM.DAT" (TFILES): 36-byte records, record 0 the
// file header, records 1 to highest sorted by their first six bytes
// (program, 0, form, kind, row, column), then a directory.
//
// Per program a block: its header (program, 0, 0, 0, 0, 0) with [8-9] the
// block's records and [10-11] its variable fields; then per form its header
// (kind 0 at the form's top row and left column; [13] bottom row, [14] right
// column), texts (kind 1), lines (2), data fields (3), checks (4), repeat
// records (5) and look-ups (6). The directory record highest + 1 + k holds at
// bytes 4j-4j+3 the record number of program 8k+j's header, 0xFFFFFFFF for a
// program that is not there.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "suite/compiler/catalog.h"
#include "suite/compiler/diagnostics.h"
#include "suite/compiler/drawing.h"
#include "suite/compiler/form_items.h"
#include "suite/compiler/source.h"

namespace qvdef {

struct Form {
  SourcePlace place;
  int number = 0;
  int top = 0, left = 0, bottom = 23, right = 79;
  std::optional<Drawing> drawing;
  std::vector<Highlight> highlights;
  std::vector<TextItem> texts;  // stated ones; the drawn ones once compiled
  std::vector<LineItem> lines;
  std::vector<DataField> fields;
  std::vector<Check> loose_checks;
  std::vector<Lookup> loose_lookups;
  bool repeated = false;
  SourcePlace repeat_place;
  std::vector<std::pair<int, int>> repeats;  // positions of repetitions 2 to n
};

struct ScreenProgram {
  SourcePlace place;
  std::string module;
  int number = 0;
  std::vector<Form> forms;
};

struct ScreenFile {
  std::string module;
  std::vector<ScreenProgram> programs;
};

std::string screen_file_name(const std::string& module);

// The statements after "screens MODULE PROGRAM".
void parse_screens(const std::vector<SourceLine>& lines, std::size_t first, ScreenProgram* program,
                   Diagnostics& d);
// Makes the drawn items and checks every limit of the format.
void check_screen_program(ScreenProgram* program, Diagnostics& d);
void check_screens_against_catalog(const ScreenProgram& program, const Catalog& catalog, Diagnostics& d);

std::string encode_screens(const ScreenFile& file);
bool decode_screens(const std::string& bytes, ScreenFile* file, std::string* error);
std::string print_screen_program(const ScreenProgram& program);

extern const DrawingRules kScreenRules;

}  // namespace qvdef

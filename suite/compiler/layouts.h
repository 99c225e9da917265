// Print layouts "%s%4s%2sPL.DAT" (company "00" in TFILES, else TUSER):
// 36-byte records, record 0 the file header, records 1 to highest sorted by
// their first six bytes (program, layout, section, row, kind, column).
//
// Per layout: its header (section 0, row 0, kind 0) with [8-9] the layout's
// records, [10-11] its variable fields, [13] page length, [14] line width,
// [15-30] title, [31] foot lines; per section its header (row 0, kind 0;
// [12] 'N' or 'R', [13] its lines), for a repeated section its repeat record
// (row 0, kind 5; [8] repetitions per line, [9...] their column offsets),
// then its texts (kind 1, [10-35]), character runs (kind 2, [11] end column,
// [12] the character) and data fields (kind 3) by line and column.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "suite/compiler/catalog.h"
#include "suite/compiler/diagnostics.h"
#include "suite/compiler/drawing.h"
#include "suite/compiler/form_items.h"
#include "suite/compiler/source.h"

namespace qvdef {

struct Section {
  SourcePlace place;
  int number = 0;
  char type = 'N';
  int lines = 0;
  bool has_repeat = false;
  std::vector<int> offsets;  // the repeat record: one column offset per repetition
  std::optional<Drawing> drawing;
  std::vector<TextItem> texts;
  std::vector<LineItem> runs;
  std::vector<DataField> fields;
};

struct Layout {
  SourcePlace place;
  int number = 0;
  std::string title;
  int page_length = 66;
  int line_width = 80;
  int foot_lines = 0;
  std::vector<Section> sections;
};

struct LayoutProgram {
  SourcePlace place;
  std::string module;
  std::string company;
  int number = 0;
  std::vector<Layout> layouts;
};

struct LayoutFile {
  std::string module;
  std::string company;
  std::vector<LayoutProgram> programs;
};

std::string layout_file_name(const std::string& module, const std::string& company);

// The statements after "layouts MODULE COMPANY PROGRAM".
void parse_layouts(const std::vector<SourceLine>& lines, std::size_t first, LayoutProgram* program, Diagnostics& d);
void check_layout_program(LayoutProgram* program, Diagnostics& d);
void check_layouts_against_catalog(const LayoutProgram& program, const Catalog& catalog, Diagnostics& d);

std::string encode_layouts(const LayoutFile& file);
bool decode_layouts(const std::string& bytes, LayoutFile* file, std::string* error);
std::string print_layout_program(const LayoutProgram& program);

}  // namespace qvdef

// The items that screen forms and print layouts share: data fields (record
// kind 3) with their checks (kind 4) and look-ups (kind 6), texts and lines.
//
// Data field bytes (both files): [8-9] field or variable number, [10-14]
// module code and a zero, [15] file, [16] record type, [17] 'D' a data-file
// field or 'V' a program variable, [18] width, [19] type, [20] decimals (bit
// 7 = no sign column), [21] rounding letter. Screens: [22] display letter,
// [23] entry kind, [24] show letter, [25] text alignment, [26] 'Y' checked,
// [28-31] repeated, [32] option position. Layouts: [22] style letter, [26]
// option position.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lib/forms/screen_format.h"
#include "suite/compiler/catalog.h"
#include "suite/compiler/diagnostics.h"
#include "suite/compiler/records.h"
#include "suite/compiler/source.h"

namespace qvdef {

struct Check {
  SourcePlace place;
  std::optional<std::pair<int, int>> at;  // a check without a field of its own
  std::optional<int> number;              // bytes 32-33, when not the field's
  char kind = '4';
  std::string low, high;                  // a range
  std::string module;                     // a file check
  int file = 0;
  std::vector<std::string> values;        // a value list
};

struct Lookup {
  SourcePlace place;
  std::optional<std::pair<int, int>> at;
  int key_field = 0;
  int description_field = 0;
  std::string module;
  int file = 0;
  int index = 0;
  bool right = false;
};

struct DataField {
  SourcePlace place;
  int row = 0, column = 0;
  bool variable = false;
  int number = 0;
  std::string module;  // data-file fields
  int file = 0, record_type = 0;
  char type = 'T';
  int width = 0;
  int decimals = 0;
  bool no_sign = false;
  char rounding = 0;
  // Screens.
  char display = 0, entry = 0, show = 0, pad = 0;
  int option = 0;
  std::optional<bool> repeats;  // when not as the form says
  std::optional<bool> checked;  // when not as its check says
  // Layouts.
  char style = 0;
  std::optional<Check> check;
  std::optional<Lookup> lookup;
};

struct TextItem {
  SourcePlace place;
  int row = 0, column = 0;
  std::string text;  // CP437
  char mark = 0;       // byte 8: 'H' (or 'h') highlighted
  bool drawn = false;  // from a drawing rather than a text statement
};

struct LineItem {
  SourcePlace place;
  int row = 0, column = 0, end_row = 0, end_column = 0;
  std::string text;  // the character, or the first number's digits
  int step = 1;        // 129-255: numbers on every (256 - step)-th row
  int number_width = 0;
  char mark = 0;       // byte 8: 'H' (or 'h') highlighted
  bool drawn = false;
};

enum class ItemUse { kScreen, kLayout };

// "field R,C BINDING TYPE options" (the statement's words).
bool parse_data_field(const Statement& s, const std::string& module, ItemUse use, DataField* f, Diagnostics& d);
// "check ..." and "lookup ..." statements.
bool parse_check(const Statement& s, const std::string& module, Check* c, Diagnostics& d);
bool parse_lookup(const Statement& s, const std::string& module, Lookup* l, Diagnostics& d);

// The field's check fits its type: a range on a number field has number bounds.
void check_field_check(const DataField& f, Diagnostics& d);
// Checks the data field, its check and look-up against the dictionaries.
void check_against_catalog(const DataField& f, const Catalog& catalog, Diagnostics& d);

// Bytes 8 onwards of the records (the key bytes are the caller's).
void put_data_field(const DataField& f, ItemUse use, bool repeated, Record* r);
void put_check(const Check& c, int number, Record* r);
void put_lookup(const Lookup& l, Record* r);
DataField get_data_field(const Record& r, ItemUse use);
Check get_check(const Record& r);
Lookup get_lookup(const Record& r);

// The source text of a field statement (with its check and look-up lines);
// `repeated` is what the form says of its fields' repeat flag.
std::string print_data_field(const DataField& f, const std::string& module, ItemUse use, bool repeated);
std::string print_check(const Check& c, const std::string& module, bool loose);
std::string print_lookup(const Lookup& l, const std::string& module, bool loose);

}  // namespace qvdef

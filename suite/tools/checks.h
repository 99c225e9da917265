// The checker's rules over a dictionary and its data files.
#pragma once

#include <functional>
#include <string>

#include "suite/tools/file_model.h"

namespace qvtools {

// The dictionary's own rules: its size and header, the records sorted with
// the trailer last, the counts and entries of every definition, the field
// types and lengths, the layouts within their records, the key copies, the
// header fields of layout 1, and the index parts and their masters.
void check_dictionary_rules(const std::string& path, const DictionaryDef& dictionary, Report* report);

// Reads the dictionary and checks its rules, as every tool that trusts a
// dictionary must: the checker goes on with one that breaks a rule (to say
// what else is wrong), the rebuild writes nothing from it.
enum class DictionaryRead { kUnreadable, kBreaksRules, kSound };
DictionaryRead read_checked_dictionary(const std::string& path, DictionaryDef* dictionary, Report* report);

// One master's data file: its regions within the file, its header against
// the records in use, every index part's tree, and each record in use
// against every index (exactly one key each, built from the record, and no
// other keys).
void check_data_file(const DictionaryDef& dictionary, const FileDef& master, const std::string& path,
                     Report* report);

// The pairs of records programs keep at one record number in two files of a
// module (an account of QVGL 01 and its months in QVGL 02): at every record
// number both are in use or both free, and a pair in use names the same
// account. `path_of` gives a master's data file ("" when it is not
// checked).
void check_record_pairs(const DictionaryDef& dictionary, const std::function<std::string(uint8_t)>& path_of,
                        Report* report);

}  // namespace qvtools

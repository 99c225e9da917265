// Seed records of data files: the control fields of record 0 and the
// records a data file starts with, by field number or by the name the
// dictionary source gives the field.
//
//   seed QVGL 01 1
//   control
//     last-month 12
//   record
//     account "1000000" name "Cash"
//   record
//     10 "1010000" 11 "Petty Cash" 12 125.50
//
// Records are written as records 1, 2, ... in the order of the sources; every
// field not given is cleared (text blank, numbers zero). The index parts are
// built from the records by the suite's index rebuild.
#pragma once

#include <string>
#include <vector>

#include "suite/compiler/diagnostics.h"
#include "suite/compiler/dictionary.h"
#include "suite/compiler/source.h"
#include "suite/defs/defs.h"

namespace qvdef {

struct SeedValue {
  SourcePlace place;
  std::string field;  // a number or a name
  std::string value;  // the word as written
};

struct SeedRecord {
  SourcePlace place;
  std::vector<SeedValue> values;
};

struct SeedSource {
  SourcePlace place;
  std::string module;
  std::string company;
  int file = 0;
  std::vector<SeedValue> control;
  std::vector<SeedRecord> records;
};

// The statements after "seed MODULE COMPANY FILE".
void parse_seed(const std::vector<SourceLine>& lines, std::size_t first, SeedSource* seed, Diagnostics& d);

// Record images of a seeded master (each its record length long).
struct SeededFile {
  std::string control;               // record 0, header included (completed when written)
  std::vector<std::string> records;  // records 1, 2, ...
};

// Encodes the seeds of one master (all its seed sources, in order) against
// its dictionary; false with the errors.
bool encode_seeds(const std::vector<const SeedSource*>& seeds, const DictionarySource& dictionary,
                  const qvdefs::MasterFile& master, SeededFile* out, Diagnostics& d);

// Writes the seeded records into the master's empty data file (written by
// the data-file writer) and has the index rebuild build its index parts from
// them, reading the dictionary at `dictionary_path`.
bool write_seeds(const std::string& path, const std::string& dictionary_path, const qvdefs::MasterFile& master,
                 const SeededFile& seeded, std::string* error);

// The seed source of a data file: its control fields and the records in use,
// "" when it holds nothing beyond a fresh file.
std::string print_seeds(const std::string& module, const std::string& company, const qvdefs::MasterFile& master,
                        const std::string& data_file);

}  // namespace qvdef

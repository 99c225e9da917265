// Dictionary sources: a module's data files, their layouts and index parts,
// compiled through the dictionary and data-file writer of suite/defs into
// "%s%4s%2sFR.DAT" and the full-size empty data files.
//
//   dictionary QVGL 01
//   work-files path=2
//   file 1 capacity=500 path=2
//   control
//     113 I2 last-month
//   data
//     10 T7 P account
//     11 T30 S description
//   index 2 primary keys=10
//   index 3 secondary keys=11,10
#pragma once

#include <map>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

#include "suite/compiler/catalog.h"
#include "suite/compiler/diagnostics.h"
#include "suite/compiler/source.h"
#include "suite/defs/defs.h"

namespace qvdef {

struct FieldName {
  int record_type = 2;
  int number = 0;
};

struct DictionarySource {
  SourcePlace place;
  std::string module;
  std::string company;
  qvdefs::Dictionary dictionary;
  std::vector<SourcePlace> file_places;               // one per master
  std::map<int, std::map<std::string, FieldName>> names;  // per file: the fields' names
};

// The statements after "dictionary MODULE COMPANY".
void parse_dictionary(const std::vector<SourceLine>& lines, std::size_t first, DictionarySource* source,
                      Diagnostics& d);
void check_dictionary_source(const DictionarySource& source, Diagnostics& d);

// The files and fields of every dictionary of the sources.
class DictionaryCatalog : public Catalog {
 public:
  void add(const DictionarySource& source);
  bool has_module(const std::string& module) const override;
  const CatalogFile* file(const std::string& module, int number) const override;
  const CatalogField* field(const std::string& module, int file, int record_type, int number) const override;

 private:
  std::map<std::string, std::map<int, CatalogFile>> files_;
  std::map<std::string, std::map<std::tuple<int, int, int>, CatalogField>> fields_;
};

// Decodes a dictionary; the masters' capacities and the index parts' sizing
// are not in it (they stay 0) but in the data files.
bool decode_dictionary(const std::string& bytes, qvdefs::Dictionary* dictionary, std::string* error);
// Completes a master with what its data file says: its capacity (record 0)
// and each index part's fan-out, node capacity and maximum depth (the index
// headers).
bool read_data_file_sizes(const std::string& data_file, qvdefs::MasterFile* master, std::string* error);
std::string print_dictionary(const std::string& module, const std::string& company,
                             const qvdefs::Dictionary& dictionary);

}  // namespace qvdef

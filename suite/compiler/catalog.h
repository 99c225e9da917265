// What the forms and layouts of a module may name: the files and fields of
// the module's dictionaries, for the checks of the compiler.
#pragma once

#include <string>

namespace qvdef {

struct CatalogFile {
  char kind = 'M';  // 'M' keyed master, 'K' index part
  int master = 0;   // an index part's master
};

struct CatalogField {
  char type = 'T';
  int length = 0;
};

class Catalog {
 public:
  virtual ~Catalog() = default;
  // True when the sources define a dictionary of the module.
  virtual bool has_module(const std::string& module) const = 0;
  // nullptr when no dictionary of the module defines the file.
  virtual const CatalogFile* file(const std::string& module, int number) const = 0;
  // nullptr when the file's layout (record type 1 or 2) lacks the field.
  virtual const CatalogField* field(const std::string& module, int file, int record_type, int number) const = 0;
};

}  // namespace qvdef

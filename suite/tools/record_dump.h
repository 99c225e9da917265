// Printing a data file record by record and field by field, through its
// dictionary as the library reads it.
#pragma once

#include <string>

namespace qvtools {

struct DumpOptions {
  bool free_records = false;  // also list the free records
  bool indexes = false;       // also print each index part's header and keys
};

// The dump of the master in data_path ("%4s%2s%02d.DAT") defined in the
// dictionary at dictionary_path: its header, the control record (record 0)
// and every record in use, one line per field: number, type, value.
bool dump_data_file(const std::string& dictionary_path, const std::string& data_path, const DumpOptions& options,
                    std::string* out, std::string* error);

}  // namespace qvtools

// dump: prints a data file record by record and field by field.
#include <cstdio>
#include <cstring>
#include <string>

#include "suite/tools/record_dump.h"
#include "suite/tools/file_model.h"
#include "suite/tools/tool_setup.h"

namespace {

const char kHelp[] =
    "Usage: dump [--free] [--index] [--dictionary DICT] DATAFILE\n"
    "Prints the data file DATAFILE (\"MMMMCCnn.DAT\": module, company, file number)\n"
    "record by record through its dictionary: the header words, the control record\n"
    "(record 0) and every record in use, one line per field: number, type, value.\n"
    "  --dictionary DICT  the dictionary (default: MMMMCCFR.DAT in TUSER, else\n"
    "                     beside DATAFILE)\n"
    "  --free             list the free records too\n"
    "  --index            print each index part's header and its keys in order\n"
    "  --help             this text\n";

}  // namespace

int main(int argc, char** argv) {
  qvtools::DumpOptions options;
  std::string dictionary, data;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help") {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (a == "--free") {
      options.free_records = true;
    } else if (a == "--index") {
      options.indexes = true;
    } else if (a == "--dictionary" && i + 1 < argc) {
      dictionary = argv[++i];
    } else if (data.empty() && a[0] != '-') {
      data = a;
    } else {
      std::fputs(kHelp, stderr);
      return 2;
    }
  }
  if (data.empty()) {
    std::fputs(kHelp, stderr);
    return 2;
  }
  if (dictionary.empty()) dictionary = qvtools::default_dictionary_of(data);
  qvtools::set_up_library_for_tool();
  std::string out, error;
  if (!qvtools::dump_data_file(dictionary, data, options, &out, &error)) {
    std::fprintf(stderr, "dump: %s\n", error.c_str());
    return 1;
  }
  std::fputs(out.c_str(), stdout);
  return 0;
}

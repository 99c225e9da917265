// dump: prints a data file record by record and field by field.
#include <cstdio>
#include <string>

#include "suite/tools/data_file_command.h"
#include "suite/tools/record_dump.h"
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
  qvtools::DataFileCommand command;
  // Each switch handler stores true in options and returns that same true as the value of the
  // assignment. They capture options by reference, so it is declared before this call and read
  // only after it.
  int status = qvtools::read_data_file_command(
      argc, argv, kHelp,
      {{"--free", false, [&](const std::string&) { return options.free_records = true; }},
       {"--index", false, [&](const std::string&) { return options.indexes = true; }}},
      &command);
  // A negative status means go on with the dump; zero or more is the exit code and ends the
  // program before the library is set up.
  if (status >= 0) return status;
  qvtools::set_up_library_for_tool();
  std::string out, error;
  // The whole dump is gathered in out and printed only on success, so a failure leaves standard
  // output empty.
  if (!qvtools::dump_data_file(command.dictionary, command.data, options, &out, &error)) {
    std::fprintf(stderr, "dump: %s\n", error.c_str());
    return 1;
  }
  std::fputs(out.c_str(), stdout);
  return 0;
}

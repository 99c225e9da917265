// rebuild: rebuilds the index parts of a master from its records.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "suite/tools/checks.h"
#include "suite/tools/data_file_command.h"
#include "suite/tools/file_model.h"
#include "suite/tools/index_rebuild.h"
#include "suite/tools/tool_setup.h"

namespace {

// Runs one rebuild from the command line: the arguments give a data file, its dictionary and
// perhaps one index part, and the file's number is taken from its name. That number must lead to a
// master in a dictionary read as sound before the rebuild is called. Refusals on the way collect
// in one report, printed at the end, and leave the exit status at 1.
const char kHelp[] =
    "Usage: rebuild [--index N] [--dictionary DICT] DATAFILE\n"
    "Rebuilds the index parts of the master in DATAFILE (\"MMMMCCnn.DAT\") from its\n"
    "records in use and marks them valid ('N'), so that a file whose index was\n"
    "marked damaged opens again. The file must not be open anywhere else (it is\n"
    "held exclusively). Each part is marked damaged first and valid last, so a\n"
    "rebuild cut short never leaves an index that looks sound.\n"
    "  --index N          only index part N (its file number)\n"
    "  --dictionary DICT  the dictionary (default: MMMMCCFR.DAT in TUSER, else\n"
    "                     beside DATAFILE)\n"
    "  --help             this text\n"
    "Exit status: 0 rebuilt, 1 not (the reasons printed), 2 usage (also an\n"
    "index number that is no index part of the master).\n";

// A file number: 1 to 255 in decimal digits, nothing else.
bool parse_file_number(const std::string& text, int* number) {
  // Three digits at most keep n within 999, so the sum below cannot overflow; "0007" is refused
  // for its length.
  if (text.empty() || text.size() > 3) return false;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  *number = n;
  // "0" and "300" get this far and are refused here. Refusing 0 keeps it free to mean that no part
  // was chosen.
  return n >= 1 && n <= 255;
}

bool is_index_part_of(const qvtools::DictionaryDef& dictionary, const qvtools::FileDef& master, int number) {
  for (const auto& [part, type] : dictionary.parts(master))
    if (part == number) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  int only = 0;
  qvtools::DataFileCommand command;
  int status = qvtools::read_data_file_command(
      argc, argv, kHelp,
      {{"--index", true, [&](const std::string& value) { return parse_file_number(value, &only); }}}, &command);
  // A negative status means carry on; zero or more is already the exit status.
  if (status >= 0) return status;
  qvtools::set_up_library_for_tool();
  qvtools::Report report;
  qvtools::DictionaryDef dictionary;
  std::string module, company;
  int number = 0;
  bool done = false;
  if (!qvtools::split_file_name(command.data, &module, &company, &number) || number == 0) {
    report.error(command.data + ": not a data file name (MMMMCCnn.DAT)");
  } else if (qvtools::DictionaryRead read = qvtools::read_checked_dictionary(command.dictionary, &dictionary, &report);
             read != qvtools::DictionaryRead::kSound) {
    // Other unsound reads add no line here, but done stays false, so the exit status is still 1.
    if (read == qvtools::DictionaryRead::kBreaksRules)
      report.error(command.dictionary + ": nothing is rebuilt from a dictionary the checker refuses");
  } else {
    const qvtools::FileDef* master = dictionary.file(static_cast<uint8_t>(number));
    if (master == nullptr || master->kind != 'M') {
      report.error("file " + std::to_string(number) + " is no master of " + command.dictionary);
    } else if (only != 0 && !is_index_part_of(dictionary, *master, only)) {
      // A wrong part number counts as a usage error, so it returns 2 at once and bypasses the
      // report.
      std::fprintf(stderr, "rebuild: file %d is no index part of file %d\n%s", only, number, kHelp);
      return 2;
    } else {
      done = qvtools::rebuild_indexes(dictionary, *master, command.data, only, &report);
    }
  }
  for (const std::string& e : report.errors) std::printf("error: %s\n", e.c_str());
  for (const std::string& n : report.notes) std::printf("%s\n", n.c_str());
  // Both are needed: a rebuild that returns true but reported an error still exits with 1.
  return done && report.errors.empty() ? 0 : 1;
}

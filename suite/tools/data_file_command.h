// The command line of a tool over one data file ("dump", "rebuild"): the
// tool's own options, "--dictionary DICT", "--help" and the data file.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qvtools {

// One of a tool's own options: its word, whether it takes the word after it
// as its value, and what it does with that value ("" when it takes none):
// false when the value is not one the option takes (a usage error).
struct ToolOption {
  const char* word;
  bool takes_value;
  std::function<bool(const std::string& value)> take;
};

struct DataFileCommand {
  std::string dictionary;  // as named, else the data file's (default_dictionary_of)
  std::string data;
};

// Reads the words of the command line. -1 when the tool goes on with
// *command; else the status the tool exits with: 0 after "--help" (the help
// printed on standard output), 2 for a word it does not know, an option
// without its value or with one it does not take, no data file or a second
// one (the help printed on standard error).
int read_data_file_command(int argc, char** argv, const char* help, const std::vector<ToolOption>& options,
                           DataFileCommand* command);

}  // namespace qvtools

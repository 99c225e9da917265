/*
 * Parses the command line shared by the tools that work on one data file, and tells the caller
 * whether to go on or which status to exit with.
 */
#include "suite/tools/data_file_command.h"

#include <cstdio>

#include "suite/tools/file_model.h"

namespace qvtools {

namespace {

int usage(const char* help) {
  std::fputs(help, stderr);
  return 2;
}

}  // namespace

int read_data_file_command(int argc, char** argv, const char* help, const std::vector<ToolOption>& options,
                           DataFileCommand* command) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help") {
      std::fputs(help, stdout);
      return 0;
    }
    const ToolOption* option = nullptr;
    for (const ToolOption& o : options)
      if (a == o.word) option = &o;
    // The test for a following word keeps argv[++i] within the words given.
    if (option != nullptr && (!option->takes_value || i + 1 < argc)) {
      if (!option->take(option->takes_value ? argv[++i] : "")) return usage(help);
    } else if (a == "--dictionary" && i + 1 < argc) {
      command->dictionary = argv[++i];
    } else if (command->data.empty() && !a.empty() && a[0] != '-') {
      command->data = a;
    } else {
      return usage(help);
    }
  }
  if (command->data.empty()) return usage(help);
  // Filled in after the loop because --dictionary may come after the data file.
  if (command->dictionary.empty()) command->dictionary = default_dictionary_of(command->data);
  return -1;
}

}  // namespace qvtools

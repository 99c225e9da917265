// The demo installation for the general ledger's tests: the sources of
// suite/install (and any further sources a test adds) compiled by the
// definition compiler into a scratch directory, with the executables of the
// build as its programs, and the suite's dump and checker to read its data
// files back.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/test_env.h"

namespace qvtest {

// One data file as the dump tool prints it: the fields of every record in
// use by record number (0 the control record), each value as printed (texts
// quoted with their blanks, amounts with four places).
struct DumpedFile {
  std::string header;  // the dump's first line: record length, hint, in use, capacity, highest
  std::map<int32_t, std::map<int, std::string>> records;
  std::map<int32_t, std::map<int, char>> types;  // each field's type letter as printed
  bool has(int32_t record) const { return records.count(record) != 0; }
  std::string field(int32_t record, int number) const;
  char type(int32_t record, int number) const;  // 0 when the record has no such field
};

// A tool's run: its exit status and output.
using ToolRun = ChildResult;

enum class Loader {
  kReal,     // the suite's chain loader of the build
  kLogging,  // a loader that only logs how it was started
};

class LedgerInstallation {
 public:
  // extra: further sources, path under the source tree -> text.
  explicit LedgerInstallation(const std::map<std::string, std::string>& extra = {}, Loader loader = Loader::kReal);

  // False (with the compiler's messages) when the sources did not compile.
  bool compiled() const { return compiled_; }
  const std::string& messages() const { return messages_; }

  const std::string& root() const { return root_.path(); }
  std::string user() const { return root() + "user/"; }
  std::string files() const { return root() + "files/"; }
  std::string programs() const { return root() + "programs/"; }
  std::string loader_log() const { return root() + "loader.log"; }

  // The environment of a station's run, started in root().
  std::map<std::string, std::string> environment(int station) const;

  // Runs a program of the build's program directory in root().
  ToolRun run_tool(const std::string& tool, const std::vector<std::string>& arguments) const;
  // The general ledger's data file n of company 01, through the dump.
  DumpedFile dump(int file) const;
  // Data file n of company 01 of another module ("QVPS", "QVAR", ...).
  DumpedFile dump(const std::string& module, int file) const;
  // The checker over the company's dictionary and every data file.
  ToolRun check() const;
  ToolRun check(const std::string& module) const;

  // Makes this process a station of the installation for module's company
  // 01: the library's state reset, the path table made absolute, TUSER and
  // TFILES set, and the program's module and company.
  void use_in_this_process(const char* module) const;

  // The path table with absolute directories, for tests that open the data
  // files from their own process (whose current directory is elsewhere).
  void make_paths_absolute() const;

 private:
  TempDir root_;
  bool compiled_ = false;
  std::string messages_;
};

// This test process at work on the installation's files of the module and
// company 01 as a program of a station would be: the library's state reset,
// TUSER and TFILES set, the path table made absolute. Reset the library's
// state again when done (before a program of the installation runs).
void use_installation_files(const LedgerInstallation& inst, const char* module);

}  // namespace qvtest

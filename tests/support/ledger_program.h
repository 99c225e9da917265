// A test run as a general-ledger program of the demo company 01: the
// library's state reset, the installation's directories as TUSER and
// TFILES, and the program's files opened.
#pragma once

#include <cstdlib>
#include <cstring>

#include "lib/data/dictionary.h"
#include "lib/run/program.h"
#include "tests/support/ledger_installation.h"
#include "tests/support/library_state.h"

namespace qvtest {

// 0, or the status of the open.
inline int16_t open_as_ledger_program(const LedgerInstallation& installation, OpenFileRequest* list) {
  installation.make_paths_absolute();
  reset_library_state();
  setenv("TUSER", installation.user().c_str(), 1);
  setenv("TFILES", installation.files().c_str(), 1);
  std::strcpy(g_program.module, "QVGL");
  std::strcpy(g_program.company, "01");
  return open_data_files("QVGL", "01", list);
}

}  // namespace qvtest

// QVGL0102.EXE: the general-ledger registers and autopost.
// The table lists every program of the module, so that the dispatcher knows
// which executable holds each; the programs held here have their entries.
#include <vector>

#include "lib/dispatch/dispatcher.h"
#include "lib/sort/sort_program.h"
#include "programs/program_table.h"

namespace {

const std::vector<ProgramHolder> kModulePrograms = general_ledger_with_sort_program("01");
const std::vector<ProgramTableEntry> kProgramTable =
    build_program_table(kModulePrograms, "01", {{"SORT00", run_sort_program}});

}  // namespace

int main(int argc, char** argv) {
  install_program_table(kProgramTable.data(), "QVGL0102.OVR");
  run_dispatcher(argc, argv);
}

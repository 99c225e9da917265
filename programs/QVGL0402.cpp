// QVGL0402.EXE: the general-ledger entry, ledger and tax forms.
// The table lists every program of the module, so that the dispatcher knows
// which executable holds each; the programs held here have their entries.
#include <vector>

#include "gl/entry/posting_entry/posting_entry.h"
#include "lib/dispatch/dispatcher.h"
#include "lib/sort/sort_program.h"
#include "programs/program_table.h"

namespace {

const std::vector<ProgramHolder> kModulePrograms = general_ledger_with_sort_program("04");
const std::vector<ProgramTableEntry> kProgramTable =
    build_program_table(kModulePrograms, "04", {{"SORT00", run_sort_program}, {"QVGL10", run_posting_entry}});

}  // namespace

int main(int argc, char** argv) {
  install_program_table(kProgramTable.data(), "QVGL0402.OVR");
  run_dispatcher(argc, argv);
}

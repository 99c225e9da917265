// QVGL0302.EXE: the general-ledger posting and period-end tools.
// The table lists every program of the module, so that the dispatcher knows
// which executable holds each; the programs held here have their entries.
#include <vector>

#include "gl/posting/employee_purge/employee_purge.h"
#include "gl/posting/update_masters/update_masters.h"
#include "lib/dispatch/dispatcher.h"
#include "programs/program_table.h"

namespace {

const std::vector<ProgramTableEntry> kProgramTable = build_program_table(
    kGeneralLedgerPrograms, "03", {{"QVGL16", run_update_to_masters}, {"QVGL25", run_employee_purge}});

}  // namespace

int main(int argc, char** argv) {
  install_program_table(kProgramTable.data(), "QVGL0302.OVR");
  run_dispatcher(argc, argv);
}

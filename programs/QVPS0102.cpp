// QVPS0102.EXE: the point-of-sale invoicing.
// The table lists every program of the module, so that the dispatcher knows
// which executable holds each; the programs held here have their entries.
#include <vector>

#include "lib/dispatch/dispatcher.h"
#include "pos/invoicing/prepare_invoices/prepare_invoices.h"
#include "programs/program_table.h"

namespace {

const std::vector<ProgramTableEntry> kProgramTable = build_program_table(kPointOfSalePrograms, "01", {{"QVPS04", pos::run_invoicing}});

}  // namespace

int main(int argc, char** argv) {
  install_program_table(kProgramTable.data(), "QVPS0102.OVR");
  run_dispatcher(argc, argv);
}

// QVPS0202.EXE: the point-of-sale administration.
// The table lists every program of the module, so that the dispatcher knows
// which executable holds each; the programs held here have their entries.
#include <vector>

#include "lib/dispatch/dispatcher.h"
#include "lib/sort/sort_program.h"
#include "pos/admin/defaults/system_defaults.h"
#include "pos/admin/lost_sales/lost_sales.h"
#include "pos/admin/reconciliation/drawer_reconciliation.h"
#include "programs/program_table.h"

namespace {

const std::vector<ProgramTableEntry> kProgramTable = build_program_table(
    kPointOfSalePrograms, "02", {{"QVPS06", pos::run_drawer_reconciliation},
                                 {"QVPS11", pos::run_lost_sales_analysis},
                                 {"QVPS50", pos::run_system_defaults},
                                 {"SORT00", run_sort_program}});

}  // namespace

int main(int argc, char** argv) {
  install_program_table(kProgramTable.data(), "QVPS0202.OVR");
  run_dispatcher(argc, argv);
}

// QVPS0002.EXE: the point-of-sale menu and masters.
// The table lists every program of the module, so that the dispatcher knows
// which executable holds each; the programs held here have their entries.
#include <vector>

#include "lib/dispatch/dispatcher.h"
#include "pos/menu/drawers/end_cash_drawer.h"
#include "pos/menu/drawers/start_cash_drawer.h"
#include "pos/menu/module_menu/module_menu.h"
#include "pos/menu/preset_report/preset_report.h"
#include "pos/menu/presets/preset_maintenance.h"
#include "programs/program_table.h"

namespace {

const std::vector<ProgramTableEntry> kProgramTable =
    build_program_table(kPointOfSalePrograms, "00",
                        {{"QVPS00", pos::run_module_menu},
                         {"QVPS01", pos::run_preset_maintenance},
                         {"QVPS02", pos::run_preset_report},
                         {"QVPS03", pos::run_start_cash_drawer},
                         {"QVPS05", pos::run_end_cash_drawer}});

}  // namespace

int main(int argc, char** argv) {
  install_program_table(kProgramTable.data(), "QVPS0002.OVR");
  run_dispatcher(argc, argv);
}

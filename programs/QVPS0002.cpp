// QVPS0002.EXE: the point-of-sale menu and masters.
// The table lists every program of the module, so that the dispatcher knows
// which executable holds each; the programs held here have their entries.
#include <vector>

#include "lib/dispatch/dispatcher.h"
#include "pos/menu/module_menu/module_menu.h"
#include "programs/program_table.h"

namespace {

const std::vector<ProgramTableEntry> kProgramTable =
    build_program_table(kPointOfSalePrograms, "00", {{"QVPS00", pos::run_module_menu}});

}  // namespace

int main(int argc, char** argv) {
  install_program_table(kProgramTable.data(), "QVPS0002.OVR");
  run_dispatcher(argc, argv);
}

// QVPS0002.EXE: the point-of-sale menu and masters.
// The table lists every program of the module, so that the dispatcher knows
// which executable holds each; the programs held here have an entry.
#include "lib/dispatch/dispatcher.h"
#include "lib/dispatch/unbuilt_program.h"

namespace {

const ProgramTableEntry kProgramTable[] = {
    {"QVPS00", run_unbuilt_program, "00"},
    {"QVPS01", run_unbuilt_program, "00"},
    {"QVPS02", run_unbuilt_program, "00"},
    {"QVPS03", run_unbuilt_program, "00"},
    {"QVPS04", nullptr, "01"},
    {"QVPS05", run_unbuilt_program, "00"},
    {"QVPS06", nullptr, "02"},
    {"QVPS07", nullptr, "03"},
    {"QVPS08", nullptr, "03"},
    {"QVPS09", nullptr, "02"},
    {"QVPS10", nullptr, "03"},
    {"QVPS11", nullptr, "02"},
    {"QVPS12", nullptr, "02"},
    {"QVPS50", nullptr, "02"},
    {"QVPS52", nullptr, "02"},
    {"QVPS54", run_unbuilt_program, "00"},
    {"SORT00", nullptr, "02"},
    {nullptr, nullptr, nullptr},
};

}  // namespace

int main(int argc, char** argv) {
  install_program_table(kProgramTable, "QVPS0002.OVR");
  run_dispatcher(argc, argv);
}

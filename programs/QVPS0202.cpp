// QVPS0202.EXE: the point-of-sale administration.
// The table lists every program of the module, so that the dispatcher knows
// which executable holds each; the programs held here have an entry.
#include "lib/dispatch/dispatcher.h"
#include "lib/dispatch/unbuilt_program.h"

namespace {

const ProgramTableEntry kProgramTable[] = {
    {"QVPS00", nullptr, "00"},
    {"QVPS01", nullptr, "00"},
    {"QVPS02", nullptr, "00"},
    {"QVPS03", nullptr, "00"},
    {"QVPS04", nullptr, "01"},
    {"QVPS05", nullptr, "00"},
    {"QVPS06", run_unbuilt_program, "02"},
    {"QVPS07", nullptr, "03"},
    {"QVPS08", nullptr, "03"},
    {"QVPS09", run_unbuilt_program, "02"},
    {"QVPS10", nullptr, "03"},
    {"QVPS11", run_unbuilt_program, "02"},
    {"QVPS12", run_unbuilt_program, "02"},
    {"QVPS50", run_unbuilt_program, "02"},
    {"QVPS52", run_unbuilt_program, "02"},
    {"QVPS54", nullptr, "00"},
    {"SORT00", run_unbuilt_program, "02"},
    {nullptr, nullptr, nullptr},
};

}  // namespace

int main(int argc, char** argv) {
  install_program_table(kProgramTable, "QVPS0202.OVR");
  run_dispatcher(argc, argv);
}

// QVGL0002.EXE: the general-ledger menu and master files.
// The table lists every program of the module, so that the dispatcher knows
// which executable holds each; the programs held here have an entry.
#include "lib/dispatch/dispatcher.h"
#include "lib/dispatch/unbuilt_program.h"

namespace {

const ProgramTableEntry kProgramTable[] = {
    {"QVGL00", run_unbuilt_program, "00"},
    {"QVGL01", run_unbuilt_program, "00"},
    {"QVGL02", run_unbuilt_program, "00"},
    {"QVGL03", run_unbuilt_program, "00"},
    {"QVGL04", run_unbuilt_program, "00"},
    {"QVGL05", run_unbuilt_program, "00"},
    {"QVGL06", run_unbuilt_program, "00"},
    {"QVGL07", run_unbuilt_program, "00"},
    {"QVGL08", run_unbuilt_program, "00"},
    {"QVGL09", run_unbuilt_program, "00"},
    {"QVGL10", nullptr, "04"},
    {"QVGL11", nullptr, "01"},
    {"QVGL12", nullptr, "01"},
    {"QVGL13", nullptr, "01"},
    {"QVGL14", nullptr, "01"},
    {"QVGL15", nullptr, "04"},
    {"QVGL16", nullptr, "03"},
    {"QVGL17", nullptr, "02"},
    {"QVGL18", nullptr, "02"},
    {"QVGL19", nullptr, "02"},
    {"QVGL20", nullptr, "02"},
    {"QVGL21", nullptr, "02"},
    {"QVGL22", nullptr, "02"},
    {"QVGL23", nullptr, "04"},
    {"QVGL24", run_unbuilt_program, "00"},
    {"QVGL25", nullptr, "03"},
    {"QVGL26", nullptr, "03"},
    {"QVGL27", nullptr, "03"},
    {"QVGL28", nullptr, "03"},
    {"QVGL29", nullptr, "03"},
    {"QVGL50", nullptr, "03"},
    {"QVGL51", nullptr, "03"},
    {"QVGL97", nullptr, "01"},
    {nullptr, nullptr, nullptr},
};

}  // namespace

int main(int argc, char** argv) {
  install_program_table(kProgramTable, "QVGL0002.OVR");
  run_dispatcher(argc, argv);
}

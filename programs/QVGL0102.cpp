// QVGL0102.EXE: the general-ledger registers and autopost.
// The table lists every program of the module, so that the dispatcher knows
// which executable holds each; the programs held here have an entry.
#include "lib/dispatch/dispatcher.h"
#include "lib/dispatch/unbuilt_program.h"

namespace {

const ProgramTableEntry kProgramTable[] = {
    {"QVGL00", nullptr, "00"},
    {"QVGL01", nullptr, "00"},
    {"QVGL02", nullptr, "00"},
    {"QVGL03", nullptr, "00"},
    {"QVGL04", nullptr, "00"},
    {"QVGL05", nullptr, "00"},
    {"QVGL06", nullptr, "00"},
    {"QVGL07", nullptr, "00"},
    {"QVGL08", nullptr, "00"},
    {"QVGL09", nullptr, "00"},
    {"QVGL10", nullptr, "04"},
    {"QVGL11", run_unbuilt_program, "01"},
    {"QVGL12", run_unbuilt_program, "01"},
    {"QVGL13", run_unbuilt_program, "01"},
    {"QVGL14", run_unbuilt_program, "01"},
    {"QVGL15", nullptr, "04"},
    {"QVGL16", nullptr, "03"},
    {"QVGL17", nullptr, "02"},
    {"QVGL18", nullptr, "02"},
    {"QVGL19", nullptr, "02"},
    {"QVGL20", nullptr, "02"},
    {"QVGL21", nullptr, "02"},
    {"QVGL22", nullptr, "02"},
    {"QVGL23", nullptr, "04"},
    {"QVGL24", nullptr, "00"},
    {"QVGL25", nullptr, "03"},
    {"QVGL26", nullptr, "03"},
    {"QVGL27", nullptr, "03"},
    {"QVGL28", nullptr, "03"},
    {"QVGL29", nullptr, "03"},
    {"QVGL50", nullptr, "03"},
    {"QVGL51", nullptr, "03"},
    {"QVGL97", run_unbuilt_program, "01"},
    {"SORT00", run_unbuilt_program, "01"},
    {nullptr, nullptr, nullptr},
};

}  // namespace

int main(int argc, char** argv) {
  install_program_table(kProgramTable, "QVGL0102.OVR");
  run_dispatcher(argc, argv);
}

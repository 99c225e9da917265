// QVGL0402.EXE: the general-ledger entry, ledger and tax forms.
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
    {"QVGL10", run_unbuilt_program, "04"},
    {"QVGL11", nullptr, "01"},
    {"QVGL12", nullptr, "01"},
    {"QVGL13", nullptr, "01"},
    {"QVGL14", nullptr, "01"},
    {"QVGL15", run_unbuilt_program, "04"},
    {"QVGL16", nullptr, "03"},
    {"QVGL17", nullptr, "02"},
    {"QVGL18", nullptr, "02"},
    {"QVGL19", nullptr, "02"},
    {"QVGL20", nullptr, "02"},
    {"QVGL21", nullptr, "02"},
    {"QVGL22", nullptr, "02"},
    {"QVGL23", run_unbuilt_program, "04"},
    {"QVGL24", nullptr, "00"},
    {"QVGL25", nullptr, "03"},
    {"QVGL26", nullptr, "03"},
    {"QVGL27", nullptr, "03"},
    {"QVGL28", nullptr, "03"},
    {"QVGL29", nullptr, "03"},
    {"QVGL50", nullptr, "03"},
    {"QVGL51", nullptr, "03"},
    {"QVGL97", nullptr, "01"},
    {"SORT00", run_unbuilt_program, "04"},
    {nullptr, nullptr, nullptr},
};

}  // namespace

int main(int argc, char** argv) {
  install_program_table(kProgramTable, "QVGL0402.OVR");
  run_dispatcher(argc, argv);
}

/*
 * Turns a module's list of programs into the table an executable hands to the dispatcher. The list
 * decides which rows belong to the executable, and the caller supplies entry functions for those.
 * Two general-ledger executables first extend their list with the sort program.
 */
#include "programs/program_table.h"

#include <cstring>
#include <iterator>

#include "lib/dispatch/unbuilt_program.h"

std::vector<ProgramTableEntry> build_program_table(std::span<const ProgramHolder> module, const char* own,
                                                   std::initializer_list<ProgramEntry> entries) {
  std::vector<ProgramTableEntry> table;
  for (const ProgramHolder& p : module) {
    int16_t (*entry)() = nullptr;
    if (std::strcmp(p.executable, own) == 0) {
      // Stays when no id matches. Entries for programs held elsewhere are ignored: QVGL16 given
      // with own "00" has no effect, its holder being "03".
      entry = run_unbuilt_program;
      for (const ProgramEntry& e : entries)
        if (std::strcmp(e.id, p.id) == 0) entry = e.entry;
    }
    table.push_back({p.id, entry, p.executable});
  }
  table.push_back({nullptr, nullptr, nullptr});
  return table;
}

// Constant data, set before the program files build their tables from it during start-up.
const ProgramHolder kGeneralLedgerPrograms[33] = {
    {"QVGL00", "00"}, {"QVGL01", "00"}, {"QVGL02", "00"}, {"QVGL03", "00"}, {"QVGL04", "00"},
    {"QVGL05", "00"}, {"QVGL06", "00"}, {"QVGL07", "00"}, {"QVGL08", "00"}, {"QVGL09", "00"},
    {"QVGL10", "04"}, {"QVGL11", "01"}, {"QVGL12", "01"}, {"QVGL13", "01"}, {"QVGL14", "01"},
    {"QVGL15", "04"}, {"QVGL16", "03"}, {"QVGL17", "02"}, {"QVGL18", "02"}, {"QVGL19", "02"},
    {"QVGL20", "02"}, {"QVGL21", "02"}, {"QVGL22", "02"}, {"QVGL23", "04"}, {"QVGL24", "00"},
    {"QVGL25", "03"}, {"QVGL26", "03"}, {"QVGL27", "03"}, {"QVGL28", "03"}, {"QVGL29", "03"},
    {"QVGL50", "03"}, {"QVGL51", "03"}, {"QVGL97", "01"},
};

const ProgramHolder kPointOfSalePrograms[17] = {
    {"QVPS00", "00"}, {"QVPS01", "00"}, {"QVPS02", "00"}, {"QVPS03", "00"}, {"QVPS04", "01"},
    {"QVPS05", "00"}, {"QVPS06", "02"}, {"QVPS07", "03"}, {"QVPS08", "03"}, {"QVPS09", "02"},
    {"QVPS10", "03"}, {"QVPS11", "02"}, {"QVPS12", "02"}, {"QVPS50", "02"}, {"QVPS52", "02"},
    {"QVPS54", "00"}, {"SORT00", "02"},
};

std::vector<ProgramHolder> general_ledger_with_sort_program(const char* own) {
  std::vector<ProgramHolder> programs(std::begin(kGeneralLedgerPrograms), std::end(kGeneralLedgerPrograms));
  // The row keeps the pointer, so `own` must outlive the list and the tables built from it.
  programs.push_back({"SORT00", own});
  return programs;
}

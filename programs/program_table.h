// Building an executable's program table from its module's list of programs.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "lib/dispatch/dispatcher.h"

// A program of the module and the executable that holds it ("04").
struct ProgramHolder {
  const char* id;
  const char* executable;
};

// The entry of a program held by this executable.
struct ProgramEntry {
  const char* id;
  int16_t (*entry)();
};

// Every program of the module, in its order, with its holder: the programs
// held by `own` get their entry from `entries`, or the entry of a program not
// built yet; the others get none. Ends with the null row.
std::vector<ProgramTableEntry> build_program_table(std::span<const ProgramHolder> module, const char* own,
                                                   std::initializer_list<ProgramEntry> entries);

// The general ledger's programs: QVGL00-29, 50, 51 and 97.
extern const ProgramHolder kGeneralLedgerPrograms[33];
// The general ledger's programs with the sort program held by `own`
// (QVGL0102 and QVGL0402 hold it as their own).
std::vector<ProgramHolder> general_ledger_with_sort_program(const char* own);
// The point of sale's programs: QVPS00-12, 50, 52, 54 and the sort program.
extern const ProgramHolder kPointOfSalePrograms[17];

#include "programs/program_table.h"

#include <gtest/gtest.h>

#include <cstring>

#include "lib/dispatch/unbuilt_program.h"

namespace {

int16_t some_program() { return 0; }

std::size_t rows(const std::vector<ProgramTableEntry>& table) {
  EXPECT_EQ(table.back().id, nullptr);
  return table.size() - 1;
}

TEST(ProgramTable, EveryExecutableListsTheWholeModule) {
  EXPECT_EQ(rows(build_program_table(kGeneralLedgerPrograms, "00", {})), 33u);
  // The ledger's 33 programs and the added sort row.
  EXPECT_EQ(rows(build_program_table(general_ledger_with_sort_program("04"), "04", {})), 34u);
  EXPECT_EQ(rows(build_program_table(kPointOfSalePrograms, "01", {})), 17u);
}

TEST(ProgramTable, OnlyProgramsHeldHereHaveEntries) {
  auto table = build_program_table(kGeneralLedgerPrograms, "00", {{"QVGL01", some_program}});
  for (const ProgramTableEntry& row : table) {
    // The closing row has null strings, which strcmp must not receive.
    if (row.id == nullptr) break;
    bool own = std::strcmp(row.executable, "00") == 0;
    if (std::strcmp(row.id, "QVGL01") == 0)
      EXPECT_EQ(row.entry, some_program);
    else if (own)
      EXPECT_EQ(row.entry, run_unbuilt_program) << row.id;
    else
      EXPECT_EQ(row.entry, nullptr) << row.id;
  }
}

}  // namespace

/*
 * Checks which fields each clear letter selects, since a wrong one would wipe another
 * accumulator's totals.
 */
#include "pos/menu/preset_report/preset_report.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(PresetReport, AClearLetterNamesItsAccumulatorsAndOnlyThose) {
  struct Case {
    char letter;
    std::set<int16_t> fields;
  };
  // Blank, zero and an unknown letter must select nothing; sets are compared, so order is free.
  const Case cases[] = {{'C', {65, 67, 69}}, {'A', {66, 68, 70}}, {'B', {65, 66, 67, 68, 69, 70}},
                        {' ', {}},           {0, {}},              {'X', {}}};
  for (const Case& c : cases) {
    int16_t fields[6] = {};
    int count = pos::clear_fields_of(c.letter, fields);
    EXPECT_EQ(std::set<int16_t>(fields, fields + count), c.fields) << int(c.letter);
  }
}

}  // namespace

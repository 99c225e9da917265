/*
 * Compares the menu's number check with a written-out list for each number from -1 to 99.
 */
#include "pos/menu/module_menu/module_menu.h"

#include <gtest/gtest.h>

namespace {

TEST(PosModuleMenu, TakesTheModulesProgramNumbersAndZero) {
  for (int16_t n = -1; n <= 99; ++n) {
    bool program = (n >= 0 && n <= 12) || n == 50 || n == 52 || n == 54;
    EXPECT_EQ(pos::is_menu_program_number(n), program) << n;
  }
}

}  // namespace

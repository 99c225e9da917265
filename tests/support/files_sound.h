// The checker's verdict on one module's files of company 01, as a screen
// test expects it after each step it drives: a clean exit and "0 errors".
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ledger_installation.h"

namespace qvtest {

// `step` names the step in a failure, with the checker's output.
inline void expect_files_sound(const LedgerInstallation& inst, const std::string& module, const char* step) {
  ToolRun check = inst.check(module);
  EXPECT_EQ(check.exit_status, 0) << step << ":\n" << check.output;
  EXPECT_NE(check.output.find("0 errors"), std::string::npos) << step << ":\n" << check.output;
}

}  // namespace qvtest

// The log of a test program that a terminal test starts (tests/tools): what
// it did, one line each, appended to the file QV_TOOL_LOG names, where the
// test reads it back after the run.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace qvtest {

// Appends one line to the log; nothing when QV_TOOL_LOG is not set.
inline void log_tool_line(const std::string& line) {
  const char* path = std::getenv("QV_TOOL_LOG");
  if (path == nullptr) return;
  if (FILE* f = std::fopen(path, "a")) {
    std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
  }
}

}  // namespace qvtest

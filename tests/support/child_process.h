// Runs a piece of a test in a child process, so that code which ends the run,
// replaces the process or keeps per-run state can be tested from a clean start.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace qvtest {

struct ChildResult {
  int exit_status = -1;    // the status passed to exit(), or -1
  int signal = 0;          // the signal that ended the child, or 0
  std::string output;      // what the child wrote to stdout and stderr
};

struct ChildOptions {
  std::string input;                               // bytes on the child's stdin
  std::map<std::string, std::string> environment;  // set in the child ("" value = unset)
  std::string working_directory;                   // "" = stay
};

// Forks; the child applies the options, runs body and exits 0 when it returns.
ChildResult run_in_child(const std::function<void()>& body, const ChildOptions& options = {});

// Forks `count` children at once, each running body(i) for its number i
// (0..count-1) and exiting 0 when it returns; waits for all of them. For
// tests of stations working at the same time: each child opens its own
// files (descriptors shared across a fork would share their locks).
std::vector<ChildResult> run_in_children(int count, const std::function<void(int)>& body);

// Runs an executable in a child with the options: `path` is its argv[0],
// `arguments` follow. The child exits 127 when it cannot be started.
ChildResult run_executable(const std::string& path, const std::vector<std::string>& arguments,
                           const ChildOptions& options = {});

}  // namespace qvtest

// The crash harness: a scripted sequence of operations run in a child
// process that dies at its n-th write (through the platform's fault hook,
// with SIGKILL, as kill -9 or a power cut would end it), for every n; after
// each death the parent reopens the files (the roll-back of the journals
// runs) and compares every watched file with its state before or after each
// operation of the sequence.
//
//   qvtest::CrashScript script;
//   script.directories = {data_dir()};                  // every file in them is put back before a run
//   script.files = {data_path(1), data_path(2)};        // the files compared
//   script.open = [&] { open the files };               // in the child, before the sequence
//   script.operations = {[&] { add ... }, [&] { delete ... }};
//   script.recover = [&] { open and close the files };  // in the parent, after a death
//   qvtest::CrashHarness harness(script);
//   ASSERT_TRUE(harness.record());
//   for (int n = 1; n <= harness.write_count(); ++n) {
//     qvtest::CrashOutcome o = harness.crash_at(n);
//     EXPECT_TRUE(o.state == o.operation || o.state == o.operation + 1) << n;
//   }
//
// The parent must hold none of the files open while a child runs: a
// descriptor inherited by the child would share its locks with the parent.
// An operation reports a failure by returning false (the child then exits
// with status 1 and the record fails).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qvtest {

struct CrashScript {
  std::vector<std::string> directories;
  std::vector<std::string> files;
  std::function<bool()> open;
  std::vector<std::function<bool()>> operations;
  std::function<void()> recover;
};

struct CrashOutcome {
  bool died = false;   // the child died at the write (else it ran to its end)
  int operation = -1;  // the operation that made the write (0-based)
  int state = -1;      // the state the files equal: 0 before the first
                       // operation, k after operation k; -1 none
};

class CrashHarness {
 public:
  explicit CrashHarness(CrashScript script);

  // Runs the sequence once to its end in a child, recording the files'
  // states (before, and after each operation) and the writes each operation
  // made. False when the child failed.
  bool record();

  int write_count() const { return writes_after_.empty() ? 0 : writes_after_.back(); }
  int operation_count() const { return static_cast<int>(writes_after_.size()); }
  // The recorded contents of the watched files in state k.
  const std::vector<std::string>& state(int k) const { return states_[static_cast<std::size_t>(k)]; }

  // Puts the directories back as they were when the harness was made, runs
  // the sequence in a child that dies at write n, then the script's
  // recover in this process, and compares.
  CrashOutcome crash_at(int n);

  // Puts the directories back as they were when the harness was made.
  void restore() const;

 private:
  CrashScript script_;
  std::vector<std::pair<std::string, std::string>> initial_;  // every file of the directories
  std::vector<std::vector<std::string>> states_;
  std::vector<int> writes_after_;  // cumulative writes after each operation
};

}  // namespace qvtest

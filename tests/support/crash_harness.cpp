/*
 * Records what a script's files hold after each operation, then reruns the script with a kill at a
 * chosen write and finds the recorded state that the recovered files equal. The constructor
 * snapshots the directories, and each run starts by restoring that snapshot. record() has to
 * succeed before crash_at(), which relies on its states and cumulative write counts. Children hand
 * results back through files, since their memory is not shared with the parent.
 */
#include "tests/support/crash_harness.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "platform/fault.h"
#include "tests/support/child_process.h"
#include "tests/support/test_env.h"

namespace qvtest {

namespace fs = std::filesystem;

namespace {

// A missing file reads as empty, so in a comparison a deleted file and an empty one are the same.
std::vector<std::string> read_files(const std::vector<std::string>& files) {
  std::vector<std::string> out;
  for (const std::string& f : files) out.push_back(fs::exists(f) ? read_file(f) : std::string());
  return out;
}

}  // namespace

CrashHarness::CrashHarness(CrashScript script) : script_(std::move(script)) {
  // Only regular files directly in each directory are kept; subdirectories are neither saved nor
  // restored.
  for (const std::string& d : script_.directories)
    for (const auto& entry : fs::directory_iterator(d))
      if (entry.is_regular_file()) initial_.emplace_back(entry.path().string(), read_file(entry.path().string()));
}

// Removes files that appeared since the snapshot as well as rewriting the old ones; a leftover
// journal, say, could otherwise affect the next run.
void CrashHarness::restore() const {
  std::set<std::string> known;
  for (const auto& [path, bytes] : initial_) known.insert(path);
  for (const std::string& d : script_.directories)
    for (const auto& entry : fs::directory_iterator(d))
      if (entry.is_regular_file() && known.count(entry.path().string()) == 0) fs::remove(entry.path());
  for (const auto& [path, bytes] : initial_) write_file(path, bytes);
}

bool CrashHarness::record() {
  restore();
  TempDir scratch;
  std::string counts = scratch.file("counts");
  states_.clear();
  writes_after_.clear();
  states_.push_back(read_files(script_.files));
  // The child writes each state's files into the scratch directory, after
  // the count of writes so far (its own copies go around the platform).
  ChildResult r = run_in_child([&] {
    if (script_.open && !script_.open()) std::_Exit(1);
    // Comes after open, so that writes made while opening are not counted. crash_at arms its kill
    // at the same point, which keeps n on the same scale.
    platform::clear_faults();
    std::ostringstream out;
    for (std::size_t k = 0; k < script_.operations.size(); ++k) {
      if (!script_.operations[k]()) std::_Exit(1);
      // The count is cumulative: 3, 3, 7 means the operations made 3, 0 and 4 writes.
      out << platform::fault_call_count(platform::FaultPoint::kWrite) << "\n";
      std::vector<std::string> now = read_files(script_.files);
      for (std::size_t i = 0; i < now.size(); ++i)
        write_file(scratch.file("state" + std::to_string(k + 1) + "-" + std::to_string(i)), now[i]);
    }
    write_file(counts, out.str());
  });
  if (r.signal != 0 || r.exit_status != 0) return false;
  std::istringstream in(read_file(counts));
  for (int w; in >> w;) writes_after_.push_back(w);
  for (std::size_t k = 1; k <= writes_after_.size(); ++k) {
    std::vector<std::string> s;
    for (std::size_t i = 0; i < script_.files.size(); ++i)
      s.push_back(read_file(scratch.file("state" + std::to_string(k) + "-" + std::to_string(i))));
    states_.push_back(s);
  }
  restore();
  return writes_after_.size() == script_.operations.size();
}

CrashOutcome CrashHarness::crash_at(int n) {
  restore();
  CrashOutcome outcome;
  // With counts 3, 3, 7, write 3 belongs to operation 0 and write 4 to operation 2, as operation 1
  // wrote nothing. Write 8 belongs to none and leaves -1.
  for (std::size_t k = 0; k < writes_after_.size(); ++k)
    if (n <= writes_after_[k]) {
      outcome.operation = static_cast<int>(k);
      break;
    }
  ChildResult r = run_in_child([&] {
    if (script_.open && !script_.open()) std::_Exit(1);
    platform::kill_at_nth_call(platform::FaultPoint::kWrite, n);
    for (auto& op : script_.operations)
      if (!op()) std::_Exit(1);
  });
  outcome.died = r.signal != 0;
  // Runs even if the child survived, and before the files are read, so the comparison sees them
  // after roll-back.
  if (script_.recover) script_.recover();
  std::vector<std::string> now = read_files(script_.files);
  // Equal states (an operation that changed nothing) match more than one k:
  // the states the dying operation may leave come first.
  std::vector<int> order;
  // If states 1 and 2 are equal and operation 2 died, the order 2, 3, 0, 1 reports state 2, where
  // a plain search would report 1.
  if (outcome.operation >= 0) order = {outcome.operation, outcome.operation + 1};
  for (int k = 0; k < static_cast<int>(states_.size()); ++k) order.push_back(k);
  for (int k : order)
    if (k < static_cast<int>(states_.size()) && states_[static_cast<std::size_t>(k)] == now) {
      outcome.state = k;
      break;
    }
  return outcome;
}

}  // namespace qvtest

/*
 * Runs an installed program in a terminal session and keeps step with it by the dump's count of
 * key waits. An exchange notes the count, sends the keys and waits for a higher count with the
 * cursor at the expected place.
 */
#include "tests/support/ledger_station.h"

#include "tests/support/screen_dump.h"

namespace qvtest {

LedgerStation::LedgerStation(const LedgerInstallation& inst, int station, const std::string& program,
                             const std::vector<std::string>& arguments) {
  SessionOptions o;
  o.program = inst.programs() + program;
  o.arguments = arguments;
  o.environment = inst.environment(station);
  o.working_directory = inst.root();
  session_ = std::make_unique<ScreenSession>(o);
}

// Gives 0 before the first dump, so a wait from that mark accepts the first key wait.
long LedgerStation::mark() const {
  ScreenDump dump;
  return session_->read_dump(&dump) ? dump.count : 0;
}

bool LedgerStation::wait_at(long mark, int row, int col) const {
  ScreenDump dump;
  return session_->wait_for_dump(
      [&](const ScreenDump& d) { return d.count > mark && d.cursor_row == row && d.cursor_col == col; }, &dump);
}

bool LedgerStation::type(const std::string& keys, int row, int col) {
  // Marked before sending: a quick program could otherwise reach its next wait first, and the
  // count would not rise again.
  long before = mark();
  session_->send(keys);
  return wait_at(before, row, col);
}

}  // namespace qvtest

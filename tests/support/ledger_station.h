// A station at work on the demo installation: a program in its terminal
// session, keys typed and the next key wait awaited at a cursor place.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/ledger_installation.h"
#include "tests/support/screen_session.h"

namespace qvtest {

class LedgerStation {
 public:
  LedgerStation(const LedgerInstallation& inst, int station, const std::string& program,
                const std::vector<std::string>& arguments = {});

  ScreenSession& screen() { return *session_; }
  const ScreenSession& screen() const { return *session_; }

  // The number of key waits so far.
  long mark() const;
  // Waits until the program, after the mark, waits for a key with the cursor
  // at (row, col).
  bool wait_at(long mark, int row, int col) const;
  // Types the keys and waits for the next key wait at (row, col).
  bool type(const std::string& keys, int row, int col);
  // Waits for the menu line.
  bool menu(const std::string& line) { return session_->wait_for_row(22, line); }

 private:
  std::unique_ptr<ScreenSession> session_;
};

}  // namespace qvtest

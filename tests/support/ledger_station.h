// A station at work on the ledger's demo installation: a program of the
// build started in a terminal session in the installation's directory,
// with the keys typed field by field and the cursor waited for.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/ledger_installation.h"
#include "tests/support/screen_session.h"

namespace qvtest {

class Station {
 public:
  Station(const LedgerInstallation& inst, int station, const std::string& program,
          const std::vector<std::string>& arguments = {});

  ScreenSession& screen() { return *session_; }
  const ScreenSession& screen() const { return *session_; }

  // The number of key waits so far.
  long mark() const;

  // Waits until the program, after the mark, waits for a key with the cursor
  // at (row, col).
  bool wait_at(long mark, int row, int col) const;

  // Types the keys and waits for the next key at (row, col).
  bool type(const std::string& keys, int row, int col);

  // Waits for the menu line (row 22).
  bool menu(const std::string& line) { return session_->wait_for_row(22, line); }

 private:
  std::unique_ptr<ScreenSession> session_;
};

}  // namespace qvtest

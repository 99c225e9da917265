// End-to-end screen tests: a program started in a detached tmux session of
// 80 x 25 (its own tmux server, so tests run in parallel), keys sent as
// exact bytes, the screen read back through tmux and through the program's
// screen dump. Nothing waits a fixed time: every wait polls with a timeout.
//
//   qvtest::ScreenSession s({.program = qvtest::test_tools_dir() + "console_tool",
//                            .arguments = {"dialogue"},
//                            .environment = {{"TUSER", dir.path()}, ...}});
//   ASSERT_TRUE(s.wait_for_text("Select- Quit,"));
//   s.send("C\r");
//   ASSERT_TRUE(s.wait_for_row(22, "Change Selected."));
//   ASSERT_TRUE(s.wait_for_exit());
//   EXPECT_EQ(s.exit_status(), 0);
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/screen_dump.h"
#include "tests/support/test_env.h"

namespace qvtest {

struct SessionOptions {
  std::string program;                             // the executable's path
  std::vector<std::string> arguments;
  std::map<std::string, std::string> environment;  // the program's whole environment, with
                                                   // PATH, TERM, LANG and QV_SCREEN_DUMP added
  std::string working_directory;                   // "" = the session's scratch directory
  int rows = 25;
  int cols = 80;
};

// The default time a wait gives the program. Waits poll and return as soon as
// the screen is ready, so this bound only matters when a test fails; it is
// generous because the sanitizer build, run beside the plain one on every
// core, can take several seconds to reach a screen.
constexpr int kScreenTimeoutMs = 30000;

class ScreenSession {
 public:
  explicit ScreenSession(const SessionOptions& options);
  ~ScreenSession();
  ScreenSession(const ScreenSession&) = delete;
  ScreenSession& operator=(const ScreenSession&) = delete;

  // Sends bytes exactly as a terminal would (no key names, no translation):
  // "\r" is RTN, "\x1b[A" the up key of an xterm, "\x03" Ctrl-C.
  void send(const std::string& bytes);

  // The pane's rows as text (UTF-8, trailing blanks removed: a terminal
  // does not tell a blank written from a cell cleared).
  std::vector<std::string> screen() const;
  std::string row(int r) const;
  // The pane with its SGR sequences (capture-pane -e).
  std::string screen_with_attributes() const;
  // The pane's cursor: column and row.
  void cursor(int* col, int* row) const;

  // Polls the pane until the text shows anywhere (or on the row); false on
  // timeout, with the screen written to the test's log.
  bool wait_for_text(const std::string& text, int timeout_ms = kScreenTimeoutMs) const;
  bool wait_for_row(int r, const std::string& text, int timeout_ms = kScreenTimeoutMs) const;
  bool wait_for(const std::function<bool(const std::vector<std::string>&)>& ready,
                int timeout_ms = kScreenTimeoutMs) const;

  // The program's screen dump, written each time it waits for a key: the
  // latest, and polling until one satisfies `ready` (a dump newer than
  // `after`, when given).
  bool read_dump(ScreenDump* dump) const;
  bool wait_for_dump(const std::function<bool(const ScreenDump&)>& ready, ScreenDump* dump,
                     int timeout_ms = kScreenTimeoutMs) const;

  // Waits for the program to end; its exit status (-1 while it runs).
  bool wait_for_exit(int timeout_ms = kScreenTimeoutMs) const;
  int exit_status() const;

  // "stty -a" of the pane's terminal before the program started and after it
  // ended ("" until then).
  std::string terminal_settings_before() const;
  std::string terminal_settings_after() const;

  // The session's scratch directory (a file's path in it).
  std::string file(const std::string& name) const { return scratch_.file(name); }

 private:
  std::string tmux(const std::vector<std::string>& arguments, int* status = nullptr) const;
  void log_screen(const char* what) const;

  TempDir scratch_;
  std::string socket_;
  std::string dump_path_;
  int rows_;
};

// A program directory's chain loader that only logs how it was started
// (its arguments, one per line, to `log`), for tests of hand-overs.
void write_logging_loader(const std::string& program_directory, const std::string& log);

// A row without its trailing blanks.
std::string trimmed(std::string row);

}  // namespace qvtest

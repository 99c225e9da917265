// Another station in another process, for tests of share modes and locks:
// starts a test tool (tests/tools) with pipes on its standard input and
// output and talks to it one line at a time.
#pragma once

#include <string>
#include <vector>

namespace qvtest {

class StationProcess {
 public:
  // Starts `program` with the arguments; `environment` entries ("NAME=value")
  // are added to this process's environment.
  StationProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment = {});
  ~StationProcess();
  StationProcess(const StationProcess&) = delete;
  StationProcess& operator=(const StationProcess&) = delete;

  // Sends one command line and returns the reply line, or "" when none came
  // within the timeout (or the process ended).
  std::string ask(const std::string& command, int timeout_ms = 10000);

  // The next reply line the process writes (a line that starts with "@ ",
  // without it; other output is passed over), or "" on timeout or end.
  std::string read_line(int timeout_ms = 10000);

  // Ends the process at once (SIGKILL) and waits for it.
  void kill_now();

  int pid() const { return pid_; }

 private:
  int pid_ = -1;
  int to_child_ = -1;
  int from_child_ = -1;
  std::string pending_;
};

// The second-station tool of tests/tools.
std::string second_station_program();

// The first whitespace-separated number of a reply ("6", "0 12"), or -9999.
int reply_status(const std::string& reply);
// The second number of a reply, or -9999.
int reply_value(const std::string& reply);

}  // namespace qvtest

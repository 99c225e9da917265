/*
 * Starts a program as a child process with pipes on its standard input and output and talks to it
 * in lines. ask writes a command and then calls read_line, which passes over output until a line
 * marked "@ " comes. Bytes read beyond that line stay in pending_ for the next call. The
 * destructor closes the command pipe, kills and reaps the child, then closes the reply pipe.
 */
#include "tests/support/station_process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/test_env.h"

extern char** environ;

namespace qvtest {

StationProcess::StationProcess(const std::string& program, const std::vector<std::string>& arguments,
                               const std::vector<std::string>& environment) {
  int in[2], out[2];
  // Close-on-exec keeps these ends out of other programs this process starts; the dup2 copies on 0
  // and 1 do not carry the flag.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> args = {program};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_strings;
  for (char** e = environ; *e; ++e) env_strings.emplace_back(*e);
  for (const std::string& extra : environment) {
    // The name keeps its "=", so "TUSER=/a" replaces an inherited "TUSER=/b" but leaves
    // "TUSER2=/b" alone.
    std::string name = extra.substr(0, extra.find('=') + 1);
    std::erase_if(env_strings, [&](const std::string& s) { return s.rfind(name, 0) == 0; });
    env_strings.push_back(extra);
  }
  std::vector<char*> envp;
  for (std::string& e : env_strings) envp.push_back(e.data());
  envp.push_back(nullptr);
  // Both pointer arrays are complete before the fork and point into args and env_strings, which
  // must not change until execve has run.
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    // The station starts with nothing open but its standard streams, so that
    // what it holds is only what it opened itself.
    close_range(3, ~0U, 0);
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  close(in[0]);
  // While this process held the write end too, read_line would never see end of file after the
  // child ended.
  close(out[1]);
  to_child_ = in[1];
  from_child_ = out[0];
}

StationProcess::~StationProcess() {
  if (to_child_ >= 0) close(to_child_);
  if (pid_ > 0) kill_now();
  if (from_child_ >= 0) close(from_child_);
}

void StationProcess::kill_now() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  int status;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
}

std::string StationProcess::read_line(int timeout_ms) {
  for (;;) {
    std::size_t newline = pending_.find('\n');
    if (newline != std::string::npos) {
      std::string line = pending_.substr(0, newline);
      pending_.erase(0, newline + 1);
      // For "\n@ 0 12\n" the empty line is dropped and "0 12" is returned.
      if (line.rfind("@ ", 0) == 0) return line.substr(2);
      continue;  // screen output of the station, not a reply
    }
    pollfd p{from_child_, POLLIN, 0};
    int r = poll(&p, 1, timeout_ms);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return "";
    char buffer[512];
    ssize_t n = read(from_child_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return "";
    pending_.append(buffer, static_cast<std::size_t>(n));
  }
}

std::string StationProcess::ask(const std::string& command, int timeout_ms) {
  std::string line = command + "\n";
  std::size_t done = 0;
  // A pipe may take only part of the line, so the rest is sent from where the last write stopped.
  while (done < line.size()) {
    ssize_t n = write(to_child_, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return "";
    done += static_cast<std::size_t>(n);
  }
  return read_line(timeout_ms);
}

std::string second_station_program() { return test_tools_dir() + "second_station"; }

static int number_at(const std::string& reply, int index) {
  std::istringstream in(reply);
  long value = -9999;
  // With "0 12", index 0 gives 0 and index 1 gives 12; an empty reply gives -9999.
  for (int i = 0; i <= index; ++i)
    if (!(in >> value)) return -9999;
  return static_cast<int>(value);
}

int reply_status(const std::string& reply) { return number_at(reply, 0); }
int reply_value(const std::string& reply) { return number_at(reply, 1); }

}  // namespace qvtest

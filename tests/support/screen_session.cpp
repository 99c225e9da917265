/*
 * Runs a program in a detached tmux session on a private server, so that a test can type to it and
 * look at its screen. The constructor builds a shell script that runs the program with a chosen
 * environment and leaves its exit status and terminal settings in scratch files. From then on each
 * operation is either a short tmux command or a read of one of those files or of the screen dump.
 * Waiting is done by polling these sources until a condition holds or the time is up, and a
 * timeout is reported on standard error.
 */
#include "tests/support/screen_session.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace qvtest {

namespace {

constexpr int kPollMs = 20;

// A text quoted for sh.
std::string shell_quoted(const std::string& text) {
  // Within single quotes sh takes everything literally but the quote itself, which is closed,
  // escaped and reopened: it's becomes 'it'\''s'.
  std::string q = "'";
  for (char c : text) {
    if (c == '\'')
      q += "'\\''";
    else
      q += c;
  }
  return q + "'";
}

// Runs a command (no shell) and returns what it wrote to standard output.
std::string run_command(const std::vector<std::string>& argv, int* status) {
  // When no pipe can be made, *status is left as the caller set it.
  int out[2];
  if (pipe(out) != 0) return "";
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 2);
    close(out[0]);
    close(out[1]);
    // With TMUX set, as when the tests themselves run inside tmux, the command could take itself
    // for a nested client.
    unsetenv("TMUX");
    setenv("LC_ALL", "C.UTF-8", 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // _exit, not exit: the child is a copy of the test process and must not run its exit handlers
    // or flush its buffered output a second time.
    _exit(127);
  }
  // The read loop sees the end of the output only once no write end is open, so the parent has to
  // close its own first.
  close(out[1]);
  std::string text;
  char buffer[4096];
  for (;;) {
    ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  close(out[0]);
  int st = 0;
  while (waitpid(pid, &st, 0) < 0 && errno == EINTR) {
  }
  // A command ended by a signal has no exit status and gives -1; one that could not be started
  // gives the child's 127.
  if (status) *status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return text;
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A final newline adds no empty line, but empty lines between others are kept: "a\n\nb" gives
  // three.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

bool file_exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// Polls until ready() or the timeout.
bool poll_until(const std::function<bool()>& ready, int timeout_ms) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    // The condition is tested before the clock, so it gets at least one try even with a timeout of
    // 0.
    if (ready()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
  }
}

// The socket's name must never be one an earlier test used: a test that died
// leaves its tmux server waiting for its process id, and once that id is
// reused by a later test the old server would answer the new test's session.
// The start time in nanoseconds makes a reused id a new name.
std::string unique_socket() {
  static std::atomic<int> counter{0};
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return "qvt-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
         std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

}  // namespace

ScreenSession::ScreenSession(const SessionOptions& options)
    : socket_(unique_socket()), dump_path_(scratch_.file("screen.txt")), rows_(options.rows) {
  // This file is given with -f in place of the user's own tmux settings. The status line is off
  // because it would take a row from the program's screen.
  write_file(scratch_.file("tmux.conf"),
             "set -g status off\n"
             "set -g history-limit 1000\n"
             "set -g default-terminal tmux-256color\n");
  // The program starts from an empty environment (env -i below), so what it needs is filled in
  // here, and only where the test gave no value.
  std::map<std::string, std::string> env = options.environment;
  if (!env.count("PATH")) env["PATH"] = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
  if (!env.count("TERM")) env["TERM"] = "tmux-256color";
  if (!env.count("LANG")) env["LANG"] = "C.UTF-8";
  // The programs commit unsynced, as every test does (test_env.cpp), unless
  // the test gives TSYNC itself.
  if (!env.count("TSYNC") && std::getenv("TSYNC")) env["TSYNC"] = std::getenv("TSYNC");
  // A test that names its own dump file moves dump_path_ along with it, so that read_dump looks
  // where the program writes.
  if (!env.count("QV_SCREEN_DUMP")) env["QV_SCREEN_DUMP"] = dump_path_;
  else dump_path_ = env["QV_SCREEN_DUMP"];
  std::string directory = options.working_directory.empty() ? scratch_.path() : options.working_directory;
  std::string command = "env -i";
  for (const auto& [name, value] : env) command += " " + shell_quoted(name + "=" + value);
  std::error_code ignored;
  // Made absolute here because the script changes directory before it starts the program, and a
  // relative path would then point elsewhere.
  std::string program = std::filesystem::absolute(options.program, ignored).string();
  command += " " + shell_quoted(program);
  for (const std::string& a : options.arguments) command += " " + shell_quoted(a);
  // The order matters: terminal settings, program, its status, settings again, and last the status
  // file. That one is written as rc.new and then renamed, so whoever sees rc finds it complete and
  // stty.after already written. If the cd fails, the script ends with 125 and no rc appears.
  std::string script = "cd " + shell_quoted(directory) + " || exit 125; stty -a > " + shell_quoted(file("stty.before")) +
                       " 2>&1; " + command + "; status=$?; stty -a > " + shell_quoted(file("stty.after")) +
                       " 2>&1; echo $status > " + shell_quoted(file("rc.new")) + "; mv " + shell_quoted(file("rc.new")) + " " +
                       shell_quoted(file("rc")) +
                       // The pane stays, showing what the program left, while
                       // the test runs; a test that died takes its tmux server
                       // with it.
                       "; while kill -0 " + std::to_string(getpid()) + " 2>/dev/null; do sleep 1; done";
  tmux({"-f", file("tmux.conf"), "new-session", "-d", "-s", "qv", "-x", std::to_string(options.cols), "-y",
        std::to_string(options.rows), script});
}

// Ends the server together with the pane, even if the program is still running.
ScreenSession::~ScreenSession() { tmux({"kill-server"}); }

std::string ScreenSession::tmux(const std::vector<std::string>& arguments, int* status) const {
  // The socket name ties each command to this session's own server, apart from any other tmux on
  // the machine; -u makes the output UTF-8.
  std::vector<std::string> argv = {"tmux", "-u", "-L", socket_};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return run_command(argv, status);
}

void ScreenSession::send(const std::string& bytes) {
  // In pieces, each byte in hex: tmux sends them to the pane as they are.
  for (std::size_t at = 0; at < bytes.size(); at += 64) {
    // With -H tmux looks for no key names, so the text "Enter" arrives as five letters. 150 bytes
    // go as pieces of 64, 64 and 22, in order, since each command is waited for before the next.
    std::vector<std::string> argv = {"send-keys", "-t", "qv", "-H"};
    for (std::size_t i = at; i < bytes.size() && i < at + 64; ++i) {
      char hex[4];
      // The cast keeps a byte such as 0xE9 from being widened as a negative number and printed as
      // ffffffe9.
      std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(bytes[i]));
      argv.push_back(hex);
    }
    tmux(argv);
  }
}

std::string trimmed(std::string row) {
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

std::vector<std::string> ScreenSession::screen() const {
  std::vector<std::string> rows = split_lines(tmux({"capture-pane", "-p", "-t", "qv"}));
  // Brings the list to the session's height even if tmux returned fewer lines or none, so an index
  // from 0 to rows_ - 1 is valid.
  rows.resize(static_cast<std::size_t>(rows_));
  for (std::string& r : rows) r = trimmed(r);
  return rows;
}

// Captures the screen anew on each call, so two calls may see different moments; use screen() to
// compare rows of one picture.
std::string ScreenSession::row(int r) const { return screen()[static_cast<std::size_t>(r)]; }

std::string ScreenSession::screen_with_attributes() const { return tmux({"capture-pane", "-p", "-e", "-t", "qv"}); }

void ScreenSession::cursor(int* col, int* row) const {
  // The column comes first. If tmux gives no answer, both results keep the -1 they were set to.
  std::string text = tmux({"display-message", "-p", "-t", "qv", "#{cursor_x} #{cursor_y}"});
  *col = -1;
  *row = -1;
  std::sscanf(text.c_str(), "%d %d", col, row);
}

void ScreenSession::log_screen(const char* what) const {
  std::cerr << "--- " << what << ": the screen was\n";
  for (const std::string& r : screen()) std::cerr << "|" << r << "|\n";
}

bool ScreenSession::wait_for(const std::function<bool(const std::vector<std::string>&)>& ready,
                             int timeout_ms) const {
  // The screen logged after a timeout is a fresh capture and may already differ from the one last
  // tested.
  if (poll_until([&] { return ready(screen()); }, timeout_ms)) return true;
  log_screen("timed out");
  return false;
}

bool ScreenSession::wait_for_text(const std::string& text, int timeout_ms) const {
  bool found = wait_for(
      [&](const std::vector<std::string>& rows) {
        // Rows are searched one at a time, so a text that runs over a row's end is not found.
        for (const std::string& r : rows)
          if (r.find(text) != std::string::npos) return true;
        return false;
      },
      timeout_ms);
  if (!found) std::cerr << "--- waiting for \"" << text << "\"\n";
  return found;
}

bool ScreenSession::wait_for_row(int r, const std::string& text, int timeout_ms) const {
  bool found = wait_for(
      [&](const std::vector<std::string>& rows) {
        // r counts from 0 and has to be below the session's row count.
        return rows[static_cast<std::size_t>(r)].find(text) != std::string::npos;
      },
      timeout_ms);
  if (!found) std::cerr << "--- waiting for \"" << text << "\" on row " << r << "\n";
  return found;
}

bool ScreenSession::read_dump(ScreenDump* dump) const { return read_screen_dump(dump_path_, dump); }

bool ScreenSession::wait_for_dump(const std::function<bool(const ScreenDump&)>& ready, ScreenDump* dump,
                                  int timeout_ms) const {
  // A dump caught half written does not parse and is tried again at the next poll. After a timeout
  // *dump may still hold the last one read, even though ready() turned it down.
  if (poll_until([&] { return read_dump(dump) && ready(*dump); }, timeout_ms)) return true;
  std::cerr << "--- timed out waiting for the screen dump\n";
  return false;
}

bool ScreenSession::wait_for_exit(int timeout_ms) const {
  // Once rc is there, exit_status() and terminal_settings_after() have their files.
  if (poll_until([&] { return file_exists(scratch_.file("rc")); }, timeout_ms)) return true;
  log_screen("still running");
  return false;
}

int ScreenSession::exit_status() const {
  std::string text = read_file(scratch_.file("rc"));
  // Gives -1 while there is no status to read, so call it after wait_for_exit has succeeded.
  return text.empty() ? -1 : std::atoi(text.c_str());
}

std::string ScreenSession::terminal_settings_before() const { return read_file(scratch_.file("stty.before")); }
std::string ScreenSession::terminal_settings_after() const { return read_file(scratch_.file("stty.after")); }

void write_logging_loader(const std::string& program_directory, const std::string& log) {
  std::string path = program_directory + "QVORNC.EXE";
  // Adds one line per argument and appends, so the log gathers successive starts; a start without
  // arguments leaves no line.
  write_file(path, "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done >> " + shell_quoted(log) + "\n");
  // The script needs its execute permission to be started like the program whose name it takes.
  chmod(path.c_str(), 0755);
}

}  // namespace qvtest

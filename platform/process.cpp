/*
 * Wraps the Linux calls for paths, program start, process end, signals, clocks and raw output.
 * Most functions stand alone and keep no state; the exit hook is the one variable kept here, while
 * signal actions and floating-point traps are settings the kernel or the thread's floating-point
 * environment holds. Failures come back as an errno, a fallback value or false.
 */
#include "platform/process.h"

#include <cerrno>
#include <cfenv>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

const char* get_env(const char* name) { return std::getenv(name); }

static std::string with_slash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

std::string executable_directory() {
  char buffer[PATH_MAX];
  // readlink adds no terminating zero, so the string is built from the returned length.
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return current_directory();
  std::string path(buffer, static_cast<std::size_t>(n));
  std::size_t slash = path.rfind('/');
  // Keeps the slash itself: /opt/app/run gives /opt/app/.
  return slash == std::string::npos ? current_directory() : path.substr(0, slash + 1);
}

std::string current_directory() {
  char buffer[PATH_MAX];
  if (getcwd(buffer, sizeof buffer) == nullptr) return "./";
  return with_slash(buffer);
}

int exec_program(const std::string& path, const std::vector<std::string>& argv) {
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // execv takes non-const pointers but does not change the strings. They point into argv, which
  // outlives the call; the list must end with a null pointer.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execv(path.c_str(), args.data());
  return errno;
}

bool is_executable_file(const std::string& path) {
  struct stat st;
  // The regular-file test is needed because a directory with search permission also passes X_OK.
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

static ExitHook g_exit_hook = nullptr;

void set_exit_hook(ExitHook hook) { g_exit_hook = hook; }

void end_process(int status) {
  if (g_exit_hook != nullptr) g_exit_hook(status);
  // Also reached when a hook returns, so the function keeps its noreturn promise.
  std::exit(status);
}

bool is_directory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void sleep_ms(int milliseconds) {
  timespec ts{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
  // nanosleep puts the time left into ts, so an interrupted pause goes on with the remainder
  // instead of starting over. Any other error, such as EINVAL for a negative time, ends the loop.
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

int last_error() { return errno; }
void set_last_error(int value) { errno = value; }

int64_t monotonic_ms() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // Widened before multiplying; 2 s and 345678901 ns give 2345.
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

LocalTime local_time() {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  tm parts;
  localtime_r(&now.tv_sec, &parts);
  // tm counts years from 1900 and months from 0.
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
          parts.tm_hour, parts.tm_min, parts.tm_sec};
}

std::string host_name() {
  char buffer[256] = {};
  // The last byte is held back and stays zero, so the name is terminated even if it was cut.
  if (gethostname(buffer, sizeof buffer - 1) != 0) return "";
  return buffer;
}

int process_id() { return static_cast<int>(getpid()); }

void exit_now(int status) { _exit(status); }

// Signals that end the run: hang-up and termination from outside, and the
// faults of the program itself.
static const int kFatalSignals[] = {SIGHUP, SIGTERM, SIGFPE, SIGSEGV, SIGBUS, SIGILL, SIGABRT};
// Keyboard signals: with the terminal's ISIG off they do not arise from keys,
// but a `kill` of them must not end a station in the middle of an update.
static const int kIgnoredSignals[] = {SIGINT, SIGQUIT, SIGTSTP, SIGPIPE};

void route_fatal_signals(void (*handler)(int)) {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = handler;
  // The first delivery puts that signal back to its default action, so a second fault of the same
  // kind inside the handler ends the process instead of calling it again.
  action.sa_flags = SA_RESETHAND;
  for (int s : kFatalSignals) sigaction(s, &action, nullptr);
  struct sigaction ignore {};
  sigemptyset(&ignore.sa_mask);
  ignore.sa_handler = SIG_IGN;
  for (int s : kIgnoredSignals) sigaction(s, &ignore, nullptr);
}

void restore_default_signals() {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = SIG_DFL;
  for (int s : kFatalSignals) sigaction(s, &action, nullptr);
  // Ignored signals stay ignored across execv, unlike handled ones, so a program started without
  // this reset would inherit them.
  for (int s : kIgnoredSignals) sigaction(s, &action, nullptr);
}

// Underflow and inexact results stay untrapped; ordinary rounding, as in 0.1 + 0.2, would
// otherwise raise SIGFPE.
void enable_float_traps() { feenableexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW); }

void write_raw(int fd, const char* text, std::size_t length) {
  while (length > 0) {
    ssize_t n = write(fd, text, length);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // write may take only part of the bytes; the loop goes on behind them.
    text += n;
    length -= static_cast<std::size_t>(n);
  }
}

}  // namespace platform

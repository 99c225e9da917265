// Process-level services of the Linux layer: environment, the program
// directory, replacing the process, pauses and the clock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The value of an environment variable, or nullptr when it is not set.
const char* get_env(const char* name);

// The directory the running executable lives in, with a trailing '/'.
std::string executable_directory();

// The current working directory, with a trailing '/'.
std::string current_directory();

// Replaces the process image with `path`, passing `argv` (argv[0] included).
// Returns only on failure, with the errno of the failed execv.
int exec_program(const std::string& path, const std::vector<std::string>& argv);

// True when `path` names a regular file this process may execute.
bool is_executable_file(const std::string& path);

// True when `path` names a directory (a link to one counts).
bool is_directory(const std::string& path);

// Sleeps for the given number of milliseconds (EINTR is resumed).
void sleep_ms(int milliseconds);

// The last errno of the calling thread, and setting it (the run time's
// "error number" that status mapping reads).
int last_error();
void set_last_error(int value);

// The local wall-clock time, broken down.
struct LocalTime {
  int year;    // four digits
  int month;   // 1-12
  int day;     // 1-31
  int hour;    // 0-23
  int minute;  // 0-59
  int second;  // 0-59
};
LocalTime local_time();

// Milliseconds of a clock that never goes back (for intervals only).
int64_t monotonic_ms();

// The machine's host name ("" when unknown).
std::string host_name();

// The process id, for names that must be unique to this process.
int process_id();

// Ends the run with the status through exit() (files flushed, atexit run);
// with a hook set, through the hook instead, which must not return (the
// fuzz targets take a run's end back so). Used for every end the library
// chooses.
[[noreturn]] void end_process(int status);
using ExitHook = void (*)(int status);
void set_exit_hook(ExitHook hook);

// Ends the process at once with the status (no destructors, no atexit).
[[noreturn]] void exit_now(int status);

// Fatal signals: `handler` is called with the signal number, from the signal
// handler itself, so it must only do async-signal-safe work. The keyboard
// signals are ignored so that Ctrl-C and Ctrl-Z reach the program as keys.
void route_fatal_signals(void (*handler)(int signal_number));
void restore_default_signals();

// Makes division by zero, overflow and invalid operations of floating-point
// arithmetic raise SIGFPE, as the machine the system was written for did:
// a floating-point fault ends the run instead of leaving an infinity or a
// NaN in an amount.
void enable_float_traps();

// Writes bytes straight to a descriptor, resuming an interrupted write and
// dropping the rest after a failing one; safe in a signal handler.
void write_raw(int fd, const char* text, std::size_t length);

}  // namespace platform

/*
 * Gives each fuzz input a clean library and runs code under the dispatcher without letting the
 * library end the process. A target calls fresh_run, writes its input into one of the scratch
 * directories, then calls run_as_program. The program id set by fresh_run names the table entry
 * that run_as_program installs, so the order matters. The body reaches the dispatcher through
 * globals, and an exit comes back as an exception.
 */
#include "tests/fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "lib/dispatch/dispatcher.h"
#include "lib/dispatch/start_up.h"
#include "lib/forms/layout_control.h"
#include "lib/print/print_state.h"
#include "lib/text/heap.h"
#include "lib/console/message_window.h"
#include "lib/console/screen.h"
#include "lib/run/program.h"
#include "lib/text/message.h"
#include "platform/process.h"
#include "tests/support/console_station.h"
#include "tests/support/console_stub.h"
#include "tests/support/dictionary_bytes.h"
#include "tests/support/library_state.h"

namespace qvfuzz {

namespace {

// The end of a run the library asked for, carried back to run_may_end.
struct RunEnded {
  int status;
};

// Installed for the whole process but caught only in run_as_program, so library calls that may end
// the run belong inside a body.
[[noreturn]] void throw_run_end(int status) { throw RunEnded{status}; }

std::unique_ptr<qvtest::ConsoleStub> g_console;
char g_program_id[8] = "";
std::function<void()> g_body;
// Set only after the body returns, so a hand-over that leaves it early still reads as false.
bool g_body_ended = false;

int16_t run_body() {
  g_body();
  g_body_ended = true;
  return 0;
}

}  // namespace

// The directory is made once, inside the static's initialiser. Code in there must build paths from
// dir: user_dir() and its like call installation() again, which is undefined while the static is
// being initialised.
const std::string& installation() {
  static const std::string root = [] {
    // The process id keeps fuzzers running side by side apart; whatever an earlier process with
    // the same id left is removed first.
    std::string dir = (std::filesystem::temp_directory_path() / ("qvfuzz-" + std::to_string(getpid()))).string() + "/";
    std::filesystem::remove_all(dir);
    // Removed at the end of the process (the name kept apart from the
    // string, which is gone by then).
    static char removed_at_exit[512];
    std::snprintf(removed_at_exit, sizeof removed_at_exit, "%s", dir.c_str());
    std::atexit([] {
      std::error_code e;
      std::filesystem::remove_all(removed_at_exit, e);
    });
    for (const char* sub : {"files", "user", "work", "reports"}) std::filesystem::create_directories(dir + sub);
    setenv("TFILES", (dir + "files/").c_str(), 1);
    setenv("TUSER", (dir + "user/").c_str(), 1);
    setenv("TREPORT", (dir + "reports/").c_str(), 1);
    unsetenv("THELP");
    // Path 1 the data files, path 2 the work files.
    write_text(dir + "user/UTPATHTB.DAT", qvtest::path_table({dir + "user/", dir + "work/"}));
    platform::set_exit_hook(throw_run_end);
    return dir;
  }();
  return root;
}

std::string files_dir() { return installation() + "files/"; }
std::string user_dir() { return installation() + "user/"; }
std::string work_dir() { return installation() + "work/"; }
std::string report_dir() { return installation() + "reports/"; }

void write_bytes(const std::string& path, const uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void write_text(const std::string& path, const std::string& bytes) {
  write_bytes(path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void fresh_run(const char* module, uint8_t program) {
  installation();
  // The old console goes before the library is reset; assigning the new one alone would build it
  // while the old still existed.
  g_console.reset();
  qvtest::reset_library_state();
  reset_memory();
  reset_layout_control_blocks();
  reset_print_state();
  for (MessageCacheEntry& e : g_message_cache) e = MessageCacheEntry{};
  // Work file names carry the station number: WORK03.DAT and QVGL03WK.DAT in the sort targets.
  g_system.station_number = 3;
  set_program_identity(module, "03.01", program, "Fuzz");
  // Module QVGL and program 15 give "QVGL15". The remainder keeps two digits when a target takes
  // the program from its input: 207 gives "07".
  std::snprintf(g_program_id, sizeof g_program_id, "%.4s%02d", module, program % 100);
  std::strcpy(g_program.company, "01");
  g_console = std::make_unique<qvtest::ConsoleStub>(qvtest::xterm_station_record());
  g_system.console_initialised = 1;
  g_system.configured_date_order = 1;
  g_system.message_showing = 0;
  for (int i = 0; i < 200; ++i) g_console->type_later(i % 2 == 0 ? "\x1b\x1b" : "\r");
}

bool run_as_program(const std::function<void()>& body) {
  const ProgramTableEntry table[] = {{g_program_id, run_body, "04"}, {nullptr, nullptr, nullptr}};
  install_program_table(table, "QVGL0402.OVR");
  g_body = body;
  g_body_ended = false;
  char name[16];
  std::snprintf(name, sizeof name, "%s02.OVR", g_program_id);
  try {
    int16_t status = 0;
    run_program(name, &status);
  } catch (const RunEnded&) {
    return false;
  }
  return g_body_ended;
}

}  // namespace qvfuzz

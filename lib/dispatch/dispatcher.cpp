#include "lib/dispatch/dispatcher.h"

#include <cstring>
#include <string>
#include <vector>

#include "lib/console/console_output.h"
#include "lib/console/screen.h"
#include "lib/console/station_start.h"
#include "lib/run/hooks.h"
#include "lib/run/program.h"
#include "lib/run/settings.h"
#include "lib/system/system_tables.h"
#include "lib/text/format.h"
#include "platform/process.h"

char g_next_program[kNextProgramSize];
const char kMainMenuName[] = "QVORN.OVR";
const char kLoaderName[] = "QVORNC.EXE";

static const ProgramTableEntry* g_program_table = nullptr;
static char g_own_logical_name[16] = {};

// The way back from a program to the dispatcher: thrown by
// return_to_dispatcher and caught only by run_program, so that every frame
// of the program is unwound properly on the way out.
struct DispatchJump {
  int16_t code;
};
static bool g_program_running = false;

void install_program_table(const ProgramTableEntry* table, const char* own_logical_name) {
  g_program_table = table;
  std::strncpy(g_own_logical_name, own_logical_name, sizeof g_own_logical_name - 1);
}

static void set_next_program(const char* name) {
  std::strncpy(g_next_program, name, kNextProgramSize - 1);
  g_next_program[kNextProgramSize - 1] = 0;
}

static bool is_alphanumeric(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

static bool is_decimal(char c) { return c >= '0' && c <= '9'; }

// A logical name the dispatcher accepts: the main menu, or a directory prefix
// followed by a 4-character module code, a 2-digit program number, a 2-digit
// version number and ".OVR", at most 79 characters in all.
static bool is_logical_name(const char* name) {
  std::size_t n = strnlen(name, kNextProgramSize);
  if (n >= kNextProgramSize) return false;
  if (std::strcmp(name, kMainMenuName) == 0) return true;
  if (n < 12) return false;
  const char* tail = name + n - 12;
  if (std::strcmp(tail + 8, ".OVR") != 0) return false;
  for (int i = 0; i < 4; ++i)
    if (!is_alphanumeric(tail[i])) return false;
  for (int i = 4; i < 8; ++i)
    if (!is_decimal(tail[i])) return false;
  return true;
}

void run_dispatcher(int argc, char** argv) {
  set_next_program(g_own_logical_name);
  if (argc > 1) {
    // A name that does not fit the buffer is refused as a whole, never cut.
    if (std::strlen(argv[1]) < kNextProgramSize)
      set_next_program(argv[1]);
    else
      set_next_program("?");
  }
  std::memset(g_station_record, 0, sizeof g_station_record);
  g_system.station_set_up = 0;
  init_station();
  for (;;) {
    if (g_next_program[0] == 0) set_next_program(kMainMenuName);
    int16_t status = 0;
    char name[kNextProgramSize];
    std::memcpy(name, g_next_program, kNextProgramSize);
    run_program(name, &status);
    if (status == 0) continue;
    print_console("\nError in loading overlay -%s, code: x'%04x' errno:%d:", name, status,
                  platform::last_error());
    if (std::strcmp(name, kMainMenuName) == 0) {
      print_console(" status -%d.\n", status);
      exit_program(kRunFailed);
    }
    print_console("\nTouch any key to continue:");
    get_key(0);
    if (g_program.module[0] != 0) {
      format_string(g_next_program, "%s00%02d.OVR", g_program.module, g_system.version_number);
      g_program.module[0] = 0;
    } else {
      set_next_program(kMainMenuName);
    }
  }
}

void run_program(const char* name, int16_t* status) {
  if (!is_logical_name(name)) {
    *status = 1;
    return;
  }
  char id[16] = {};
  std::size_t n = std::strlen(name);
  if (std::strcmp(name, kMainMenuName) == 0)
    std::strcpy(id, name);
  else
    std::memcpy(id, name + n - 12, 6);
  int16_t r = find_program_entry(id);
  if (r > 0) {
    g_program_running = true;
    try {
      int16_t result = g_program_table[r - 1].entry();
      return_to_dispatcher(result);
    } catch (const DispatchJump&) {
      g_program_running = false;
      *status = 0;
      return;
    }
  }
  if (std::strncmp(id, g_own_logical_name, 4) != 0) {
    *status = exec_chain_loader(name, "00");
  } else if (r == 0) {
    *status = 1;
  } else {
    *status = exec_chain_loader(name, g_program_table[-r - 1].executable);
  }
}

int16_t find_program_entry(const char* id) {
  if (g_program_table == nullptr) return 0;
  for (int16_t i = 0; g_program_table[i].id != nullptr; ++i) {
    if (std::strcmp(g_program_table[i].id, id) != 0) continue;
    bool own = std::strncmp(g_program_table[i].executable, g_own_logical_name + 4, 2) == 0;
    return own ? static_cast<int16_t>(i + 1) : static_cast<int16_t>(-(i + 1));
  }
  return 0;
}

// The directory the system's executables and the chain loader live in.
static std::string program_directory() {
  const char* tprogs = program_directory_variable();
  return *tprogs ? std::string(tprogs) : platform::executable_directory();
}

int16_t exec_chain_loader(const char* name, const char* number) {
  std::string logical = name;
  std::string path = name;
  if (logical != kMainMenuName) {
    std::size_t n = path.size();
    path[n - 8] = number[0];
    path[n - 7] = number[1];
  }
  path.replace(path.size() - 4, 4, ".EXE");
  shut_down_console();
  std::vector<std::string> argv = {kLoaderName, path, logical};
  std::string directory = program_directory();
  // The loader runs from the program directory only: a loader planted in a
  // writable working directory is never started.
  if (platform::current_directory() == directory) {
    check_exec_error(platform::exec_program(kLoaderName, argv));
  }
  int error = platform::exec_program(directory + kLoaderName, argv);
  check_exec_error(error);
  init_station();
  // The error line names the failed exec's error, not what the console did since.
  platform::set_last_error(error);
  return 1;
}

void check_exec_error(int result) {
  if (result == ENOMEM || result == E2BIG) {
    print_console("\n\aInsufficient Memory Available. (%s)", kLoaderName);
    exit_program(kRunFailed);
  }
  platform::set_last_error(result);
}

void return_to_dispatcher(int16_t code) {
  if (!g_program_running) {
    // Nothing to return to: the run was not inside a program.
    exit_program(kRunFailed);
  }
  throw DispatchJump{code == 0 ? static_cast<int16_t>(1) : code};
}

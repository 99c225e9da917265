#include "lib/data/system_start.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "lib/data/file_table.h"
#include "lib/run/hooks.h"
#include "lib/run/settings.h"
#include "lib/text/file_status.h"
#include "lib/text/format.h"
#include "platform/process.h"

// Reads a decimal environment value; false when it is not a whole number.
bool read_decimal(const char* text, long* value) {
  char* end = nullptr;
  *value = std::strtol(text, &end, 10);
  while (end && *end == ' ') ++end;
  return end != text && end && *end == 0;
}


void leave_on_bad_variable(const char* name) {
  char text[160];
  format_string(text, "\n\nInvalid Environment Variable \"%s\".\nPlease correct and re-try.\nExiting to Operating System.\n",
                name);
  print_hook_text(text);
  exit_program(kRunFailed);
}


int16_t detect_system_type() {
  // The multi-user systems' own services are not on this platform: every
  // type maps onto the same Linux primitives, and OSTYPE names the others.
  return kPlainDos;
}


void init_system() {
  reset_file_table();
  g_system.system_initialised = 1;
  g_system.configured_date_order = 0;
  g_system.active_date_order = 0;
  g_system.system_type = detect_system_type();
  if (const char* ostype = platform::get_env("OSTYPE")) {
    long value;
    // Shells export OSTYPE as a name ("linux-gnu"); only a number names a type.
    if (read_decimal(ostype, &value)) g_system.system_type = static_cast<int16_t>(value);
  }
  g_system.printer_count = 5;
  switch (g_system.system_type) {
    case kNetworkShell: g_system.printer_count = 10; break;
    case kAlloyMultiUser: g_system.printer_count = 7; break;
    case kConcurrentDos: g_system.printer_count = 31; break;
    default: break;
  }
  check_directory_variable("TUSER");
  check_directory_variable("TPROGS");
  check_directory_variable("TFILES");
}


void check_directory_variable(const char* name) {
  const char* value = platform::get_env(name);
  if (value == nullptr) return;
  std::string directory = value;
  if (!directory.empty() && directory.back() != '/') {
    if (!completes_to_directory(directory)) leave_on_bad_variable(name);
    directory += '/';
  }
  if (directory.size() >= 80 || check_directory(directory.c_str()) != 0) leave_on_bad_variable(name);
}


int16_t check_directory(const char* directory) {
  // The test file is created only when no file of that name exists (an
  // atomic exclusive create), so two stations starting at once never share
  // one, and only the file this call created is deleted. A name already taken
  // moves on to the next number.
  int start = platform::process_id() % 100;
  for (int i = 0; i < 100; ++i) {
    char path[128];
    format_string(path, "%sQ2YXTF%02d.TMP", directory, (start + i) % 100);
    int16_t slot;
    int16_t status = create_file(path, 0, &slot);
    if (status == kExists) continue;
    if (status != kOk) return -1;
    (void)close_file(slot);
    (void)delete_file(path);
    return 0;
  }
  return -1;
}


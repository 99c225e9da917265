#include "lib/run/settings.h"

#include "platform/process.h"

SystemSettings g_system;
char g_today_text[9] = "00/00/00";

namespace {

const char* directory_of(const char* name) {
  const char* value = platform::get_env(name);
  return value ? value : "";
}

}  // namespace

const char* user_directory() { return directory_of("TUSER"); }
const char* program_directory_variable() { return directory_of("TPROGS"); }
const char* shared_directory() { return directory_of("TFILES"); }

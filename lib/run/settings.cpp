/*
 * Holds the run's shared settings and reads the directory prefixes from the environment anew at
 * each call.
 */
#include "lib/run/settings.h"

#include <string>

#include "platform/process.h"

SystemSettings g_system;
char g_today_text[9] = "00/00/00";

bool completes_to_directory(const std::string& value) {
  // An empty value stays empty; adding '/' would turn it into the root directory.
  return !value.empty() && value.back() != '/' && platform::is_directory(value);
}

namespace {

const char* directory_of(const char* name, std::string* held) {
  const char* value = platform::get_env(name);
  *held = value ? value : "";
  if (completes_to_directory(*held)) *held += '/';
  return held->c_str();
}

}  // namespace

const char* user_directory() {
  // Each routine has its own string, so calling another one leaves this pointer valid.
  static std::string held;
  return directory_of("TUSER", &held);
}
const char* program_directory_variable() {
  static std::string held;
  return directory_of("TPROGS", &held);
}
const char* shared_directory() {
  static std::string held;
  return directory_of("TFILES", &held);
}

// The run's settings every layer may read: the system type, the station
// number, the state of the console and the message window, today's date and
// the directory variables.
#pragma once

#include <cstdint>
#include <string>

enum SystemType : int16_t {
  kPlainDos = 5,
  kNetworkShell = 6,
  kAlloyMultiUser = 7,
  kConcurrentDos = 23,
};

// Detected once per run of an executable.
struct SystemSettings {
  int16_t system_type = kPlainDos;
  int16_t version_number = 2;          // the version part of logical names
  int16_t system_initialised = 0;
  int16_t file_table_size = 50;
  int16_t printer_count = 5;
  uint8_t configured_date_order = 0;   // 1 month first, 2 day first, 0 not chosen
  uint8_t active_date_order = 0;       // what the date routines apply now
  int16_t station_number = 0;          // 0 to 31
  int16_t console_initialised = 0;
  int16_t station_set_up = 0;
  uint8_t message_showing = 0;
  int16_t message_cache_loaded = 0;
  int16_t shell_version = 0;
  int16_t shell_subversion = 0;
};

extern SystemSettings g_system;

// Today's date in the configured order (8 characters and a zero).
extern char g_today_text[9];

// The exit status of a run that ends on a failure (as opposed to the user's
// choice to leave, 0, and a fatal signal, 255).
constexpr int16_t kRunFailed = -1;

// The directory prefixes named by TUSER, TPROGS and TFILES ("" when unset).
// A prefix ends in '/': a value that names an existing directory without its
// final '/' is taken as if it had it, so that the names built on it lie
// inside that directory, never beside it (one that names no directory is
// refused at start-up, check_directory_variable). Each pointer holds until
// the next call of the same routine.
const char* user_directory();
const char* program_directory_variable();
const char* shared_directory();

// True when the value lacks its final '/' and names an existing directory.
bool completes_to_directory(const std::string& value);

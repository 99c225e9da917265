// The run's system settings, the station number and the orderly end of a run.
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

void init_system();
int16_t detect_system_type();
void check_directory_variable(const char* name);
[[nodiscard]] int16_t check_directory(const char* directory);
int16_t init_station();
int16_t get_station_number();

// Ends the run: signal > 0 after a signal (exit status 255), 0 a normal end
// (status 0), kRunFailed a fatal end (status 1).
[[noreturn]] void exit_program(int16_t signal);

[[nodiscard]] int16_t check_station_config();

// Opens UTCONFIG.DAT shared, waiting (told as console text) while another
// station holds it exclusively; 'Q' ends the run. 0 or the open's status.
[[nodiscard]] int16_t open_config_waiting(int16_t* slot);

// "UTCONFIG.DAT" in the TUSER directory.
std::string config_path();
[[nodiscard]] int16_t store_station_date(int16_t flag);
void refresh_date_text();

// A product module of the suite: first letter 'Q', and letters 3-4 none of
// "FX", "IM", "RG", "MM" (nor "CV" when cv_too).
bool is_product_module(const char* module, bool cv_too);

// The directory prefixes named by TUSER, TPROGS and TFILES ("" when unset).
const char* user_directory();
const char* program_directory_variable();
const char* shared_directory();

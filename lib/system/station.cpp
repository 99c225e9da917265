#include "lib/system/station.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "lib/console/console_output.h"
#include "lib/console/screen.h"
#include "lib/data/file_table.h"
#include "lib/data/locks.h"
#include "lib/dispatch/dispatcher.h"
#include "lib/print/printer.h"
#include "lib/run/hooks.h"
#include "lib/system/system_tables.h"
#include "lib/text/dates.h"
#include "lib/text/format.h"
#include "lib/text/message.h"
#include "platform/process.h"
#include "platform/terminal.h"

uint8_t g_station_record[kConfigRecordLength];

bool is_product_module(const char* module, bool cv_too) {
  if (module[0] != 'Q' || std::strlen(module) < 4) return false;
  static const char* const kOutside[] = {"FX", "IM", "RG", "MM"};
  for (const char* code : kOutside)
    if (module[2] == code[0] && module[3] == code[1]) return false;
  if (cv_too && module[2] == 'C' && module[3] == 'V') return false;
  return true;
}

// Reads a decimal environment value; false when it is not a whole number.
static bool read_decimal(const char* text, long* value) {
  char* end = nullptr;
  *value = std::strtol(text, &end, 10);
  while (end && *end == ' ') ++end;
  return end != text && end && *end == 0;
}

static void leave_on_bad_variable(const char* name) {
  print_console("\n\nInvalid Environment Variable \"%s\".", name);
  print_console("\nPlease correct and re-try.");
  print_console("\nExiting to Operating System.\n");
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

// The fatal-signal path runs inside the signal handler: only async-signal-safe
// work (write, tcsetattr, _exit). The kernel releases the station's locks and
// share modes with the process.
static void on_fatal_signal(int signal_number) {
  char text[40] = "\r\n  SIGNAL ";
  std::size_t n = std::strlen(text);
  char digits[8];
  int d = 0;
  unsigned v = static_cast<unsigned>(signal_number);
  do {
    digits[d++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v && d < 8);
  while (d > 0) text[n++] = digits[--d];
  const char tail[] = " CAUGHT!\r\n";
  std::memcpy(text + n, tail, sizeof tail - 1);
  n += sizeof tail - 1;
  platform::write_raw(2, "\x1b[0m\x1b[?25h", 10);
  platform::write_raw(2, text, n);
  platform::restore_terminal();
  platform::exit_now(255);
}

int16_t init_station() {
  if (!g_system.system_initialised) init_system();
  if (g_system.console_initialised) return g_system.station_number;
  g_system.console_initialised = 1;
  reset_window_stack();
  acquire_terminal();
  int16_t number = 0;
  if (g_system.system_type == 9) {
    // The machine name's first character, as the DOS network named stations.
    number = static_cast<int16_t>(static_cast<unsigned char>(platform::host_name()[0]));
  }
  if (const char* termno = platform::get_env("TERMNO")) {
    long value;
    // A station number that is not a whole number of 0 or more would put two
    // stations on one station record: the run is refused.
    if (!read_decimal(termno, &value) || value < 0) leave_on_bad_variable("TERMNO");
    number = static_cast<int16_t>(value % 32);
  }
  g_system.station_number = static_cast<int16_t>(number % 32);
  platform::route_fatal_signals(on_fatal_signal);
  platform::enable_float_traps();
  return g_system.station_number;
}

int16_t get_station_number() {
  if (!g_system.system_initialised) init_system();
  return init_station();
}

std::string config_path() { return std::string(user_directory()) + kConfigFileName; }

int16_t open_config_waiting(int16_t* slot) {
  std::string path = config_path();
  bool told = false;
  for (;;) {
    int16_t status = open_file(path.c_str(), 0, slot);
    if (status != kAccessDenied) return status;
    if (!told) {
      print_console("\n\aThe %s file is locked. Another station may be", kConfigFileName);
      print_console("\nusing Utility Program 2, Specify Station. Processing");
      print_console("\nwill continue as soon as the file is unlocked.");
      print_console("\n         Press 'Q' to Quit\n");
      told = true;
    } else if (get_key(-1) != 0) {
      int16_t key = get_key(0);
      if (key == 'q' || key == 'Q') exit_program(0);
    }
    platform::sleep_ms(50);
  }
}

static bool station_name_unset() {
  char name[26] = {};
  std::memcpy(name, g_station_record + kStationName, 25);
  if (std::strcmp(name, "UNDEFINED") == 0) return true;
  for (const char* c = name; *c; ++c)
    if (*c != ' ') return false;
  return true;
}

// The writer for the station's adapter byte, by what the probes answer.
static uint8_t choose_cell_writer(uint8_t adapter) {
  switch (adapter) {
    case 0: return 0;
    case 1: return probe_mono_memory() ? 1 : probe_color_memory() ? 2 : 3;
    case 2: return probe_color_memory() ? 2 : probe_mono_memory() ? 1 : probe_color_memory() ? 2 : 3;
    default: return 3;
  }
}

int16_t check_station_config() {
  if (g_system.station_set_up) return kOk;
  int16_t slot;
  int16_t status = open_config_waiting(&slot);
  if (status == kNotFound) run_station_utility(0);
  if (status != kOk) return show_message(50, status, config_path().c_str());
  uint8_t system_record[kConfigRecordLength];
  status = read_record(system_record, 0, kConfigRecordLength, slot);
  if (status == kOk)
    status = read_record(g_station_record, station_record_number(g_system.station_number), kConfigRecordLength, slot);
  if (status != kOk) {
    (void)close_file(slot);
    run_station_utility(status);
  }
  if (station_name_unset()) {
    (void)close_file(slot);
    run_station_utility(0);
  }
  uint8_t order = system_record[kSystemDateOrder];
  g_system.configured_date_order = order > 2 ? 0 : order;
  refresh_date_text();
  uint8_t writer = choose_cell_writer(g_station_record[kStationWriter]);
  g_station_record[kStationWriter] = writer;
  select_cell_writer(writer);
  g_system.station_set_up = 1;
  (void)close_file(slot);
  return kOk;
}

int16_t store_station_date(int16_t flag) {
  char time_text[6];
  format_current_date_time(g_console.text_buffer, time_text);
  normalize_date_text();
  char today[9] = {};
  std::memcpy(today, g_console.text_buffer, 8);
  if (flag == 0 && std::memcmp(today, g_station_record + kStationLastDate, 8) == 0) return kOk;
  int16_t slot;
  std::string path = config_path();
  int16_t status = open_file(path.c_str(), 1, &slot);
  if (status != kOk) return show_message(136, status, kConfigFileName);
  int32_t record = station_record_number(g_system.station_number);
  uint8_t fresh[kConfigRecordLength];
  status = read_record(fresh, record, kConfigRecordLength, slot);
  if (status != kOk) {
    // A record that could not be read back is never written over.
    show_message(136, status, kConfigFileName);
  } else {
    std::memcpy(fresh + kStationWorkingDate, today, 9);
    std::memcpy(fresh + kStationLastDate, today, 9);
    status = write_record(fresh, record, kConfigRecordLength, slot);
    if (status != kOk) {
      show_message(136, status, kConfigFileName);
    } else {
      std::memcpy(g_station_record, fresh, kConfigRecordLength);
    }
  }
  (void)close_file(slot);
  return status;
}

void refresh_date_text() {
  char working[9] = {};
  std::memcpy(working, g_station_record + kStationWorkingDate, 8);
  int32_t days = date_text_to_days(working);
  g_system.active_date_order = g_system.configured_date_order;
  std::string text = days_to_date_text(days);
  std::memset(g_today_text, 0, sizeof g_today_text);
  std::memcpy(g_today_text, text.data(), text.size() < 8 ? text.size() : 8);
  g_system.active_date_order = 0;
}

#include "lib/system/station.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "lib/data/file_table.h"
#include "lib/run/hooks.h"
#include "lib/system/system_tables.h"
#include "lib/text/dates.h"
#include "lib/text/format.h"
#include "lib/text/message.h"
#include "platform/process.h"

uint8_t g_station_record[kConfigRecordLength];

bool is_product_module(const char* module, bool cv_too) {
  if (module[0] != 'Q' || std::strlen(module) < 4) return false;
  static const char* const kOutside[] = {"FX", "IM", "RG", "MM"};
  for (const char* code : kOutside)
    if (module[2] == code[0] && module[3] == code[1]) return false;
  if (cv_too && module[2] == 'C' && module[3] == 'V') return false;
  return true;
}

std::string config_path() { return std::string(user_directory()) + kConfigFileName; }

int16_t open_config_waiting(int16_t* slot) {
  std::string path = config_path();
  bool told = false;
  for (;;) {
    int16_t status = open_file(path.c_str(), 0, slot);
    if (status != kAccessDenied) return status;
    if (!told) {
      char text[256];
      format_string(text,
                    "\n\aThe %s file is locked. Another station may be"
                    "\nusing Utility Program 2, Specify Station. Processing"
                    "\nwill continue as soon as the file is unlocked."
                    "\n         Press 'Q' to Quit\n",
                    kConfigFileName);
      print_hook_text(text);
      told = true;
    } else if (hook_key(-1) != 0) {
      int16_t key = hook_key(0);
      if (key == 'q' || key == 'Q') exit_program(0);
    }
    platform::sleep_ms(50);
  }
}

int16_t store_station_date(int16_t flag) {
  char date_text[256] = {};
  char time_text[6];
  (void)format_current_date_time(date_text, time_text);
  normalize_date(date_text, sizeof date_text, reinterpret_cast<const char*>(g_station_record + kStationWorkingDate));
  char today[9] = {};
  std::memcpy(today, date_text, 8);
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

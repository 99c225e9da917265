#include "lib/dispatch/start_up.h"

#include <cstring>

#include "lib/console/date_entry.h"
#include "lib/console/message_window.h"
#include "lib/console/screen.h"
#include "lib/data/file_table.h"
#include "lib/dialogues/authorization.h"
#include "lib/dispatch/dispatcher.h"
#include "lib/forms/layout_control.h"
#include "lib/print/print_state.h"
#include "lib/run/hooks.h"
#include "lib/run/settings.h"
#include "lib/system/company.h"
#include "lib/system/station.h"
#include "lib/system/system_tables.h"
#include "lib/text/dates.h"
#include "lib/text/file_status.h"
#include "lib/text/format.h"
#include "lib/text/message.h"

namespace {

bool station_name_unset() {
  char name[26] = {};
  std::memcpy(name, g_station_record + kStationName, 25);
  if (std::strcmp(name, "UNDEFINED") == 0) return true;
  for (const char* c = name; *c; ++c)
    if (*c != ' ') return false;
  return true;
}


// The writer for the station's adapter byte, by what the probes answer.
uint8_t choose_cell_writer(uint8_t adapter) {
  switch (adapter) {
    case 0: return 0;
    case 1: return probe_mono_memory() ? 1 : probe_color_memory() ? 2 : 3;
    case 2: return probe_color_memory() ? 2 : probe_mono_memory() ? 1 : probe_color_memory() ? 2 : 3;
    default: return 3;
  }
}

}  // namespace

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


int16_t start_program() {
  // A station that is not set up (whatever the reason, already shown) goes
  // to the station utility.
  if (check_station_config() != kOk || !g_system.station_set_up)
    chain_to_program(std::strncmp(kMainMenuName, "QVORN", 5) == 0 ? "PUTIL02" : "PQSXT02");
  set_display_attributes(0);
  format_string(g_program.version_part, "%02d", g_system.version_number);
  reset_layout_control_blocks();
  reset_print_state();
  if (!g_system.message_cache_loaded) load_message_cache();

  // A working date that is no date takes today's.
  std::memcpy(g_console.text_buffer, g_station_record + kStationWorkingDate, 8);
  g_console.text_buffer[8] = 0;
  g_system.active_date_order = 0;
  normalize_date_text();
  if (std::strcmp(g_console.text_buffer, "00/00/00") == 0) (void)store_station_date(1);

  if (is_product_module(g_program.module, false)) {
    char company[3] = {};
    if (read_station_company(g_program.module, company) == 0) std::memcpy(g_program.company, company, 3);
    // Without a company of its own the program works in company "00" (no
    // company files), never under a name built from an empty code.
    if (!is_valid_company_code(g_program.company)) std::strcpy(g_program.company, "00");
  } else {
    std::strcpy(g_program.company, "00");
  }

  if (g_program.number != 0 && std::strcmp(g_program.company, "00") != 0) {
    // An access code that cannot be read refuses the program like a wrong one.
    int16_t status = check_authorization(g_program.module, g_program.company, g_program.number);
    if (status != 0) {
      show_message(0, status, "");
      chain_to_program("P00");
    }
  }
  return load_company_record(g_program.module, g_program.company);
}

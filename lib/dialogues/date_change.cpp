#include "lib/dialogues/date_change.h"

#include <cstring>
#include <string>

#include "lib/console/date_entry.h"
#include "lib/console/editor.h"
#include "lib/console/help.h"
#include "lib/console/screen.h"
#include "lib/data/file_table.h"
#include "lib/run/settings.h"
#include "lib/system/station.h"
#include "lib/system/system_tables.h"
#include "lib/text/dates.h"
#include "lib/text/message.h"

namespace {

constexpr int16_t kDateOrigin = 9;
constexpr int16_t kRow = 22;
constexpr int16_t kOrderColumn = 36;
constexpr int16_t kDateColumn = 72;

// The active date order goes back to month first however the dialogue is
// left (also by a hand-over out of a field), so that no later date is read
// in the configured order by mistake.
struct MonthFirstOnExit {
  ~MonthFirstOnExit() { g_system.active_date_order = 0; }
};

struct DateDialogue {
  int16_t slot = -1;
  uint8_t system_record[kConfigRecordLength] = {};
  uint8_t saved_order = 0;
  bool order_asked = false;
  char new_date[9] = {};  // month first
};

// The order field: 0 with the order chosen (1 or 2), or 45.
[[nodiscard]] int16_t ask_date_order(DateDialogue* d) {
  for (;;) {
    // 1 is proposed; back from the date field, the order chosen before.
    uint8_t proposed = g_system.configured_date_order;
    char text[2] = {static_cast<char>(proposed == 1 || proposed == 2 ? '0' + proposed : '1'), 0};
    int16_t result = edit_text_field(kRow, kOrderColumn, 0x41, 1, text);
    if (result == kKeyF1) {
      show_help(0, 0, 'F', 0);
      continue;
    }
    if (result == kBackedOut) return kBackedOut;
    if ((text[0] != '1' && text[0] != '2') || text[1] != 0) {
      show_message(0, kInvalidEntry, "");
      continue;
    }
    uint8_t order = static_cast<uint8_t>(text[0] - '0');
    d->system_record[kSystemDateOrder] = order;
    g_system.configured_date_order = order;
    return kOk;
  }
}

// The date field: 0 when the date to store is in new_date (the typed date,
// or the working date unchanged after backing out of an invalid one), 45
// when the user backed out to the order field.
[[nodiscard]] int16_t ask_working_date(DateDialogue* d) {
  for (;;) {
    char text[9];
    format_today_text(text);
    int16_t result = edit_text_field(kRow, kDateColumn, 1, 8, text);
    if (result == kKeyF1) {
      show_help(0, 0, 'D', 0);
      continue;
    }
    // Read in the configured order, which format_today_text left active.
    std::memset(g_console.text_buffer, 0, 9);
    std::memcpy(g_console.text_buffer, text, 8);
    normalize_date_text();
    if (std::strcmp(g_console.text_buffer, "00/00/00") != 0) {
      int32_t days = date_text_to_days(g_console.text_buffer);
      g_system.active_date_order = 0;
      std::string month_first = days_to_date_text(days);
      std::memset(d->new_date, 0, sizeof d->new_date);
      std::memcpy(d->new_date, month_first.data(), month_first.size() < 8 ? month_first.size() : 8);
      return kOk;
    }
    g_system.active_date_order = 0;
    if (result == kBackedOut) return d->order_asked ? kBackedOut : kOk;
    show_message(kDateOrigin, kInvalidEntry, "");
  }
}

// Writes record 0 and the working date of this station's record, read again
// under the exclusive open so that nothing else of it is written back.
[[nodiscard]] int16_t store_date(DateDialogue* d) {
  int16_t first_failure = kOk;
  int16_t status = write_record(d->system_record, 0, kConfigRecordLength, d->slot);
  if (status != kOk) first_failure = show_message(kDateOrigin, status, kConfigFileName);
  int32_t number = station_record_number(g_system.station_number);
  uint8_t station[kConfigRecordLength];
  status = read_record(station, number, kConfigRecordLength, d->slot);
  if (status == kOk) {
    std::memcpy(station + kStationWorkingDate, d->new_date, 9);
    status = write_record(station, number, kConfigRecordLength, d->slot);
  }
  if (status == kOk) {
    std::memcpy(g_station_record + kStationWorkingDate, d->new_date, 9);
  } else {
    show_message(kDateOrigin, status, kConfigFileName);
    if (first_failure == kOk) first_failure = status;
  }
  return first_failure;
}

[[nodiscard]] int16_t run_date_dialogue(DateDialogue* d) {
  std::string path = config_path();
  int16_t status = open_file(path.c_str(), 1, &d->slot);
  if (status == kOk) status = read_record(d->system_record, 0, kConfigRecordLength, d->slot);
  if (status != kOk) {
    show_message(kDateOrigin, status, kConfigFileName);
    (void)close_file(d->slot);
    return status;
  }
  uint8_t order = d->system_record[kSystemDateOrder];
  d->order_asked = order == 0 || order > 2;
  std::memcpy(d->new_date, g_station_record + kStationWorkingDate, 8);

  clear_screen_line(kRow);
  if (d->order_asked) {
    char today[9];
    format_today_text(today);
    print_at(kRow, 18, 0, "Enter Date Format   (1=MM/DD/YY,2=DD/MM/YY)  New Date");
    print_at(kRow, kOrderColumn, 0, "%d", 1);
    print_at(kRow, kDateColumn, 0, "%s", today);
  } else {
    print_at(kRow, 57, 0, "Enter New Date");
  }
  for (;;) {
    if (d->order_asked && ask_date_order(d) == kBackedOut) {
      g_system.configured_date_order = d->saved_order;
      (void)close_file(d->slot);
      return kBackedOut;
    }
    if (ask_working_date(d) == kOk) break;
  }

  g_system.active_date_order = 0;
  print_at(kRow, 18, 0, "%-62s", "");
  status = store_date(d);
  int16_t closed = close_file(d->slot);
  if (status == kOk && closed != kOk) status = show_message(kDateOrigin, closed, kConfigFileName);
  refresh_date_text();
  return status;
}

}  // namespace

void format_today_text(char* destination) {
  char working[9] = {};
  std::memcpy(working, g_station_record + kStationWorkingDate, 8);
  g_system.active_date_order = 0;
  int32_t days = date_text_to_days(working);
  g_system.active_date_order = g_system.configured_date_order;
  std::string text = days_to_date_text(days);
  std::memset(destination, 0, 9);
  std::memcpy(destination, text.data(), text.size() < 8 ? text.size() : 8);
}

int16_t change_date() {
  if (!g_system.station_set_up) return 62;
  MonthFirstOnExit reset;
  DateDialogue dialogue;
  dialogue.saved_order = g_system.configured_date_order;
  return run_date_dialogue(&dialogue);
}

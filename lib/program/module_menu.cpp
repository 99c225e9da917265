#include "lib/program/module_menu.h"

#include <cstring>
#include <functional>

#include "lib/console/date_entry.h"
#include "lib/console/help.h"
#include "lib/console/menu.h"
#include "lib/console/screen.h"
#include "lib/data/file_table.h"
#include "lib/dialogues/company_change.h"
#include "lib/dialogues/date_change.h"
#include "lib/forms/form_drawing.h"
#include "lib/run/hooks.h"
#include "lib/run/program.h"
#include "lib/run/settings.h"
#include "lib/system/company.h"
#include "lib/system/system_tables.h"
#include "lib/text/dates.h"
#include "lib/text/file_status.h"
#include "lib/text/format.h"
#include "lib/text/message.h"

namespace {

const char* const kMenuEntries[] = {nullptr, "Help", "Date", "New", "#"};
constexpr int16_t kMenuEntryCount = 4;

enum MenuAnswer : int16_t { kHelp = 1, kDate = 2, kNewCompany = 3, kNumbered = 4 };

// After a new date or company the heading shows it, unless a message is
// showing (the redraw would hide it).
void redraw_heading() {
  if (!g_system.message_showing) show_screen_heading(-2);
}

}  // namespace

void ask_for_working_date_when_none() {
  std::memcpy(g_console.text_buffer, g_station_record + kStationWorkingDate, 8);
  g_console.text_buffer[8] = 0;
  uint8_t order = g_system.active_date_order;
  g_system.active_date_order = 0;  // the station keeps its date month first
  normalize_date_text();
  g_system.active_date_order = order;
  if (std::strcmp(g_console.text_buffer, "00/00/00") != 0) return;
  (void)change_date();  // a failure is shown by the dialogue
  show_screen_heading(0);
  (void)draw_screen_form(1);  // a form that cannot be drawn was shown
}

void run_numbered_menu(bool (*is_program)(int16_t), void (*start)(int16_t)) {
  for (;;) {
    int16_t answer = select_menu_entry(kMenuEntries, kMenuEntryCount, kModuleMenu);
    switch (answer) {
      case kHelp:
        select_program_for_help();
        break;
      case kDate:
        (void)change_date();  // a failure is shown by the dialogue
        redraw_heading();
        break;
      case kNewCompany:
        (void)change_company();  // a failure is shown by the dialogue
        redraw_heading();
        break;
      default: {
        int16_t number = static_cast<int16_t>(answer - kNumbered);
        if (answer >= kNumbered && is_program(number))
          start(number);
        else
          show_message(0, kInvalidEntry, "");
        break;
      }
    }
  }
}

void start_numbered_program(int16_t number) {
  char name[4];
  format_string(name, "P%02d", number);
  chain_to_program(name);
}

void update_program_path_record(const std::function<void(uint8_t* record)>& change) {
  int16_t slot;
  if (open_company_descriptor(g_program.module, g_program.company, &slot) != 0) return;
  uint8_t record[kDescriptorRecordLength];
  if (read_record(record, kProgramPathRecordNumber, kDescriptorRecordLength, slot) == 0) {
    uint8_t changed[kDescriptorRecordLength];
    std::memcpy(changed, record, sizeof record);
    change(changed);
    for (int at = 0; at < kDescriptorRecordLength; ++at) {
      if (changed[at] == record[at]) continue;
      int16_t status = write_record(&changed[at], kProgramPathRecordNumber * kDescriptorRecordLength + at, 1, slot);
      if (status != kOk) {
        show_message(0, status, "");
        break;
      }
    }
  }
  (void)close_file(slot);  // only single bytes were written: nothing to flush
}

void clear_program_path_bytes(std::initializer_list<int> bytes) {
  update_program_path_record([bytes](uint8_t* record) {
    for (int at : bytes) record[at] = 0;
  });
}

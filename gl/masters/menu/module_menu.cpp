#include "gl/masters/menu/module_menu.h"

#include <cstring>

#include "gl/ledger/ledger_files.h"
#include "lib/console/help.h"
#include "lib/console/menu.h"
#include "lib/console/screen.h"
#include "lib/data/file_table.h"
#include "lib/forms/form_drawing.h"
#include "lib/program/program_start.h"
#include "lib/run/hooks.h"
#include "lib/run/program.h"
#include "lib/run/settings.h"
#include "lib/system/company.h"
#include "lib/system/company_change.h"
#include "lib/system/date_change.h"
#include "lib/system/system_tables.h"
#include "lib/text/dates.h"
#include "lib/text/format.h"
#include "lib/text/message.h"

namespace {


// The bytes of the program-path record this menu clears.
constexpr int kClearedPathBytes[] = {52, 98};

const char* const kMenuEntries[] = {nullptr, "Help", "Date", "New", "#"};
constexpr int16_t kMenuEntryCount = 4;

enum MenuAnswer : int16_t { kHelp = 1, kDate = 2, kNewCompany = 3, kNumbered = 4 };

// A working date that is no date asks for one before the menu is shown.
void check_working_date() {
  std::memcpy(g_console.text_buffer, g_station_record + kStationWorkingDate, 8);
  g_console.text_buffer[8] = 0;
  uint8_t order = g_system.active_date_order;
  g_system.active_date_order = 0;  // the station keeps its date month first
  normalize_date_text();
  g_system.active_date_order = order;
  if (std::strcmp(g_console.text_buffer, "00/00/00") != 0) return;
  (void)change_date();  // a failure is shown by the dialogue
  show_screen_heading(0);
  (void)draw_screen_form(1);
}

// After a new date or company the heading shows it, unless a message is
// showing (the redraw would hide it).
void redraw_heading() {
  if (!g_system.message_showing) show_screen_heading(-2);
}

[[noreturn]] void start_menu_program(int16_t number) {
  char name[4];
  format_string(name, "P%02d", number);
  chain_to_program(name);
}

}  // namespace

bool is_menu_program_number(int16_t number) { return (number >= 1 && number <= 29) || number == 50 || number == 51; }

void reset_program_flags() {
  int16_t slot;
  if (open_company_descriptor(g_program.module, g_program.company, &slot) != 0) return;
  uint8_t record[kDescriptorRecordLength];
  if (read_record(record, kProgramPathRecordNumber, kDescriptorRecordLength, slot) == 0) {
    bool set = false;
    for (int at : kClearedPathBytes) set = set || record[at] != 0;
    // Each byte is written on its own, so that nothing else of the record
    // is written back over what another station may have changed meanwhile.
    if (set) {
      const uint8_t zero = 0;
      for (int at : kClearedPathBytes) {
        int16_t status = write_record(&zero, kProgramPathRecordNumber * kDescriptorRecordLength + at, 1, slot);
        if (status != kOk) {
          show_message(0, status, "");
          break;
        }
      }
    }
  }
  (void)close_file(slot);
}

int16_t run_module_menu() {
  // Without its forms the menu cannot be shown.
  int16_t status = begin_program({kLedgerModule, "03.00", 0, "General Ledger"});
  if (status != kOk) return status;
  check_working_date();
  reset_program_flags();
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
        if (answer > kNumbered && is_menu_program_number(number)) start_menu_program(number);
        show_message(0, kInvalidEntry, "");
        break;
      }
    }
  }
}

/*
 * Runs the dialogue that sets up one station: it loads the station's record, lets the user edit
 * five fields and writes them back on request. Edits collect in StationSetup::settings, while
 * station_record keeps the state on file until a save succeeds; on Quit that copy decides where
 * the program goes. start_station_setup must run first, since it loads the messages, the date
 * order and the console settings the screens depend on. Dates are held month first and turned into
 * the configured order for display and typing alone. The menu loop ends by chaining to the main
 * menu or by ending the program.
 */
#include "suite/mainmenu/station_setup.h"

#include <cstring>
#include <string>

#include "lib/console/date_entry.h"
#include "lib/console/editor.h"
#include "lib/console/menu.h"
#include "lib/console/message_window.h"
#include "lib/console/screen.h"
#include "lib/console/text_window.h"
#include "lib/dispatch/dispatcher.h"
#include "lib/dispatch/start_up.h"
#include "lib/run/hooks.h"
#include "lib/run/program.h"
#include "lib/run/settings.h"
#include "lib/system/company.h"
#include "lib/system/station.h"
#include "lib/system/system_tables.h"
#include "lib/text/dates.h"
#include "lib/text/file_status.h"
#include "lib/text/format.h"
#include "lib/text/message.h"
#include "suite/mainmenu/control_text.h"
#include "suite/mainmenu/station_file.h"
#include "suite/mainmenu/window_text.h"

namespace {

// Shown in the message prefix, as in 1/62I.
constexpr MessageOrigin kOrigin = 1;
constexpr int16_t kLabelColumn = 5;
constexpr int16_t kValueColumn = 28;

// The values index kPlaces and give the order in which the fields are edited, so the table must
// follow the same order, with kFieldCount last.
enum SetupField { kName, kWriter, kDate, kAuxStart, kAuxEnd, kFieldCount };

struct FieldPlace {
  int16_t row;
  const char* label;
  int16_t length;
};

// The printer strings get twice the slot's text length because a control character is shown as
// two, Escape as ^[. With 25-byte slots that is 48 columns, which the 64-byte text buffers below
// can hold.
const FieldPlace kPlaces[kFieldCount] = {
    {6, "Station Name", kStringSlot - 1},
    {8, "Screen Writer", 1},
    {10, "Working Date", 8},
    {13, "Aux Port Start String", 2 * (kStringSlot - 1)},
    {14, "Aux Port End String", 2 * (kStringSlot - 1)},
};

struct StationSetup {
  uint8_t system_record[kConfigRecordLength] = {};
  uint8_t station_record[kConfigRecordLength] = {};  // as on file
  StationSettings settings;
};

// Entry 0 is Quit, whose text the menu supplies. The count covers the three named entries after
// it.
const char* const kEntries[] = {nullptr, "Change", "Save", "Help"};
constexpr int16_t kEntryCount = 3;

const char* const kHelp[] = {
    "Specify Station sets up this station of the installation:",
    "",
    "Station Name   the name that marks the station as set up",
    "Screen Writer  0 a terminal driven by control sequences,",
    "               1 monochrome, 2 colour video memory, 3 BIOS",
    "Working Date   the date the programs of this station use",
    "Aux Port       the strings that switch the printer of the",
    "               terminal on and off; ^[ stands for Escape",
    "",
    "Change edits the fields (Up goes back one field), Save",
    "stores them and starts the Main Menu, Quit leaves without",
    "saving.",
};

// A name that is empty, made up of spaces or "UNDEFINED" marks a station that is not set up.
bool is_set_up_name(const char* name) {
  if (std::strcmp(name, "UNDEFINED") == 0) return false;
  for (const char* c = name; *c; ++c)
    if (*c != ' ') return true;
  return false;
}

// The working date as the user sees and types it: in the configured order.
void format_shown_date(const char* month_first, char* shown) {
  // The date conversions read the order from this global. It is 0, month first, for the stored
  // text, the configured order for the shown one, and 0 again on leaving, as other code here
  // expects.
  g_system.active_date_order = 0;
  int32_t days = date_text_to_days(month_first);
  g_system.active_date_order = g_system.configured_date_order;
  std::string text = days_to_date_text(days);
  g_system.active_date_order = 0;
  // Needs room for 9 bytes: up to 8 characters and the zero that ends them.
  std::memset(shown, 0, 9);
  std::memcpy(shown, text.data(), text.size() < 8 ? text.size() : 8);
}

// The typed date, month first; false when it is no date.
bool read_typed_date(const char* typed, char* month_first) {
  // normalize_date_text takes no argument and works on this buffer, so the typed text has to go
  // through it.
  format_string(g_console.text_buffer, 9, "%.8s", typed);
  g_system.active_date_order = g_system.configured_date_order;
  normalize_date_text();
  int32_t days = date_text_to_days(g_console.text_buffer);
  // Reset before the check, so that a refused date also leaves the order at 0 and an accepted one
  // is written month first.
  g_system.active_date_order = 0;
  if (days <= 0) return false;
  std::string text = days_to_date_text(days);
  std::memset(month_first, 0, 9);
  std::memcpy(month_first, text.data(), text.size() < 8 ? text.size() : 8);
  return true;
}

void field_text(const StationSettings& s, int field, char* text, std::size_t capacity) {
  switch (field) {
    case kName: format_string(text, capacity, "%s", s.name); break;
    case kWriter: format_string(text, capacity, "%d", s.writer); break;
    case kDate: format_shown_date(s.working_date, text); break;
    case kAuxStart: format_control_text(s.aux_start, text, capacity); break;
    default: format_control_text(s.aux_end, text, capacity); break;
  }
}

// Takes the typed text into the settings; false when it does not read.
bool take_field_text(StationSettings* s, int field, const char* text) {
  switch (field) {
    case kName:
      format_string(s->name, kStringSlot, "%s", text);
      return true;
    case kWriter:
      // Exactly one digit from 0 to 3: "2" is taken, while "4", "12" and an empty text are
      // refused.
      if (text[0] < '0' || text[0] > '3' || text[1] != 0) return false;
      s->writer = static_cast<uint8_t>(text[0] - '0');
      return true;
    case kDate: return read_typed_date(text, s->working_date);
    // The limit leaves room for the end zero in the slot.
    case kAuxStart: return parse_control_text(text, s->aux_start, sizeof(SlotText) - 1);
    default: return parse_control_text(text, s->aux_end, sizeof(SlotText) - 1);
  }
}

void show_field(const StationSettings& s, int field) {
  char text[64];
  field_text(s, field, text, sizeof text);
  // Padded and cut to the field's length, so a shorter value wipes out what a longer one left on
  // the screen.
  print_at(kPlaces[field].row, kValueColumn, 0, "%-*.*s", kPlaces[field].length, kPlaces[field].length, text);
}

void draw_setup_screen(const StationSetup& setup) {
  show_screen_heading(0);
  print_at(4, kLabelColumn, 0, "Station Number");
  print_at(4, kValueColumn, 1, "%02d", g_system.station_number);
  for (int i = 0; i < kFieldCount; ++i) {
    print_at(kPlaces[i].row, kLabelColumn, 0, "%s", kPlaces[i].label);
    show_field(setup.settings, i);
  }
  print_at(8, kValueColumn + 3, 0, "0=Terminal 1=Monochrome 2=Colour 3=BIOS");
  print_at(12, kLabelColumn, 4, "Printer Of This Station");
}

// 0 when the field was taken, 45 when the user went back.
int16_t edit_field(StationSetup* setup, int field) {
  const FieldPlace& place = kPlaces[field];
  for (;;) {
    char text[64];
    field_text(setup->settings, field, text, sizeof text);
    int16_t result = edit_text_field(place.row, kValueColumn, 0, place.length, text);
    // F1 shows the help and then edits the same field again, starting from the value in the
    // settings.
    if (result == kKeyF1) {
      show_lines_in_window(kHelp, sizeof kHelp / sizeof kHelp[0]);
      continue;
    }
    bool taken = take_field_text(&setup->settings, field, text);
    // Shows the value as stored: an accepted date appears in its normal form, and a refused entry
    // gives way to the previous value.
    show_field(setup->settings, field);
    // Tested before the refusal, so the user can go back from a field whose text does not read.
    // The setting then keeps its old value.
    if (result == kBackedOut) return kBackedOut;
    if (taken) return kOk;
    show_message(kOrigin, kInvalidEntry, "");
  }
}

void edit_settings(StationSetup* setup) {
  int field = 0;
  while (field < kFieldCount) {
    if (edit_field(setup, field) == kBackedOut) {
      // Going back from the first field returns to the menu. Values already taken stay in the
      // settings, but reach the file through Save alone.
      if (field == 0) return;
      --field;
    } else {
      ++field;
    }
  }
}

// The next program reads the station's record again, as every program
// started on a station not yet set up does.
[[noreturn]] void leave_for_main_menu() {
  g_system.station_set_up = 0;
  chain_to_main_menu();
}

void save_settings(StationSetup* setup) {
  // Checked before the file is touched: saved under such a name, the station would still count as
  // not set up.
  if (!is_set_up_name(setup->settings.name)) {
    show_message(kOrigin, kInvalidEntry, "");
    return;
  }
  int16_t status = write_station_setup(setup->settings, setup->station_record);
  if (status != kOk) {
    // A file status doubles as the message number. The settings are kept, so the user can try Save
    // again.
    show_message(kOrigin, status, kConfigFileName);
    return;
  }
  leave_for_main_menu();
}

[[noreturn]] void leave_station_setup(const StationSetup& setup) {
  StationRecord on_file;
  unpack_station_record(setup.station_record, &on_file);
  // Judged by the record on file, not by the edited settings. A name typed but not saved does not
  // lead to the main menu.
  if (is_set_up_name(on_file.name)) leave_for_main_menu();
  show_screen_heading(-1);
  exit_program(0);
}

// Values 0 to 2 are kept and anything higher becomes 3, so a stray 7 in the record is offered as
// 3.
uint8_t choose_writer(uint8_t adapter) { return adapter <= 2 ? adapter : 3; }

// The program's own start: the station is not set up yet (start_program
// would hand over to this program again), so its record is read here and
// the console set up from it, with a terminal's sequences when it has none.
void start_station_setup(StationSetup* setup) {
  set_program_identity("UTIL", "03.00", 2, "Specify Station");
  std::strcpy(g_program.company, "00");
  format_string(g_program.version_part, "%02d", g_system.version_number);
  // Done before the record is read, because a failure there is reported with a message.
  if (!g_system.message_cache_loaded) load_message_cache();
  // A utility's company record is built in memory, never read: it cannot fail.
  (void)load_company_record(g_program.module, g_program.company);
  g_system.station_set_up = 0;
  int16_t status = read_station_setup(setup->system_record, setup->station_record);
  if (status != kOk) {
    show_message(kOrigin, status, kConfigFileName);
    exit_program(kRunFailed);
  }
  uint8_t order = setup->system_record[kSystemDateOrder];
  // A value above 2 is no known order and counts as 0, month first.
  g_system.configured_date_order = order > 2 ? 0 : order;

  StationRecord record;
  unpack_station_record(setup->station_record, &record);
  StationSettings& s = setup->settings;
  std::memcpy(s.name, record.name, sizeof s.name);
  s.writer = choose_writer(record.writer);
  std::memcpy(s.aux_start, record.aux_start, sizeof s.aux_start);
  std::memcpy(s.aux_end, record.aux_end, sizeof s.aux_end);
  std::memcpy(s.working_date, record.working_date, sizeof s.working_date);
  if (date_text_to_days(s.working_date) <= 0) {
    // A station without a working date is offered today's.
    char time_text[6];
    // The settings hold the date month first, so today's has to be formatted in that order too.
    g_system.active_date_order = 0;
    format_current_date_time(s.working_date, time_text);
  }

  // The console works on a copy. The defaults go into that copy, not into setup->station_record,
  // which must stay as read for the decision on Quit. Nothing is written to the file here.
  std::memcpy(g_station_record, setup->station_record, kConfigRecordLength);
  apply_station_settings(s, g_station_record);
  refresh_date_text();
  select_cell_writer(s.writer);
  // Holds for this run of the program; leave_for_main_menu takes it back before it chains on.
  g_system.station_set_up = 1;
}

}  // namespace

// Never returns in spite of its result type: the ways out are Quit and a successful Save, and both
// end this program.
int16_t run_station_setup() {
  StationSetup setup;
  start_station_setup(&setup);
  draw_setup_screen(setup);
  for (;;) {
    switch (select_menu_entry(kEntries, kEntryCount, kCallerQuits)) {
      // Needs no break, because leave_station_setup does not return.
      case 0: leave_station_setup(setup);
      case 1: edit_settings(&setup); break;
      case 2: save_settings(&setup); break;
      default: show_lines_in_window(kHelp, sizeof kHelp / sizeof kHelp[0]); break;
    }
  }
}

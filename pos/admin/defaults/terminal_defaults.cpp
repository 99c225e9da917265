/*
 * Edits the settings of one station: its terminal options, stock location, six print classes and
 * pole display. Choosing a station loads or clears the kDataRecord buffer, and the later steps
 * change that buffer or the variables in g_form that forms are bound to. The print classes are
 * copied from the record into rows of g_form and written back after each field. The confirmation
 * at the end saves the buffer to the station's record and also to the records still free. The pole
 * display has its own list of steps, run from within the last step of the main one.
 */
#include "pos/admin/defaults/terminal_defaults.h"

#include <cstdlib>
#include <cstring>

#include "lib/console/menu.h"
#include "lib/console/screen.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/form_editor.h"
#include "lib/forms/variables.h"
#include "lib/program/dialogue_steps.h"
#include "lib/run/program.h"
#include "lib/run/settings.h"
#include "lib/text/file_status.h"
#include "lib/text/format.h"
#include "lib/text/message.h"
#include "pos/admin/defaults/defaults_state.h"
#include "pos/admin/defaults/layout_numbers.h"
#include "pos/invoicing/inventory_files.h"
#include "pos/invoicing/pos_files.h"
#include "pos/invoicing/pos_settings.h"

namespace pos {

// The base field b of each print class, in the order of the rows on the screen. Field b holds the
// layout number, b + 1 the destination and b + 2 the printer, so a new row needs three fields in
// that order.
const int16_t kPrintClassFields[kPrintClasses] = {print_class::kPayments, print_class::kEstimates,
                                                  print_class::kInvoices, print_class::kCashSales,
                                                  print_class::kOrderTickets, print_class::kLayaways};

namespace {

constexpr int16_t kStationForm = 9;
constexpr int16_t kTerminalForm = 10;
constexpr int16_t kLocationForm = 11;
constexpr int16_t kClassesScreen = 12;
constexpr int16_t kDestinationForm = 13;
constexpr int16_t kPrinterForm = 14;
constexpr int16_t kLayoutForm = 15;
constexpr int16_t kLayoutList = 16;
constexpr int16_t kPoleScreen = 19;
constexpr int16_t kPoleModeForm = 20;
constexpr int16_t kPolePrinterForm = 21;
constexpr int16_t kPoleDeviceForm = 22;
constexpr int16_t kPoleSwitchesForm = 23;
constexpr int16_t kPoleTextsForm = 25;
constexpr int16_t kPoleSwitchForm = 50;
constexpr int16_t kLineTypeForm = 52;
constexpr int16_t kDisplayOptionForm = 53;

constexpr int16_t kNoSectionOne = 458;  // "Print Layout Has No Section 1"
constexpr int16_t kLayoutOrigin = 82;
constexpr int kListRows = 10;

// The event switches whose texts the display shows, and those texts.
const int16_t kSwitchesWithText[] = {155, 158, 159, 160, 161, 164, 165};
// Pairs with the table above by position: switch 155 has text 171, and switch 165 has text 177.
// Both tables must keep the same length and order.
const int16_t kSwitchTexts[] = {171, 172, 173, 174, 175, 176, 177};

// What the forms show that is not read straight from the record. Forms hold the addresses of these
// members, so the one object is reused and only its contents are reset.
struct TerminalForm {
  int16_t station = 0;                   // form 9 variable 1
  char destination[kPrintClasses][2] = {};  // form 13, by row
  int16_t printer[kPrintClasses] = {};      // form 14, by row
  char layout[kPrintClasses][4] = {};       // form 15, by row
  char pole[2] = {};                        // form 50 variable 1
  char list_number[kListRows][4] = {};      // form 16, by row
  char list_title[kListRows][17] = {};
  int16_t listed_after = 0;                 // the list's last number shown
  int16_t row = 1;                          // the print class edited
  int16_t field = 0;                        // 0 destination, 1 printer, 2 layout
  int16_t inventory = -1;                   // QVIN 01 while open
  bool inventory_present = false;
};

TerminalForm g_form;

// The slot of the terminals file, opened when the program starts. The helpers below read and write
// fields of the current kDataRecord buffer, not of the file.
int16_t slot() { return g_defaults.terminals; }

void text_field(int16_t field, char* text) { (void)get_field_value(kDataRecord, field, text, slot()); }
void put_text(int16_t field, const char* text) { (void)put_field_value(kDataRecord, field, text, slot()); }
uint8_t byte_field(int16_t field) {
  uint8_t value = 0;
  (void)get_field_value(kDataRecord, field, &value, slot());
  return value;
}
void put_byte(int16_t field, uint8_t value) { (void)put_field_value(kDataRecord, field, &value, slot()); }

// The print class of row r into the row's variables, and back.
void load_class_row(int r) {
  int16_t b = kPrintClassFields[r];
  char destination[2] = {};
  text_field(static_cast<int16_t>(b + 1), destination);
  if (destination[0] == ' ' || destination[0] == 0) destination[0] = 'P';  // blank is stored as P
  g_form.destination[r][0] = destination[0];
  g_form.destination[r][1] = 0;
  uint8_t printer = byte_field(static_cast<int16_t>(b + 2));
  g_form.printer[r] = printer == 0 ? 1 : printer;  // 0 is stored as 1
  // Left-justified in three characters, so 12 becomes "12 " and 255 still fits the four bytes with
  // its terminator.
  format_string(g_form.layout[r], "%-3d", static_cast<int>(byte_field(b)));
}

// Reverses load_class_row, into the record buffer only. The blanks after the layout number end the
// conversion, so "12 " is stored as 12.
void store_class_row(int r) {
  int16_t b = kPrintClassFields[r];
  put_text(static_cast<int16_t>(b + 1), g_form.destination[r]);
  put_byte(static_cast<int16_t>(b + 2), static_cast<uint8_t>(g_form.printer[r]));
  put_byte(b, static_cast<uint8_t>(std::atoi(g_form.layout[r])));
}

// Each form has a single variable for its repeated rows. It must be bound to row r before that row
// is shown or edited, or the values of another row would be used.
void bind_row(int r) {
  (void)bind_variable_storage('S', kDestinationForm, 1, g_form.destination[r]);
  (void)bind_variable_storage('S', kPrinterForm, 1, g_form.printer[r]);
  (void)bind_variable_storage('S', kLayoutForm, 1, g_form.layout[r]);
}

void show_class_rows() {
  for (int r = 0; r < kPrintClasses; ++r) {
    bind_row(r);
    auto repetition = static_cast<int16_t>(r + 1);
    (void)show_form_values(kDestinationForm, repetition);
    // A is the auxiliary port, which has no printer number, so the column is emptied on the
    // screen. The number in g_form stays.
    if (g_form.destination[r][0] == 'A')
      (void)clear_form_fields(kPrinterForm, repetition);
    else
      (void)show_form_values(kPrinterForm, repetition);
    (void)show_form_values(kLayoutForm, repetition);
  }
}

void show_terminal_settings() {
  for (int16_t form : {kTerminalForm, kLineTypeForm, kDisplayOptionForm, kLocationForm}) (void)show_form_values(form, 0);
  char pole[2] = {};
  text_field(terminal_field::kPolePresent, pole);
  g_form.pole[0] = pole[0] == 'Y' ? 'Y' : 'N';
  g_form.pole[1] = 0;
  (void)show_form_values(kPoleSwitchForm, 0);
  // All rows are loaded before they are shown, because showing reads the variables and not the
  // record.
  for (int r = 0; r < kPrintClasses; ++r) load_class_row(r);
  show_class_rows();
}

void draw_terminal_screen() {
  show_screen_heading(0);
  for (int16_t form : {kStationForm, kTerminalForm, kLineTypeForm, kDisplayOptionForm, kLocationForm, kClassesScreen,
                       kPoleSwitchForm})
    (void)draw_screen_form(form);
  (void)show_form_values(kStationForm, 0);
}

// ---- The layout list -------------------------------------------------------------

// The next up to ten layouts of the invoicing program after the ones shown,
// from the first again after the last.
void list_invoice_layouts() {
  // With 12 layouts the first list shows 1 to 10, the second 11 and 12 with eight empty rows, and
  // the third starts at 1 again.
  if (g_form.listed_after >= g_defaults.highest_layout) g_form.listed_after = 0;
  for (int i = 0; i < kListRows; ++i) {
    auto n = static_cast<int16_t>(g_form.listed_after + 1);
    char title[16] = {};
    // The number is compared first, so the layout file is not searched beyond the highest layout.
    bool shown = n <= g_defaults.highest_layout && has_print_layout(kInvoicingProgram, n, title);
    if (shown) {
      format_string(g_form.list_number[i], "%3d", static_cast<int>(n));
      format_string(g_form.list_title[i], "%-16.16s", title);
      g_form.listed_after = n;
    } else {
      g_form.list_number[i][0] = 0;
      g_form.list_title[i][0] = 0;
    }
    (void)bind_variable_storage('S', kLayoutList, 1, g_form.list_number[i]);
    (void)bind_variable_storage('S', kLayoutList, 2, g_form.list_title[i]);
    (void)show_form_values(kLayoutList, static_cast<int16_t>(i + 1));
  }
}

// ---- The steps ---------------------------------------------------------------------

Step choose_station(StepCursor& cursor) {
  (void)show_form_values(kStationForm, 0);
  Step step = edit_step(kStationForm, cursor);
  if (step != Step::kNext) return step;
  // Stations count from 0 and their records from 1: station 0 has record 1.
  int32_t n = g_form.station + 1;
  // The status is used as a choice here. A record in use holds saved settings and is read, a free
  // one starts from cleared fields, and anything else is an error to show.
  int16_t status = check_file_record_free(n, slot());
  if (status == kRecordInUse)
    status = access_record(kDataRecord, &n, slot(), kReadWaiting);
  else if (status == kOk)
    status = clear_record_fields(kDataRecord, slot());
  else
    show_message(0, status, data_file_name(slot()));
  if (status != kOk) return Step::kAgain;
  show_terminal_settings();
  return Step::kNext;
}

Step edit_terminal_form(StepCursor& cursor) { return edit_step(kTerminalForm, cursor); }

// The inventory's line kinds need an inventory.
Step edit_line_type(StepCursor& cursor) {
  Step step = edit_step(kLineTypeForm, cursor);
  if (step != Step::kNext) return step;
  char kind[2] = {};
  text_field(terminal_field::kLineType, kind);
  if (!g_form.inventory_present && (kind[0] == 'I' || kind[0] == 'G')) {
    show_message(0, kInvalidEntry, "");
    return Step::kAgain;
  }
  return Step::kNext;
}

Step edit_display_option(StepCursor& cursor) { return edit_step(kDisplayOptionForm, cursor); }

Step edit_location(StepCursor& cursor) {
  Step step = edit_step(kLocationForm, cursor);
  // Going forward, the print classes start at the destination of row 1. Without this reset, a
  // second pass would find the row already past the last and skip them all.
  if (step == Step::kNext) {
    g_form.row = 1;
    g_form.field = 0;
  }
  return step;
}

// One field of the print classes: the destination, the printer (none for
// the auxiliary port), the layout.
int16_t edit_class_field(int r, int field) {
  // Rows count from 0 in the arrays and from 1 as form repetitions.
  auto repetition = static_cast<int16_t>(r + 1);
  bind_row(r);
  int16_t position = 0;
  if (field == 0) return edit_form(kDestinationForm, repetition, &position);
  if (field == 1) return edit_form(kPrinterForm, repetition, &position);
  for (;;) {
    int16_t status = edit_form(kLayoutForm, repetition, &position);
    if (status != kOk) return status;
    // R in place of a number asks for the list of layouts. Each further R shows the next ten, and
    // the field goes back to the number in the record before it is edited again.
    if (g_form.layout[r][0] == 'R' || g_form.layout[r][0] == 'r') {
      list_invoice_layouts();
      format_string(g_form.layout[r], "%-3d", static_cast<int>(byte_field(kPrintClassFields[r])));
      continue;
    }
    int16_t n = parse_print_class_layout(g_form.layout[r], g_defaults.highest_layout);
    if (n < 0) {
      show_message(kLayoutOrigin, kInvalidEntry, "");
      continue;
    }
    // Layout 0 is accepted without a search; any other number must have its layout in the file.
    if (n > 0 && !has_print_layout(kInvoicingProgram, n)) {
      show_message(kLayoutOrigin, kNoSectionOne, "");
      continue;
    }
    // Writes the number in its standard shape, so "03" becomes "3  " on the screen.
    format_string(g_form.layout[r], "%-3d", static_cast<int>(n));
    (void)show_form_values(kLayoutForm, repetition);
    return kOk;
  }
}

// The six rows, field by field; backing out goes to the field before, and
// out of the first row's destination to the location.
Step edit_print_classes(StepCursor& cursor) {
  // Coming back from the step after, editing resumes at the last field, the layout of row 6.
  if (cursor.backwards) {
    g_form.row = kPrintClasses;
    g_form.field = 2;
  }
  while (g_form.row <= kPrintClasses) {
    int r = g_form.row - 1;
    int16_t status = edit_class_field(r, g_form.field);
    // Taken after the edit, since the destination may just have been changed.
    bool auxiliary = g_form.destination[r][0] == 'A';
    if (status == kBackedOut) {
      // Moves one field back and then once more if that lands on the printer of a row sent to the
      // auxiliary port. From the layout of such a row it goes to the destination; from the
      // destination of row 3 it goes to the layout of row 2.
      do {
        if (g_form.field > 0) {
          --g_form.field;
        } else if (g_form.row > 1) {
          --g_form.row;
          g_form.field = 2;
        } else {
          return Step::kBack;
        }
      } while (g_form.field == 1 && g_form.destination[g_form.row - 1][0] == 'A');
      continue;
    }
    if (status != kOk) return Step::kLeave;
    if (g_form.field == 0 && auxiliary) (void)clear_form_fields(kPrinterForm, static_cast<int16_t>(r + 1));
    // Stored after each field, because the layout list restores a row's number from the record.
    store_class_row(r);
    // After destination A the printer is passed over, from field 0 to field 2. Otherwise the
    // fields run 0, 1, 2 and then on to the next row.
    g_form.field = static_cast<int16_t>(g_form.field == 0 && auxiliary ? 2 : g_form.field + 1);
    if (g_form.field > 2) {
      g_form.field = 0;
      ++g_form.row;
    }
  }
  return Step::kNext;
}

Step edit_pole_switch(StepCursor& cursor) { return edit_step(kPoleSwitchForm, cursor); }

// ---- The pole display ----------------------------------------------------------------

void blank_field(int16_t field) { put_text(field, ""); }

Step edit_pole_mode(StepCursor& cursor) {
  Step step = edit_step(kPoleModeForm, cursor);
  if (step != Step::kNext) return step;
  char mode[2] = {};
  text_field(terminal_field::kPoleMode, mode);
  // The device belongs to mode N alone, so any other mode blanks it in the record. The two calls
  // below only empty the forms on the screen.
  if (mode[0] != 'N') blank_field(terminal_field::kPoleDevice);
  if (mode[0] != 'P') (void)clear_form_fields(kPolePrinterForm, 0);
  if (mode[0] != 'N') (void)clear_form_fields(kPoleDeviceForm, 0);
  return Step::kNext;
}

char pole_mode() {
  char mode[2] = {};
  text_field(terminal_field::kPoleMode, mode);
  return mode[0];
}

Step edit_pole_printer(StepCursor& cursor) {
  // Mode P leads to the printer form and mode N to the device form, so at most one of the two
  // steps is edited.
  if (pole_mode() != 'P') return pass_over(cursor);
  return edit_step(kPolePrinterForm, cursor);
}

Step edit_pole_device(StepCursor& cursor) {
  if (pole_mode() != 'N') return pass_over(cursor);
  return edit_step(kPoleDeviceForm, cursor);
}

// A switch set to N blanks the text of its event.
Step edit_pole_switches(StepCursor& cursor) {
  Step step = edit_step(kPoleSwitchesForm, cursor);
  if (step != Step::kNext) return step;
  // Runs over the paired tables. Turning off switch 158, for instance, blanks text 172, and the
  // texts are shown again afterwards.
  for (std::size_t i = 0; i < std::size(kSwitchesWithText); ++i) {
    char on[2] = {};
    text_field(kSwitchesWithText[i], on);
    if (on[0] == 'N') blank_field(kSwitchTexts[i]);
  }
  (void)show_form_values(kPoleTextsForm, 0);
  return Step::kNext;
}

Step edit_pole_texts(StepCursor& cursor) { return edit_step(kPoleTextsForm, cursor); }

Step confirm_pole(StepCursor&) { return confirm_yes_no() == 1 ? Step::kLeave : Step::kBack; }

// The confirmation must stay last: the loop below recognises a confirmed exit by the last index
// together with Leave.
const DialogueStep kPoleSteps[] = {
    {edit_pole_mode, 0},      {edit_pole_printer, kLastField}, {edit_pole_device, kLastField},
    {edit_pole_switches, kLastField}, {edit_pole_texts, kLastField}, {confirm_pole, 0},
};

// The pole display's forms in a window of their own; true when confirmed.
bool edit_pole_display_settings() {
  (void)draw_screen_form(kPoleScreen);
  for (int16_t form : {kPoleModeForm, kPolePrinterForm, kPoleDeviceForm, kPoleSwitchesForm, kPoleTextsForm})
    (void)show_form_values(form, 0);
  StepCursor cursor;
  bool confirmed = false;
  // The pole steps end by the confirmation (Leave) or by backing out of
  // the first (the dialogue's end as well): tell them apart by the answer.
  const DialogueStep* steps = kPoleSteps;
  int i = 0;
  // next_step gives the index of the step to run, and a negative one ends the dialogue.
  while (i >= 0) {
    Step result = steps[i].run(cursor);
    if (i == static_cast<int>(std::size(kPoleSteps)) - 1 && result == Step::kLeave) confirmed = true;
    i = next_step(kPoleSteps, i, result, cursor);
  }
  draw_terminal_screen();
  show_terminal_settings();
  return confirmed;
}

// Saves the station's record, then the same record into every free one.
int16_t save_terminal() {
  put_text(terminal_field::kPolePresent, g_form.pole);
  int32_t n = g_form.station + 1;
  int16_t status = access_record(kDataRecord, &n, slot(), kWriteAtRecord);
  // The station's own record is written first, so the loop no longer finds it free. Records in use
  // are left alone, and the first failed write ends the loop with its status.
  for (int32_t r = 1; status == kOk && r <= kTerminalRecords; ++r) {
    if (check_file_record_free(r, slot()) != kOk) continue;
    // access_record gets a pointer, so it is handed a copy and cannot disturb the loop counter.
    int32_t free_record = r;
    status = access_record(kDataRecord, &free_record, slot(), kWriteAtRecord);
  }
  return status;  // a failure is shown by the record manager
}

Step confirm_terminal(StepCursor&) {
  // With a pole display, the confirmation in its own window takes the place of the yes/no question
  // here. Backing out of that window leads back to the step before, with nothing saved.
  if (g_form.pole[0] == 'Y') {
    if (!edit_pole_display_settings()) return Step::kBack;
  } else if (confirm_yes_no() != 1) {
    return Step::kBack;
  }
  (void)save_terminal();
  return Step::kLeave;
}

// The station comes first because it fills the record that the other steps edit. The location has
// to come directly before the print classes, as it sets their starting row.
const DialogueStep kTerminalSteps[] = {
    {choose_station, 0},     {edit_terminal_form, kLastField}, {edit_line_type, 0},
    {edit_display_option, 0}, {edit_location, 0},              {edit_print_classes, 0},
    {edit_pole_switch, 0},   {confirm_terminal, 0},
};

OpenFileRequest inventory_list[] = {
    {-inventory_file::kItems, 1, 0, &g_form.inventory},
    {0, 0, 0, nullptr},
};

// The stock location: 1 to 32767 when the inventory keeps locations, else
// 0 to 32767 (none).
void set_location_range() {
  PosSettings settings;
  g_form.inventory_present = false;
  // The lower limit stays 0 unless the inventory opens, its control record can be read and its
  // locations field is not zero.
  const char* low = "0";
  // The conditions are tested in order: the company code is known only after the settings are
  // read, and the files are opened only for a company that is present. They are closed again
  // before the dialogue starts; only inventory_present is kept.
  if (read_pos_settings(g_defaults.control, &settings) == kOk && is_company_present(settings.inventory_company) &&
      open_data_files("QVIN", settings.inventory_company, inventory_list) == kOk) {
    g_form.inventory_present = true;
    int32_t n = 0;
    int16_t kept = 0;
    if (access_record(kControlRecord, &n, g_form.inventory, kReadWaiting) == kOk &&
        get_field_value(kControlRecord, inventory_control_field::kLocationsKept, &kept, g_form.inventory) == kOk &&
        kept != 0)
      low = "1";
    (void)close_data_files(inventory_list);
  }
  (void)set_check_entry_texts(kLocationForm, terminal_field::kLocation, low, "32767");
}

}  // namespace

// Returns the number, or -1 if it is not a whole number from 0 to highest. With highest 12, "3  "
// gives 3, while "13 ", "-1" and "4x" give -1.
int16_t parse_print_class_layout(const char* text, int16_t highest) {
  char* end = nullptr;
  long n = std::strtol(text, &end, 10);
  while (*end == ' ') ++end;
  if (end == text || *end != 0 || n < 0 || n > highest) return -1;
  return static_cast<int16_t>(n);
}

// Binds the station and pole switch variables and limits printer numbers to the range from 0 to
// the printer count. The printer text must be formatted before this is called.
void prepare_terminal_forms() {
  (void)bind_variable_storage('S', kStationForm, 1, g_form.station);
  (void)bind_variable_storage('S', kPoleSwitchForm, 1, g_form.pole);
  (void)set_check_entry_texts(kPrinterForm, 1, "0", g_defaults.printer_text);
  (void)set_check_entry_texts(kPolePrinterForm, terminal_field::kPolePrinter, "0", g_defaults.printer_text);
}

void edit_terminal_settings() {
  // The reset comes first, since set_location_range below records in g_form whether there is an
  // inventory. It also starts the layout list from the beginning.
  g_form = TerminalForm{};
  // Offers the user's own station first. A number above 31 falls back to station 0, so station 40
  // starts with record 1.
  g_form.station = g_system.station_number > 31 ? 0 : g_system.station_number;
  prepare_terminal_forms();
  set_location_range();
  draw_terminal_screen();
  StepCursor cursor;
  run_steps(kTerminalSteps, cursor);
}

}  // namespace pos

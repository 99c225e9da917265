/*
 * Runs the defaults program: it opens the files, counts the usable print layouts and then serves a
 * menu of system settings, terminal settings and decimal places. The system settings and decimal
 * places are edited in the kControlRecord buffer, which read_control fills from record 0 and
 * write_control puts back. Nothing typed there reaches the file until the user confirms, and each
 * of the two dialogues ends by reading the record again, which drops refused changes. The file
 * slots, the highest layout and the printer text live in g_defaults, which the terminal dialogue
 * shares.
 */
#include "pos/admin/defaults/system_defaults.h"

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
#include "lib/print/layout_choice.h"
#include "lib/program/dialogue_steps.h"
#include "lib/program/program_start.h"
#include "lib/run/program.h"
#include "lib/run/settings.h"
#include "lib/system/company.h"
#include "lib/text/file_status.h"
#include "lib/text/format.h"
#include "lib/text/message.h"
#include "pos/admin/defaults/defaults_state.h"
#include "pos/admin/defaults/layout_numbers.h"
#include "pos/admin/defaults/terminal_defaults.h"
#include "pos/invoicing/pos_files.h"
#include "pos/invoicing/pos_settings.h"

namespace pos {

// The one definition of the shared state. open_list points at its slots and the forms at its
// printer text, so it has to stay at a fixed address while the program runs.
DefaultsState g_defaults;

namespace {

constexpr int16_t kScreenForm = 1;
constexpr int16_t kPlacesScreen = 2;
constexpr int16_t kPlacesForm = 3;
constexpr int16_t kInvoiceNumberForm = 4;
constexpr int16_t kFollowUpForm = 5;
constexpr int16_t kReceivablesForm = 6;
constexpr int16_t kInventoryForm = 7;
constexpr int16_t kPriceLevelForm = 8;
constexpr int16_t kUnitCostAskedForm = 17;
constexpr int16_t kPrinterCountForm = 51;
constexpr int16_t kUnitCostShownForm = 54;
constexpr int16_t kDiscountForm = 55;
constexpr int16_t kTaxPrintForm = 56;

constexpr int16_t kCompanyNotFound = 66;   // "Company File %s Not Found"
constexpr int16_t kUnitCostAsked = 425;

// The name takes bytes 3 to 32 of the record and has no terminator taken from there; the readers
// add their own.
constexpr int kCompanyNameAt = 3;  // in record 0 of a company descriptor
constexpr int kCompanyNameLength = 30;

OpenFileRequest open_list[] = {
    {pos_file::kInvoices, 0, 1, &g_defaults.control},
    {pos_file::kPresets, 0, 0, &g_defaults.presets},
    {pos_file::kPresetIndex, 0, 0, &g_defaults.preset_index},
    {pos_file::kTerminals, 0, 1, &g_defaults.terminals},
    {0, 0, 0, nullptr},
};

// Storage for the two company names on the screen. The forms are bound to these arrays by address,
// so changing the text here and showing the form again is enough to update the display.
struct SystemForm {
  char receivables_name[kCompanyNameLength + 1] = {};  // form 6 variable 1
  char inventory_name[kCompanyNameLength + 1] = {};    // form 7 variable 1
};

SystemForm g_system_form;

int16_t read_control() {
  int32_t n = 0;
  return access_record(kControlRecord, &n, g_defaults.control, kReadWaiting);
}

int16_t write_control() {
  int32_t n = 0;
  return access_record(kControlRecord, &n, g_defaults.control, kWriteRecord);
}

// The caller's buffer must hold the field and its terminator; a two-character company code needs
// char[3]. The callers zero the buffer first, so it is an empty string if nothing is stored into
// it.
void control_text(int16_t field, char* text) {
  (void)get_field_value(kControlRecord, field, text, g_defaults.control);  // a field of PosControl
}

void put_control_text(int16_t field, const char* text) {
  (void)put_field_value(kControlRecord, field, text, g_defaults.control);  // a field of PosControl
}

void redraw_screen() {
  show_screen_heading(0);
  (void)draw_screen_form(kScreenForm);  // the screen format is loaded
  (void)draw_screen_form(kPrinterCountForm);
  (void)show_form_values(kPrinterCountForm, 0);
}

// The company's name from its descriptor; 0, or the status (shown with the
// descriptor's name) when it cannot be opened or read.
int16_t read_company_name(const char* module, const char* company, char* name) {
  // The name is blanked before anything can fail, so after an error the form shows blanks and not
  // the name of the company before. The buffer needs 31 bytes.
  std::memset(name, ' ', kCompanyNameLength);
  name[kCompanyNameLength] = 0;
  char file[16];
  format_descriptor_name(file, module, company);
  int16_t slot = -1;
  int16_t status = open_company_descriptor(module, company, &slot);
  // Only a missing descriptor gets the message about the company; other failures keep their own
  // status. The file name goes along for the message text.
  if (status != kOk) return show_message(0, status == kNotFound ? kCompanyNotFound : status, file);
  uint8_t record[kDescriptorRecordLength];
  status = read_record(record, 0, kDescriptorRecordLength, slot);
  (void)close_file(slot);  // read only
  if (status != kOk) return show_message(0, status, file);
  std::memcpy(name, record + kCompanyNameAt, kCompanyNameLength);
  return kOk;
}

// A company that another module's programs can open: its descriptor and
// its dictionary exist. 0, or the status shown.
int16_t check_company(const char* module, const char* company, char* name) {
  int16_t status = read_company_name(module, company, name);
  if (status != kOk) return status;
  char path[160];
  // The dictionary is opened only to prove that it exists, and closed at once. Its name is
  // formatted again without the path for the message, for example QVARxxFR.DAT for module QVAR and
  // company xx.
  dictionary_path(module, company, path, sizeof path);
  int16_t slot = -1;
  status = open_file(path, 0, &slot);
  if (status != kOk) {
    char file[16];
    format_string(file, "%s%sFR.DAT", module, company);
    return show_message(0, status == kNotFound ? kCompanyNotFound : status, file);
  }
  (void)close_file(slot);  // read only
  return kOk;
}

// ---- System --------------------------------------------------------------------

// A company code of PosControl that is no company code becomes "00".
bool repair_company(int16_t field) {
  // Changes only the record buffer. The result tells the caller that a write is needed.
  char code[3] = {};
  control_text(field, code);
  if (is_valid_company_code(code)) return false;
  put_control_text(field, "00");
  return true;
}

// Code 00 names no company, so the name stays blank and no descriptor is looked for.
void show_company_name(const char* module, int16_t field, char* name) {
  char code[3] = {};
  control_text(field, code);
  std::memset(name, ' ', kCompanyNameLength);
  name[kCompanyNameLength] = 0;
  if (std::strcmp(code, "00") != 0) (void)read_company_name(module, code, name);  // a failure is shown
}

// Reads the code from the record buffer, so it follows an inventory company just typed, even
// before it is saved.
bool inventory_present() {
  char code[3] = {};
  control_text(pos_control_field::kInventoryCompany, code);
  return std::strcmp(code, "00") != 0;
}

Step edit_receivables(StepCursor& cursor) {
  Step step = edit_step(kReceivablesForm, cursor);
  if (step != Step::kNext) return step;
  char code[3] = {};
  control_text(pos_control_field::kReceivablesCompany, code);
  // The receivables are required: the programs of the point of sale open
  // their files, and "00" names none.
  if (!is_company_present(code)) {
    show_message(0, kInvalidEntry, "");
    return Step::kAgain;
  }
  // Runs after the entry is accepted, because the form could be filled with a code whose files are
  // missing. On failure the step is repeated, and the next step is reached only with a company
  // whose descriptor and dictionary open.
  if (check_company("QVAR", code, g_system_form.receivables_name) != kOk) return Step::kAgain;
  (void)show_form_values(kReceivablesForm, 0);
  return Step::kNext;
}

Step edit_inventory(StepCursor& cursor) {
  Step step = edit_step(kInventoryForm, cursor);
  if (step != Step::kNext) return step;
  char code[3] = {};
  control_text(pos_control_field::kInventoryCompany, code);
  // Unlike the receivables, 00 is accepted here and means no inventory. The check is therefore on
  // the form of the code first, and the company's files are looked for only when the code is not
  // 00.
  if (!is_valid_company_code(code)) {
    show_message(0, kInvalidEntry, "");
    return Step::kAgain;
  }
  if (std::strcmp(code, "00") == 0) {
    std::memset(g_system_form.inventory_name, ' ', kCompanyNameLength);
  } else if (check_company("QVIN", code, g_system_form.inventory_name) != kOk) {
    return Step::kAgain;
  }
  (void)show_form_values(kInventoryForm, 0);
  return Step::kNext;
}

// Blanks and zeros only: no number.
bool is_zero_number_text(const char* text) { return std::strspn(text, " 0") == std::strlen(text); }

Step edit_invoice_number(StepCursor& cursor) {
  Step step = edit_step(kInvoiceNumberForm, cursor);
  if (step != Step::kNext) return step;
  char number[kInvoiceNumberLength + 1] = {};
  control_text(pos_control_field::kNextInvoiceNumber, number);
  // The number must contain something other than blanks and zeros: "  0000" is refused, while "
  // 0010" passes because the scan stops at the 1. An empty text counts as no number too.
  if (is_zero_number_text(number)) {
    show_message(0, kInvalidEntry, "");
    return Step::kAgain;
  }
  return Step::kNext;
}

Step edit_follow_up(StepCursor& cursor) { return edit_step(kFollowUpForm, cursor); }
Step edit_tax_print(StepCursor& cursor) { return edit_step(kTaxPrintForm, cursor); }
Step edit_price_level(StepCursor& cursor) { return edit_step(kPriceLevelForm, cursor); }

// Only with an inventory: the unit cost shown on the lines.
Step edit_unit_cost_shown(StepCursor& cursor) {
  // The answer can change within one pass through the dialogue, since the inventory step comes
  // earlier and edits the same buffer.
  if (!inventory_present()) return pass_over(cursor);
  return edit_step(kUnitCostShownForm, cursor);
}

Step edit_discount(StepCursor& cursor) { return edit_step(kDiscountForm, cursor); }

Step edit_unit_cost_asked(StepCursor& cursor) {
  Step step = edit_step(kUnitCostAskedForm, cursor);
  if (step != Step::kNext) return step;
  char asked[2] = {};
  control_text(pos_control_field::kAskUnitCost, asked);
  // The message only informs; the answer Y is kept and the dialogue goes on.
  if (asked[0] == 'Y') show_message(0, kUnitCostAsked, "");
  return Step::kNext;
}

// The only place in this dialogue that saves the edited settings. Any answer but yes leads back to
// the fields with the typed values still in the buffer.
Step confirm_system(StepCursor&) {
  if (confirm_yes_no() != 1) return Step::kBack;
  (void)write_control();  // a failure is shown
  return Step::kLeave;
}

// The steps run in this order. The inventory company has to come before the unit cost shown, which
// is passed over without an inventory.
const DialogueStep kSystemSteps[] = {
    {edit_receivables, 0},  {edit_inventory, 0},       {edit_invoice_number, 0},
    {edit_follow_up, 0},    {edit_tax_print, 0},       {edit_price_level, 0},
    {edit_unit_cost_shown, 0}, {edit_discount, 0},     {edit_unit_cost_asked, 0},
    {confirm_system, 0},
};

void edit_system_defaults() {
  if (read_control() != kOk) return;
  bool repaired = repair_company(pos_control_field::kReceivablesCompany);
  // The call stands before the || so that it runs even when the first code was already repaired.
  // With the operands swapped, a second bad code would be left as it is.
  repaired = repair_company(pos_control_field::kInventoryCompany) || repaired;
  if (repaired) (void)write_control();  // a failure is shown
  show_company_name("QVAR", pos_control_field::kReceivablesCompany, g_system_form.receivables_name);
  show_company_name("QVIN", pos_control_field::kInventoryCompany, g_system_form.inventory_name);
  show_screen_heading(0);
  for (int16_t form : {kReceivablesForm, kInventoryForm, kInvoiceNumberForm, kFollowUpForm, kTaxPrintForm,
                       kPriceLevelForm, kUnitCostShownForm, kDiscountForm, kUnitCostAskedForm}) {
    (void)draw_screen_form(form);
    (void)show_form_values(form, 0);
  }
  StepCursor cursor;
  run_steps(kSystemSteps, cursor);
  (void)read_control();  // what is on file, for the next choice
  redraw_screen();
}

// ---- Decimal places --------------------------------------------------------------

void edit_decimal_places() {
  if (read_control() != kOk) return;
  show_screen_heading(kPlacesScreen);
  (void)draw_screen_form(kPlacesScreen);
  (void)show_form_values(kPlacesForm, 0);
  int16_t position = 0;
  // The && chain matters: the layouts are touched only after the form is completed, the user says
  // yes and the control record is written. A failure at any point leaves the layouts' options as
  // they were.
  if (edit_form(kPlacesForm, 0, &position) == kOk && confirm_yes_no() == 1 && write_control() == kOk) {
    uint8_t places[3] = {};
    const int16_t fields[] = {pos_control_field::kAmountPlaces, pos_control_field::kPricePlaces,
                              pos_control_field::kQuantityPlaces};
    // The places are read back as bytes from the saved buffer, in the order amount, price,
    // quantity, which is the order of the option text.
    for (int i = 0; i < 3; ++i) (void)get_field_value(kControlRecord, fields[i], &places[i], g_defaults.control);
    char options[4];
    layout_option_text(places, options);
    (void)apply_layout_field_options(options);  // a failure is shown
  }
  (void)read_control();
  redraw_screen();
}

// PosControl 28: the highest layout a print class may choose.
void store_last_layout_number() {
  if (read_control() != kOk) return;
  uint8_t highest = static_cast<uint8_t>(last_unbroken_layout(kInvoicingProgram));
  // Kept in memory before the record is stored, so the layout checks of the terminal dialogue have
  // the number even if the write fails. The cast to a byte loses nothing, as the count stops at
  // 255.
  g_defaults.highest_layout = highest;
  if (put_field_value(kControlRecord, pos_control_field::kHighestLayout, &highest, g_defaults.control) == kOk)
    (void)write_control();  // a failure is shown
}

}  // namespace

int16_t run_system_defaults() {
  // Must come before begin_program, which is given the open list pointing at the slots in
  // g_defaults. A reset afterwards would lose the open files.
  g_defaults = DefaultsState{};
  int16_t status = begin_program({kPosModule, "03.02", 50, "System Defaults", open_list});
  if (status != kOk) return status;
  format_string(g_defaults.printer_text, "%d", g_system.printer_count);
  (void)bind_variable_storage('S', kPrinterCountForm, 1, g_defaults.printer_text);
  (void)bind_variable_storage('S', kReceivablesForm, 1, g_system_form.receivables_name);
  (void)bind_variable_storage('S', kInventoryForm, 1, g_system_form.inventory_name);
  (void)draw_screen_form(kPrinterCountForm);
  (void)show_form_values(kPrinterCountForm, 0);
  // Needs the control file open, and has to run before the terminal dialogue, which limits layout
  // numbers by the result.
  store_last_layout_number();
  prepare_terminal_forms();
  // Entry 0 is unused, so that the numbers 1 to 3 match the cases below.
  const char* const entries[] = {nullptr, "System", "Terminal", "Decimal Places"};
  for (;;) {
    switch (select_menu_entry(entries, 3, kProgramMenu)) {
      case 1:
        edit_system_defaults();
        break;
      case 2:
        edit_terminal_settings();
        // The other two dialogues redraw the main screen themselves; the terminal dialogue leaves
        // that to its caller.
        redraw_screen();
        break;
      case 3:
        edit_decimal_places();
        break;
      default:
        break;
    }
  }
}

}  // namespace pos

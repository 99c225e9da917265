#include "pos/menu/presets/preset_maintenance.h"

#include <cstring>

#include "lib/text/format.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/text/file_status.h"
#include "lib/data/file_table.h"
#include "lib/data/index.h"
#include "lib/data/record_lock.h"
#include "lib/data/record_manager.h"
#include "lib/dispatch/start_up.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/form_editor.h"
#include "lib/forms/variables.h"
#include "lib/program/dialogue_steps.h"
#include "lib/program/edited_fields.h"
#include "lib/program/key_choice.h"
#include "lib/program/maintenance_menu.h"
#include "lib/program/program_start.h"
#include "lib/system/company.h"
#include "lib/system/station.h"
#include "lib/text/message.h"
#include "lib/text/message_hold.h"
#include "pos/invoicing/pos_files.h"
#include "pos/invoicing/pos_settings.h"
#include "pos/invoicing/receivables_files.h"

namespace pos {

namespace {

// The screen forms.
constexpr int16_t kScreenForm = 1;
constexpr int16_t kCodeForm = 2;
constexpr int16_t kPresetForm = 3;
constexpr int16_t kPrinterForm = 4;
constexpr int16_t kCommissionForm = 5;
constexpr int16_t kPrinterRange = 6;
constexpr int16_t kTaxCodeForm = 7;
constexpr int16_t kSettingsForm = 8;

constexpr int16_t kTaxCodeNotOnFile = 301;
constexpr int16_t kKeyNotFound = 33;


constexpr int16_t kKeyLength = kPresetCodeLength + 4;  // the code and the record number

// The fields the forms edit; the totals 65-70 are the sales' own.
const int16_t kEditedFields[] = {
    preset_field::kDescription, preset_field::kDepartment, preset_field::kPrice,       preset_field::kCost,
    preset_field::kTaxable,     preset_field::kTaxCode,    preset_field::kSellAsItem,  preset_field::kOrderTicket,
    preset_field::kOrderPrinter, preset_field::kCommission,
};

struct PresetFiles {
  int16_t control = -1;      // QVPS 01
  int16_t presets = -1;      // QVPS 04
  int16_t index = -1;        // QVPS 05
  int16_t add_lock = -1;     // QVPS 11: record 0 serialises the adds
  int16_t departments = -1;  // QVAR 11
  int16_t tax_codes = -1;    // QVAR 12
};

struct Maintenance {
  PresetFiles files;
  PosSettings settings;
  MaintenanceMenu menu;
  KeyChoice choice;                        // the preset shown last: code and record number
  char entry[kPresetCodeLength + 1] = {};  // form 2 variable 1
  int32_t record = 0;                      // the preset in hand for a change or a delete
  char tax_range[8] = {};                  // form 1 variable 1
  char printer_range[8] = {};              // form 6 variable 1
};

Maintenance state;

OpenFileRequest open_list[] = {
    {pos_file::kInvoices, 0, 0, &state.files.control},
    {pos_file::kPresets, 0, 0, &state.files.presets},
    {pos_file::kPresetIndex, 0, 0, &state.files.index},
    {pos_file::kLineDeptClerkIndex, 0, 0, &state.files.add_lock},
    {0, 0, 0, nullptr},
};

OpenFileRequest receivables_list[] = {
    {receivables_file::kDepartments, 0, 0, &state.files.departments},
    {receivables_file::kTaxCodes, 1, 0, &state.files.tax_codes},
    {0, 0, 0, nullptr},
};

const char* presets_file_name() { return data_file_name(state.files.presets); }

void reset_state() {
  state = Maintenance{};
  state.files = PresetFiles{};
}

char text_field(int16_t field) {
  char value[2] = {};
  (void)get_field_value(kDataRecord, field, value, state.files.presets);  // a field of the open list's layout
  return value[0];
}

void put_text(int16_t field, const char* value) {
  (void)put_field_value(kDataRecord, field, value, state.files.presets);  // a field of the layout
}

void clear_preset_forms() {
  for (int16_t form : {kPresetForm, kTaxCodeForm, kSettingsForm, kPrinterForm, kCommissionForm})
    (void)clear_form_fields(form, 0);  // forms of the loaded screen format
}

void show_preset_forms() {
  (void)show_form_values(kCodeForm, 0);
  (void)show_form_values(kPresetForm, 0);
  uint8_t tax_code = 0;
  (void)get_field_value(kDataRecord, preset_field::kTaxCode, &tax_code, state.files.presets);
  if (tax_code != 0)
    (void)show_form_values(kTaxCodeForm, 0);
  else
    (void)clear_form_fields(kTaxCodeForm, 0);
  for (int16_t form : {kSettingsForm, kPrinterForm, kCommissionForm}) (void)show_form_values(form, 0);
}

// ---- The settings of the run ---------------------------------------------

// The highest printer a ticket may go to, and the highest tax code when the
// receivables company is present (0 without one: no tax code exists then).
void set_ranges() {
  char count[8];
  format_string(count, "%d", g_system.printer_count);
  (void)set_check_entry_texts(kPrinterForm, preset_field::kOrderPrinter, "0", count);
  format_string(state.printer_range, "%d)", g_system.printer_count);
  (void)draw_screen_form(kPrinterRange);  // a form of the loaded screen format
  (void)bind_variable_storage('S', kPrinterRange, 1, state.printer_range);
  (void)show_form_values(kPrinterRange, 0);

  int32_t tax_codes = 0;
  if (is_company_present(state.settings.receivables_company) &&
      open_data_files("QVAR", state.settings.receivables_company, receivables_list) == kOk) {
    int32_t header[4] = {};
    if (read_file_header(header, state.files.tax_codes) == kOk) tax_codes = header[kHeaderCapacity];
  }
  format_string(count, "%ld", static_cast<long>(tax_codes));
  (void)set_check_entry_texts(kTaxCodeForm, preset_field::kTaxCode, "0", count);
  format_string(state.tax_range, "%ld)", static_cast<long>(tax_codes));
  (void)bind_variable_storage('S', kScreenForm, 1, state.tax_range);
  (void)show_form_values(kScreenForm, 0);
}

// ---- Finding a preset ------------------------------------------------------

// The preset whose code is typed, or after a blank entry the next after the
// one shown last; read (waiting while a sale holds it for a moment) and
// shown. 0 with the preset in the buffer and its number in state.record,
// or 45 backed out.
int16_t find_preset() {
  for (;;) {
    std::memcpy(state.entry, state.choice.last_key, kPresetCodeLength);
    state.entry[kPresetCodeLength] = 0;
    if (state.entry[0] == 0) std::memset(state.entry, ' ', kPresetCodeLength);
    int16_t position = 0;
    int16_t status = edit_form(-kCodeForm, 0, &position);
    if (status != kOk) return kBackedOut;
    std::size_t length = std::strlen(state.entry);
    while (length > 0 && state.entry[length - 1] == ' ') --length;
    int32_t found = length == 0 ? step_to_next_record(state.choice)
                                : find_record_by_key(state.choice, reinterpret_cast<const uint8_t*>(state.entry),
                                                     static_cast<int16_t>(length));
    if (found <= 0) continue;
    std::memcpy(state.entry, state.choice.last_key, kPresetCodeLength);
    int32_t n = found;
    status = access_record(kDataRecord, &n, state.files.presets, kReadWaiting);
    if (status != kOk) continue;  // shown by the record manager
    state.record = found;
    show_preset_forms();
    return kOk;
  }
}

// ---- The steps of Add and Change -------------------------------------------

// A new preset's code: typed, not blank, and not yet on file.
Step enter_new_code(StepCursor&) {
  (void)clear_record_fields(kDataRecord, state.files.presets);
  std::memset(state.entry, ' ', kPresetCodeLength);
  state.entry[kPresetCodeLength] = 0;
  int16_t position = 0;
  int16_t status = edit_form(kCodeForm, 0, &position);
  if (status == kBackedOut) return Step::kBack;
  if (status != kOk) return Step::kLeave;
  if (std::strspn(state.entry, " ") >= std::strlen(state.entry)) {
    show_message(0, kInvalidEntry, "");
    return Step::kAgain;
  }
  put_text(preset_field::kCode, state.entry);
  uint8_t key[kIndexKeyLimit] = {};
  std::memcpy(key, state.entry, kPresetCodeLength);
  int32_t found = search_index(key, kPresetCodeLength, 0, state.files.index);
  if (found > 0) {
    show_message(0, kAlreadyOnFile, presets_file_name());
    return Step::kAgain;
  }
  if (found != kSearchNotFound) {
    show_message(0, static_cast<int16_t>(-found), presets_file_name());
    return Step::kAgain;
  }
  put_text(preset_field::kTaxable, "Y");
  put_text(preset_field::kSellAsItem, "N");
  put_text(preset_field::kOrderTicket, "N");
  (void)show_form_values(kPresetForm, 0);
  return Step::kNext;
}

Step choose_preset_to_change(StepCursor&) { return find_preset() == kOk ? Step::kNext : Step::kLeave; }

Step edit_preset_form(StepCursor& cursor) {
  Step step = edit_step(kPresetForm, cursor);
  if (step == Step::kBack) clear_preset_forms();
  return step;
}

// The tax code of a taxed preset: 0, or a tax code of the receivables in
// use. Without a receivables company no tax code exists, so only 0 passes.
Step edit_tax_code(StepCursor& cursor) {
  if (text_field(preset_field::kTaxable) == 'N') {
    const uint8_t none = 0;
    (void)put_field_value(kDataRecord, preset_field::kTaxCode, &none, state.files.presets);
    (void)clear_form_fields(kTaxCodeForm, 0);
    return pass_over(cursor);
  }
  Step step = edit_step(kTaxCodeForm, cursor);
  if (step != Step::kNext) return step;
  uint8_t code = 0;
  (void)get_field_value(kDataRecord, preset_field::kTaxCode, &code, state.files.presets);
  if (code == 0) return Step::kNext;
  if (state.files.tax_codes < 0 || check_file_record_free(code, state.files.tax_codes) != kRecordInUse) {
    show_message(0, kTaxCodeNotOnFile, "");
    cursor.position = 0;
    return Step::kAgain;
  }
  return Step::kNext;
}

Step edit_settings_form(StepCursor& cursor) { return edit_step(kSettingsForm, cursor); }

// The ticket's printer, asked only when the preset prints a ticket.
Step edit_printer_form(StepCursor& cursor) {
  if (text_field(preset_field::kOrderTicket) == 'N') return pass_over(cursor);
  Step step = edit_step(kPrinterForm, cursor);
  if (step == Step::kBack) (void)clear_form_fields(kPrinterForm, 0);
  return step;
}

Step edit_commission_form(StepCursor& cursor) { return edit_step(kCommissionForm, cursor); }

constexpr int kPresetFormStep = 1;

// The "ARE YOU SURE" question while the sure flag is on; no goes back to
// the preset's first form, at its first field.
bool confirmed(StepCursor& cursor) {
  if (is_sure(state.menu)) return true;
  cursor.position = 0;
  cursor.target = kPresetFormStep;
  return false;
}

// Adds serialise on record 0 of QVPS 11, then of the preset file, and
// search the code again under both locks: two stations never add one code.
int16_t add_preset() {
  MessageHold hold;  // a failure is shown once both locks are given back
  RecordLock serial;
  int16_t status = serial.wait(0, state.files.add_lock);
  if (status != kOk) return show_message(0, status, data_file_name(state.files.add_lock));
  RecordLock header;  // the add gives record 0 back with the header it writes
  status = header.wait(0, state.files.presets);
  if (status != kOk) return show_message(0, status, presets_file_name());
  uint8_t key[kIndexKeyLimit] = {};
  int16_t length = 0;
  status = build_index_key(key, 0, state.files.presets, state.files.index, &length);
  if (status != kOk) return status;
  int32_t found = search_index(key, kPresetCodeLength, 0, state.files.index);
  if (found > 0) return show_message(0, kAlreadyOnFile, presets_file_name());
  if (found != kSearchNotFound) return show_message(0, static_cast<int16_t>(-found), presets_file_name());
  int32_t n = 0;
  status = access_record(kDataRecord, &n, state.files.presets, kAddRecord);
  header.forget();
  return status;
}

Step confirm_and_add(StepCursor& cursor) {
  if (!confirmed(cursor)) return Step::kGoTo;
  (void)add_preset();  // a failure is shown
  clear_preset_forms();
  return Step::kRestart;
}

Step confirm_and_write(StepCursor& cursor) {
  if (!confirmed(cursor)) return Step::kGoTo;
  int16_t status = write_edited_fields({state.files.presets, state.record, kEditedFields, preset_field::kCode});
  if (status == kKeyNotInIndex) show_message(0, kKeyNotFound, presets_file_name());
  clear_preset_forms();
  return Step::kRestart;
}

const DialogueStep kAddSteps[] = {
    {enter_new_code, 0},
    {edit_preset_form, kLastField},
    {edit_tax_code, kLastField},
    {edit_settings_form, kLastField},
    {edit_printer_form, kLastField},
    {edit_commission_form, kLastField},
    {confirm_and_add, 0},
};

const DialogueStep kChangeSteps[] = {
    {choose_preset_to_change, 0},
    {edit_preset_form, kLastField},
    {edit_tax_code, kLastField},
    {edit_settings_form, kLastField},
    {edit_printer_form, kLastField},
    {edit_commission_form, kLastField},
    {confirm_and_write, 0},
};

void run_dialogue(std::span<const DialogueStep> steps) {
  StepCursor cursor;
  run_steps(steps, cursor);
  clear_preset_forms();
  (void)clear_form_fields(kCodeForm, 0);
}


// ---- Delete and View ---------------------------------------------------------

// Deletes the preset shown, under its lock, when it is still the one shown.
void delete_preset() {
  MessageHold hold;
  RecordLock lock;
  int16_t status = lock.wait(state.record, state.files.presets);
  if (status != kOk) {
    show_message(0, status, presets_file_name());
    return;
  }
  char shown[kPresetCodeLength + 1] = {};
  (void)get_field_value(kDataRecord, preset_field::kCode, shown, state.files.presets);
  int32_t n = state.record;
  char on_file[kPresetCodeLength + 1] = {};
  if (check_file_record_free(n, state.files.presets) != kRecordInUse ||
      access_record(kDataRecord, &n, state.files.presets, kReadOrRefuse) != kOk ||
      get_field_value(kDataRecord, preset_field::kCode, on_file, state.files.presets) != kOk ||
      std::strcmp(shown, on_file) != 0) {
    show_message(0, kKeyNotFound, presets_file_name());
    return;
  }
  (void)access_record(kDataRecord, &n, state.files.presets, kDeleteRecord);  // a failure is shown
}

void delete_presets() {
  forget_last_key(state.choice);
  while (find_preset() == kOk) {
    if (is_sure(state.menu)) delete_preset();
    clear_preset_forms();
  }
  clear_preset_forms();
  (void)clear_form_fields(kCodeForm, 0);
}

void view_presets() {
  forget_last_key(state.choice);
  while (find_preset() == kOk) {
  }
  clear_preset_forms();
  (void)clear_form_fields(kCodeForm, 0);
}

}  // namespace

int16_t run_preset_maintenance() {
  reset_state();
  int16_t status = begin_pos_program({kPosModule, "03.01", 1, "Preset Master", open_list}, state.files.control, &state.settings);
  if (status != kOk) return status;
  set_ranges();
  state.choice = KeyChoice{state.files.index, state.files.presets, kKeyLength, {}};
  (void)bind_variable_storage('S', kCodeForm, 1, state.entry);
  state.menu = start_maintenance_menu();
  run_maintenance_menu(state.menu, {.add = [] { run_dialogue(kAddSteps); },
                                     .change = [] { run_dialogue(kChangeSteps); },
                                     .remove = delete_presets,
                                     .view = view_presets});
}

}  // namespace pos

/*
 * Runs a two-entry menu, Print and Clear, over one walk of the preset index. Both entries collect
 * their ranges in form steps; `walk_presets` then reads each preset of the code range into the
 * record buffer and hands those in range to a callback. One callback prints a line and adds it to
 * the totals, the other zeroes accumulators and writes the record back. All steps share the global
 * `state`: the file lists and the bound form and report variables hold addresses inside it, so its
 * values may be reset but the object must stay in place.
 */
#include "pos/menu/preset_report/preset_report.h"

#include <cstring>

#include "lib/console/menu.h"
#include "lib/console/screen.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/index.h"
#include "lib/data/record_manager.h"
#include "lib/dialogues/authorization.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/form_editor.h"
#include "lib/forms/variables.h"
#include "lib/print/destination.h"
#include "lib/print/layout_choice.h"
#include "lib/print/print_layout.h"
#include "lib/print/report.h"
#include "lib/program/dialogue_steps.h"
#include "lib/program/program_start.h"
#include "lib/run/program.h"
#include "lib/run/settings.h"
#include "lib/system/company.h"
#include "lib/text/file_status.h"
#include "lib/text/message.h"
#include "lib/text/numbers.h"
#include "pos/invoicing/pos_files.h"
#include "pos/invoicing/pos_settings.h"
#include "pos/invoicing/report_pages.h"

namespace pos {

namespace {

constexpr int16_t kListForm = 2;
constexpr int16_t kRangeForm = 4;
constexpr int16_t kClearForm = 5;
constexpr int16_t kHeading = 1, kPresetLine = 2, kTotals = 3;
// An index key is the preset code followed by four bytes of record number; the range keys and the
// compare in `walk_presets` depend on this layout.
constexpr int16_t kKeyLength = kPresetCodeLength + 4;

struct ReportFiles {
  int16_t control = -1;  // QVPS 01
  int16_t presets = -1;  // QVPS 04
  int16_t index = -1;    // QVPS 05
};

struct PresetReport {
  ReportFiles files;
  PosSettings settings;
  char low_code[kPresetCodeLength + 1] = {};
  char high_code[kPresetCodeLength + 1] = {};
  int16_t low_department = 0;
  int16_t high_department = 32767;
  char clear_letter[2] = {};
  char layout_number[4] = {};  // form 2
  char layout_title[17] = {};
  // The report's variables.
  ReportPage report;
  ReportHeading heading;
  double profits[2] = {};
  double totals[8] = {};  // quantities 1, 2; profits 1, 2; costs 1, 2; sales 1, 2
};

PresetReport state;

OpenFileRequest open_list[] = {
    {pos_file::kInvoices, 1, 0, &state.files.control},
    {pos_file::kPresets, 1, 0, &state.files.presets},
    {pos_file::kPresetIndex, 1, 0, &state.files.index},
    {0, 0, 0, nullptr},
};

// Fills the same slot variables as `open_list`, so after a reopen the walk and the field reads use
// the new slots without further change.
OpenFileRequest preset_list[] = {
    {pos_file::kPresets, 1, 0, &state.files.presets},
    {pos_file::kPresetIndex, 1, 0, &state.files.index},
    {0, 0, 0, nullptr},
};

const char* presets_file_name() { return data_file_name(state.files.presets); }

// Reads from the record buffer, so the value belongs to the preset last read there; call it only
// after the walk has read one.
double amount(int16_t field) {
  double value = 0;
  (void)get_field_value(kDataRecord, field, &value, state.files.presets);  // a field of the preset file
  return value;
}

double rounded(double value, int option) {
  (void)round_decimal(&value, places_of(state.settings, option), 'N');  // always 0
  return value;
}

// Opens both ranges wide: codes from all blanks to all z's, departments from 0 to the largest
// int16_t. The fills leave the terminator byte alone. The clear letter is emptied too, so a letter
// from an earlier Clear is not carried into the next.
void reset_preset_ranges() {
  std::memset(state.low_code, ' ', kPresetCodeLength);
  std::memset(state.high_code, 'z', kPresetCodeLength);
  state.low_department = 0;
  state.high_department = 32767;
  state.clear_letter[0] = 0;
}

// Tests the preset in the buffer, bounds included. The index is ordered by code, so departments
// can only be checked after the read: with departments 10 to 20, a preset of department 35 is read
// and then passed over. The codes are compared as bytes over their full length.
bool preset_in_range() {
  int16_t department = 0;
  (void)get_field_value(kDataRecord, preset_field::kDepartment, &department, state.files.presets);
  char code[kPresetCodeLength + 1] = {};
  (void)get_field_value(kDataRecord, preset_field::kCode, code, state.files.presets);
  return department >= state.low_department && department <= state.high_department &&
         std::memcmp(code, state.low_code, kPresetCodeLength) >= 0 &&
         std::memcmp(code, state.high_code, kPresetCodeLength) <= 0;
}

// The keys of the code range: the lowest code with record 0, the highest
// with the highest record number.
void build_preset_range_keys(uint8_t* start, uint8_t* end) {
  std::memset(start, 0, kKeyLength);
  std::memcpy(start, state.low_code, kPresetCodeLength);
  std::memset(end, 0xFF, kKeyLength);
  std::memcpy(end, state.high_code, kPresetCodeLength);
  // The record part of the end key becomes 7F FF FF FF, the highest positive 32-bit number with
  // its high byte first. A preset whose code equals the high code therefore still sorts within the
  // range, whatever its record number.
  end[kPresetCodeLength] = 0x7F;
}

// Walks the presets of the ranges in code order; `each` for every one in
// range (read into the buffer), until it answers a status other than 0.
int16_t walk_presets(int16_t (*each)(int32_t record)) {
  uint8_t key[kIndexKeyLimit] = {};
  uint8_t end[kIndexKeyLimit] = {};
  build_preset_range_keys(key, end);
  for (;;) {
    // The search moves `key` on to the entry it finds, which is why the loop never advances it
    // itself. A positive answer is the record number; zero or a negative one ends the walk,
    // quietly when the index has no further entry and with a message otherwise.
    int32_t found = search_index(key, kKeyLength, 1, state.files.index);
    if (found == kSearchNotFound || found == -kEndOfFile) return kOk;
    if (found <= 0) return show_message(0, static_cast<int16_t>(-found), presets_file_name());
    // The search knows nothing of the upper bound, so the walk stops here at the first key beyond
    // it.
    if (std::memcmp(key, end, kKeyLength) > 0) return kOk;
    int32_t n = found;
    int16_t status = access_record(kDataRecord, &n, state.files.presets, kReadWaiting);
    if (status != kOk) return show_message(0, status, presets_file_name());
    if (!preset_in_range()) continue;
    status = each(found);
    if (status != kOk) return status;
  }
}

// ---- Print -------------------------------------------------------------------------

int16_t print_preset_line(int32_t) {
  // The profits are not fields of the file: they are worked out here, before the line is printed,
  // because the layout takes them from these bound variables. Sales of 7.50 and a cost of 4.25
  // give 3.25.
  state.profits[0] = rounded(amount(preset_field::kSales) - amount(preset_field::kCostAmount), decimal_option::kAmounts);
  state.profits[1] = rounded(amount(preset_field::kSales + 1) - amount(preset_field::kCostAmount + 1),
                             decimal_option::kAmounts);
  int16_t status = print_with_room(state.report, kPresetLine);
  for (int side = 0; side < 2; ++side) {
    auto at = static_cast<int16_t>(side);
    // `side` 0 is the first accumulator and 1 the second, whose field numbers are one higher. Side
    // 1 thus adds to totals 1, 3, 5 and 7. Rounding after each addition keeps binary fractions
    // from piling up over a long report.
    state.totals[0 + side] = rounded(state.totals[0 + side] + amount(preset_field::kQuantitySold + at), decimal_option::kQuantities);
    state.totals[2 + side] = rounded(state.totals[2 + side] + state.profits[side], decimal_option::kAmounts);
    state.totals[4 + side] = rounded(state.totals[4 + side] + amount(preset_field::kCostAmount + at), decimal_option::kAmounts);
    state.totals[6 + side] = rounded(state.totals[6 + side] + amount(preset_field::kSales + at), decimal_option::kPrices);
  }
  return status;
}

void bind_preset_report_variables() {
  // A fresh page record and zero totals for each run; otherwise a second Print would add to the
  // sums of the first. The page number also tells later whether a line was printed.
  state.report = ReportPage{};
  std::memset(state.totals, 0, sizeof state.totals);
  fill_report_heading(&state.heading);
  (void)bind_variable_storage('R', kHeading, 1, state.report.page);
  (void)bind_variable_storage('R', kHeading, 2, state.heading.today);
  (void)bind_variable_storage('R', kHeading, 3, state.heading.company);
  (void)bind_variable_storage('R', kHeading, 4, state.heading.company_name);
  for (int16_t v = 1; v <= 2; ++v) (void)bind_variable_storage('R', kPresetLine, v, state.profits[v - 1]);
  for (int16_t v = 1; v <= 8; ++v) (void)bind_variable_storage('R', kTotals, v, state.totals[v - 1]);
}

int16_t g_layout_position = -1;

Step choose_layout(StepCursor&) {
  g_layout_position = -1;
  return select_print_layout(&g_layout_position) == kOk ? Step::kNext : Step::kBack;
}

Step edit_ranges(StepCursor& cursor) { return edit_step(kRangeForm, cursor); }

Step choose_destination_and_print(StepCursor&) {
  if (load_print_layout_file() != kOk) return Step::kBack;  // shown
  // Backing out here releases the layouts just loaded; the failed load above returns before there
  // is anything to release.
  if (select_print_destination() != kOk) {
    (void)release_print_layouts();
    return Step::kBack;
  }
  bind_preset_report_variables();
  int16_t status = start_print_output();
  if (status == kOk) status = walk_presets(print_preset_line);
  if (status == kOk && state.report.page != 0) (void)print_with_room(state.report, kTotals);  // nothing printed: no totals
  // Only after the walk, which compares every preset with these ranges.
  reset_preset_ranges();
  (void)finish_report_and_redraw();  // a failure is shown
  return Step::kLeave;
}

// Printing comes last because it needs the layout and the ranges chosen in the steps before it.
const DialogueStep kPrintSteps[] = {
    {choose_layout, 0},
    {edit_ranges, kLastField},
    {choose_destination_and_print, 0},
};

void clear_report_forms() {
  for (int16_t r = 1; r <= 6; ++r) (void)clear_form_fields(kListForm, r);
  (void)clear_form_fields(3, 0);
  (void)clear_form_fields(kRangeForm, 0);
  show_screen_heading(kClearForm);
}

void print_preset_report() {
  reset_preset_ranges();
  (void)show_form_values(kRangeForm, 0);
  StepCursor cursor;
  run_steps(kPrintSteps, cursor);
  clear_report_forms();
}

// ---- Clear ---------------------------------------------------------------------------

int16_t clear_preset_accumulators() {
  // Changes the record buffer only; `clear_and_write` stores it. For a letter that names no
  // accumulator the count is 0 and the buffer stays as read.
  int16_t fields[6];
  int count = clear_fields_of(state.clear_letter[0], fields);
  const double zero = 0;
  for (int i = 0; i < count; ++i) {
    int16_t status = put_field_value(kDataRecord, fields[i], &zero, state.files.presets);
    if (status != kOk) return status;
  }
  return kOk;
}

// The preset the walk read, written back with its accumulators cleared.
int16_t clear_and_write(int32_t record) {
  int16_t status = clear_preset_accumulators();
  // A field that could not be set ends the work before the write, so a partly cleared record is
  // not stored. The fields cleared are not part of the code key, so the walk keeps its place in
  // the index.
  if (status != kOk) return status;
  int32_t n = record;
  return access_record(kDataRecord, &n, state.files.presets, kWriteRecord);
}

// The presets file opened again with its index, for this station alone (1)
// or read only for everyone (0). A failed open is shown by the library and
// hands over to the module menu.
void reopen_presets(uint8_t exclusive) {
  (void)close_data_files(preset_list);  // always 0
  for (OpenFileRequest* r = preset_list; r->file_number != 0; ++r) {
    r->open_mode = exclusive;
    r->key_flag = exclusive ? 0 : 1;
  }
  (void)open_data_files(kPosModule, g_program.company, preset_list);
}

Step edit_clear_ranges(StepCursor& cursor) { return edit_step(kRangeForm, cursor); }

Step edit_clear_letter(StepCursor& cursor) { return edit_step(kClearForm, cursor); }

Step confirm_clear(StepCursor&) {
  // Any answer but yes leaves before the files are touched. The exclusive open is put off until
  // now so that other stations are shut out only while the walk runs, not while the user fills in
  // the forms.
  if (confirm_yes_no() != 1) return Step::kLeave;
  reopen_presets(1);
  (void)walk_presets(clear_and_write);  // a failure is shown
  // Done whether or not the walk succeeded, since the menu goes on and a later Print reads through
  // these slots.
  reopen_presets(0);
  return Step::kLeave;
}

const DialogueStep kClearSteps[] = {
    {edit_clear_ranges, kLastField},
    {edit_clear_letter, 0},
    {confirm_clear, 0},
};

void clear_preset_totals() {
  reset_preset_ranges();
  (void)show_form_values(kRangeForm, 0);
  (void)draw_screen_form(kClearForm);
  (void)show_form_values(kClearForm, 0);
  StepCursor cursor;
  run_steps(kClearSteps, cursor);
  clear_report_forms();
  show_screen_heading(0);
  (void)draw_screen_form(1);
}

}  // namespace

// Returns how many entries of `fields` were filled; the caller must give room for six. For 'B'
// both conditions hold: entries 0 to 2 get the first accumulator's fields and 3 to 5 the same
// fields plus one, as 65 becomes 66. Small letters name nothing.
int clear_fields_of(char letter, int16_t fields[6]) {
  int count = 0;
  if (letter == 'C' || letter == 'B')
    for (int16_t f : {preset_field::kQuantitySold, preset_field::kSales, preset_field::kCostAmount}) fields[count++] = f;
  if (letter == 'A' || letter == 'B')
    for (int16_t f : {preset_field::kQuantitySold, preset_field::kSales, preset_field::kCostAmount})
      fields[count++] = static_cast<int16_t>(f + 1);
  return count;
}

int16_t run_preset_report() {
  // Must come before the program start, which fills the file slots and the settings inside
  // `state`.
  state = PresetReport{};
  int16_t status = begin_pos_program({kPosModule, "03.01", 2, "Preset Master", open_list}, state.files.control,
                                     &state.settings);
  if (status != kOk) return status;
  (void)bind_variable_storage('S', kListForm, 1, state.layout_number);
  (void)bind_variable_storage('S', kListForm, 2, state.layout_title);
  (void)bind_variable_storage('S', kRangeForm, 1, state.low_code);
  (void)bind_variable_storage('S', kRangeForm, 2, state.high_code);
  (void)bind_variable_storage('S', kRangeForm, 3, state.low_department);
  (void)bind_variable_storage('S', kRangeForm, 4, state.high_department);
  (void)bind_variable_storage('S', kClearForm, 1, state.clear_letter);
  (void)draw_screen_form(kRangeForm);
  // Entry 0 is a placeholder: the menu's answers count from 1, matching the cases below.
  const char* const entries[] = {nullptr, "Print", "Clear"};
  for (;;) {
    switch (select_menu_entry(entries, 2, kProgramMenu)) {
      case 1:
        print_preset_report();
        break;
      case 2:
        // The access check stands before the dialogue, so a refused user sees none of the Clear's
        // forms.
        if (is_clear_allowed()) clear_preset_totals();
        break;
      default:
        break;
    }
  }
}

}  // namespace pos

/*
 * Counts how often each item key occurs in the lost-sale index and prints one line per key, or
 * deletes the lost-sale records. run_lost_sales_analysis opens both files, binds the form fields
 * and then serves the menu: Print runs two steps, the layout choice and then the destination with
 * the walk, and Clear deletes after a confirmation. The walk, the print sections and the forms
 * share the one `state` object. Its members are bound as print variables, so a value must stand in
 * `state` before the section showing it is printed.
 */
#include "pos/admin/lost_sales/lost_sales.h"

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
#include "pos/invoicing/pos_files.h"
#include "pos/invoicing/pos_settings.h"
#include "pos/invoicing/report_pages.h"

namespace pos {

namespace {

constexpr int16_t kListForm = 2;
constexpr int16_t kHeading = 1, kKeyLine = 2, kEnd = 3;
constexpr int kItemKeyLength = 21;
// The search uses 25 bytes, four more than the item key, while the grouping compares only the
// first 21. Entries that differ only in those last four bytes are therefore found one by one yet
// counted for the same key.
constexpr int16_t kWalkKeyLength = kItemKeyLength + 4;

struct LostSales {
  int16_t lost_sales = -1;  // QVPS 07
  int16_t index = -1;       // QVPS 08
  char layout_number[4] = {};  // form 2
  char layout_title[17] = {};
  // The report's variables.
  ReportPage report;
  ReportHeading heading;
  // The walk copies exactly 21 bytes in; the extra byte stays zero and ends the text.
  char group_key[kItemKeyLength + 1] = {};
  // Entries found so far for the current key; 0 means no key has been started, so there is no line
  // to print.
  double count = 0;
  double groups = 0;
};

LostSales state;

OpenFileRequest open_list[] = {
    {pos_file::kLostSales, 0, 1, &state.lost_sales},
    {pos_file::kLostSaleIndex, 0, 1, &state.index},
    {0, 0, 0, nullptr},
};

const char* lost_sales_file_name() { return data_file_name(state.lost_sales); }

// Sets the page and both counters back, so that a second Print from the same menu does not carry
// on from the first.
void bind_lost_sales_variables() {
  state.report = ReportPage{};
  state.groups = 0;
  state.count = 0;
  fill_report_heading(&state.heading);
  (void)bind_variable_storage('R', kHeading, 1, state.heading.today);
  (void)bind_variable_storage('R', kHeading, 2, state.heading.company_name);
  (void)bind_variable_storage('R', kHeading, 3, state.report.page);
  (void)bind_variable_storage('R', kHeading, 4, state.heading.company);
  (void)bind_variable_storage('R', kKeyLine, 1, state.group_key);
  (void)bind_variable_storage('R', kKeyLine, 2, state.count);
  (void)bind_variable_storage('R', kEnd, 1, state.groups);
}

// One line per key in key order, with how often it was asked for.
int16_t walk_lost_sales() {
  bind_lost_sales_variables();
  int16_t status = start_print_output();
  uint8_t key[kIndexKeyLimit] = {};
  uint8_t group[kItemKeyLength] = {};
  // The search writes the key it finds back into `key`, and the next round continues from there,
  // so the loop must leave `key` unchanged.
  while (status == kOk) {
    int32_t found = search_index(key, kWalkKeyLength, 1, state.index);
    if (found <= 0) break;
    // A line is printed only when the key changes. With A, A, B the first A starts group 1, the
    // second raises the count to 2, and B prints A with 2 before starting group 2.
    if (std::memcmp(key, group, kItemKeyLength) != 0) {
      // Must come before the count and group_key are overwritten, as the line is printed from
      // them.
      if (state.count != 0) status = print_with_room(state.report, kKeyLine);
      state.groups += 1;
      state.count = 0;
      std::memcpy(group, key, kItemKeyLength);
      std::memcpy(state.group_key, key, kItemKeyLength);
    }
    state.count += 1;
  }
  // The last key has no successor to trigger its line, so it is printed here.
  if (status == kOk && state.count != 0) status = print_with_room(state.report, kKeyLine);
  // Page 0 means nothing was printed; an empty index gives no end section either.
  if (status == kOk && state.report.page != 0) status = print_with_room(state.report, kEnd);
  return status;
}

int16_t g_layout_position = -1;

Step choose_layout(StepCursor&) {
  g_layout_position = -1;
  return select_print_layout(&g_layout_position) == kOk ? Step::kNext : Step::kBack;
}

Step choose_destination_and_print(StepCursor&) {
  if (load_print_layout_file() != kOk) return Step::kBack;  // shown
  if (select_print_destination() != kOk) {
    (void)release_print_layouts();
    return Step::kBack;
  }
  (void)walk_lost_sales();  // a failure is shown
  (void)finish_report_and_redraw();
  return Step::kLeave;
}

const DialogueStep kPrintSteps[] = {
    {choose_layout, 0},
    {choose_destination_and_print, 0},
};

void print_lost_sales() {
  StepCursor cursor;
  run_steps(kPrintSteps, cursor);
  for (int16_t r = 1; r <= 6; ++r) (void)clear_form_fields(kListForm, r);
  (void)clear_form_fields(3, 0);
}

// Deletes every lost sale up to the highest record in use.
void clear_lost_sales() {
  if (confirm_yes_no() != 1) return;
  int32_t header[4] = {};
  // The highest record number is taken once, before the first delete, and bounds the loop.
  int16_t status = read_file_header(header, state.lost_sales);
  if (status != kOk) {
    show_message(0, status, lost_sales_file_name());
    return;
  }
  for (int32_t r = 1; r <= header[kHeaderHighest]; ++r) {
    if (check_file_record_free(r, state.lost_sales) != kRecordInUse) continue;
    // A copy goes to access_record, which takes a pointer, so the loop counter stays its own. Each
    // record is read before it is deleted, and the first failure ends the run with the earlier
    // deletions kept.
    int32_t n = r;
    if (access_record(kDataRecord, &n, state.lost_sales, kReadWaiting) != kOk ||
        access_record(kDataRecord, &n, state.lost_sales, kDeleteRecord) != kOk)
      break;  // shown
  }
  show_screen_heading(0);
  (void)draw_screen_form(1);
}

}  // namespace

int16_t run_lost_sales_analysis() {
  // Must precede begin_program: the open stores the file slots in `state` through the pointers in
  // open_list, and a later reset would lose them.
  state = LostSales{};
  int16_t status = begin_program({kPosModule, "03.01", 11, "Lost Sales Analysis", open_list});
  if (status != kOk) return status;
  (void)bind_variable_storage('S', kListForm, 1, state.layout_number);
  (void)bind_variable_storage('S', kListForm, 2, state.layout_title);
  // Place 0 is unused, so the entry numbers 1 and 2 match the cases below.
  const char* const entries[] = {nullptr, "Print", "Clear"};
  for (;;) {
    switch (select_menu_entry(entries, 2, kProgramMenu)) {
      case 1:
        print_lost_sales();
        break;
      case 2:
        if (is_clear_allowed()) clear_lost_sales();
        break;
      default:
        break;
    }
  }
}

}  // namespace pos

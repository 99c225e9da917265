/*
 * Compares what each cash drawer should hold with what was counted in it, and prints a line per
 * drawer and the grand totals. Print runs three steps: layout, drawer range with the
 * notes-and-coins option, then destination and report. For each drawer in use print_report reads
 * the record, and print_drawer_line adds it to the totals, lets reconcile_drawer work out the
 * differences and prints. Everything printed passes through the shared `state`, whose values are
 * overwritten for each drawer, so they must be complete before the section is printed.
 */
#include "pos/admin/reconciliation/drawer_reconciliation.h"

#include <cstring>

#include "lib/console/menu.h"
#include "lib/console/screen.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/form_editor.h"
#include "lib/forms/layout_control.h"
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
#include "pos/invoicing/drawer_counts.h"
#include "pos/invoicing/pos_files.h"
#include "pos/invoicing/pos_settings.h"
#include "pos/invoicing/report_pages.h"

namespace pos {

// The order must match FieldAt, since the amounts are read by place: place 5, kCard1, is field 77,
// and place 12, kCard1Counted, is field 98.
const int16_t kReconciliationFieldNumbers[kReconciliationFields] = {74, 75, 82, 118, 76, 77, 78, 79, 80,
                                                                   81, 119, 84, 98, 99, 100, 101, 102};

namespace {

// Places in the field order of kReconciliationFieldNumbers.
enum FieldAt { kOpening, kCash, kPaidOuts, kMisc, kChecks, kCard1, kCard5 = kCard1 + 4, kMiscCounted,
               kChecksCounted, kCard1Counted, kCard5Counted = kCard1Counted + 4 };

constexpr int16_t kSelectionForm = 4;
constexpr int16_t kHeading = 1, kDrawerLine = 2, kDrawerCoins = 3, kTotals = 4, kTotalCoins = 5;

struct ReconciliationFiles {
  int16_t control = -1;  // QVPS 01
  int16_t drawers = -1;  // QVPS 06
};

struct Reconciliation {
  ReconciliationFiles files;
  PosSettings settings;
  // The drawer file's capacity, taken from its header at the start; the selection is limited to
  // it.
  int32_t count = 0;  // N
  int32_t first = 1, last = 1;
  char option[2] = {};  // 'Y': the notes and coins too
  // The report's variables.
  ReportPage report;
  ReportHeading heading;
  // Used for single drawers and for the grand totals alike; the sections of both are bound to this
  // one array.
  double values[kReconciliationValues] = {};
  double drawer_number = 0;
  double coins[kDenominations] = {};
  // The sums over the drawers printed.
  double totals[kReconciliationFields] = {};
  double coin_totals[kDenominations] = {};
  char layout_number[4] = {};  // form 2 variables 1 and 2: the layout list
  char layout_title[17] = {};
};

Reconciliation state;

// Points into `state`, which is reset by assignment and so keeps its address.
OpenFileRequest open_list[] = {
    {pos_file::kInvoices, 1, 0, &state.files.control},
    {pos_file::kDrawers, 1, 0, &state.files.drawers},
    {0, 0, 0, nullptr},
};

const char* drawers_file_name() { return data_file_name(state.files.drawers); }

double field_amount(int16_t field) {
  double value = 0;
  (void)get_field_value(kDataRecord, field, &value, state.files.drawers);  // a field of the drawer file
  return value;
}

// ---- One drawer ------------------------------------------------------------------------

int16_t print_drawer_line(int32_t drawer) {
  double amounts[kReconciliationFields];
  bool any = false;
  for (int i = 0; i < kReconciliationFields; ++i) {
    amounts[i] = field_amount(kReconciliationFieldNumbers[i]);
    // Each amount is tested by itself, not their sum, so a drawer with 5.00 and -5.00 still
    // prints.
    any = any || amounts[i] != 0;
  }
  int16_t counts[kDenominations];
  for (int k = 1; k <= kDenominations; ++k) {
    (void)get_field_value(kDataRecord, denomination_field(k), &counts[k - 1], state.files.drawers);
    any = any || counts[k - 1] != 0;
  }
  // A drawer with nothing in it is left out.
  if (!any) return kOk;
  for (int i = 0; i < kReconciliationFields; ++i) state.totals[i] = add_rounded(state.totals[i], amounts[i]);
  for (int k = 1; k <= kDenominations; ++k) {
    // Turns the number of pieces into an amount of money; the coin section prints these amounts,
    // not the counts.
    state.coins[k - 1] = denomination_amount(k, counts[k - 1]);
    state.coin_totals[k - 1] = add_rounded(state.coin_totals[k - 1], state.coins[k - 1]);
  }
  reconcile_drawer(amounts, counted_cash(counts), state.values);
  state.drawer_number = drawer;
  int16_t status = print_with_room(state.report, kDrawerLine);
  // The coins follow only when the drawer's own line was printed.
  if (status == kOk && state.option[0] == 'Y') status = print_with_room(state.report, kDrawerCoins);
  return status;
}

// The totals of all drawers, printed by section 4's items from the drawer
// buffer (not written).
int16_t print_drawer_grand_totals() {
  if (state.report.page == 0) return kOk;  // nothing printed
  // This overwrites the last drawer read in the buffer, so the buffer must not be used as a drawer
  // record, or written, after this point.
  for (int i = 0; i < kReconciliationFields; ++i)
    (void)put_field_value(kDataRecord, kReconciliationFieldNumbers[i], &state.totals[i], state.files.drawers);
  // The counted cash of all drawers is summed from the denomination amounts, as the single counts
  // are no longer at hand.
  double cash = 0;
  for (double c : state.coin_totals) cash = add_rounded(cash, c);
  reconcile_drawer(state.totals, cash, state.values);
  // The coin sections of a drawer and of the totals share `coins`, so the sums have to be copied
  // there before printing.
  std::memcpy(state.coins, state.coin_totals, sizeof state.coins);
  int16_t status = print_with_room(state.report, kTotals);
  if (status == kOk && state.option[0] == 'Y') status = print_with_room(state.report, kTotalCoins);
  return status;
}

// Clears the page and the sums for each report, otherwise a second Print would add to the totals
// of the first.
void bind_reconciliation_variables() {
  state.report = ReportPage{};
  std::memset(state.totals, 0, sizeof state.totals);
  std::memset(state.coin_totals, 0, sizeof state.coin_totals);
  fill_report_heading(&state.heading);
  (void)bind_variable_storage('R', kHeading, 1, state.report.page);
  (void)bind_variable_storage('R', kHeading, 2, state.heading.today);
  (void)bind_variable_storage('R', kHeading, 3, state.heading.company);
  (void)bind_variable_storage('R', kHeading, 4, state.heading.company_name);
  for (int16_t section : {kDrawerLine, kTotals})
    for (int16_t v = 1; v <= kReconciliationValues; ++v)
      (void)bind_variable_storage('R', section, v, state.values[v - 1]);
  (void)bind_variable_storage('R', kDrawerLine, 14, state.drawer_number);
  for (int16_t section : {kDrawerCoins, kTotalCoins})
    for (int16_t v = 1; v <= kDenominations; ++v) (void)bind_variable_storage('R', section, v, state.coins[v - 1]);
}

void print_report() {
  bind_reconciliation_variables();
  int16_t status = start_print_output();
  // With a first drawer above the last the loop does not run, the page stays 0 and no totals are
  // printed.
  for (int32_t d = state.first; status == kOk && d <= state.last; ++d) {
    // The range runs over the file's capacity, so it can include records that were never saved or
    // are free again.
    if (check_file_record_free(d, state.files.drawers) != kRecordInUse) continue;
    int32_t n = d;
    status = access_record(kDataRecord, &n, state.files.drawers, kReadWaiting);
    if (status != kOk) {
      show_message(0, status, drawers_file_name());
      break;
    }
    status = print_drawer_line(d);
  }
  // After a failed read or print the totals of the drawers summed so far are still tried; only
  // kBackedOut leaves them out.
  if (status == kOk || status != kBackedOut) (void)print_drawer_grand_totals();  // the totals of what printed
}

// ---- The steps -----------------------------------------------------------------------

void reset_reconciliation_selection() {
  state.first = 1;
  state.last = state.count;
  state.option[0] = 0;
  (void)show_form_values(kSelectionForm, 0);
}

int16_t g_layout_position = -1;

Step choose_layout(StepCursor&) {
  // Entering this step puts the range back to all drawers and empties the option, so a selection
  // typed earlier does not survive a return to the layout choice.
  reset_reconciliation_selection();
  g_layout_position = -1;
  return select_print_layout(&g_layout_position) == kOk ? Step::kNext : Step::kBack;
}

Step edit_selection(StepCursor& cursor) {
  Step step = edit_step(kSelectionForm, cursor);
  if (step != Step::kNext) return step;
  // Numbers beyond the file are lowered, not refused: with 5 drawers, 3 to 99 becomes 3 to 5. The
  // form is then shown again with the numbers really used.
  if (state.first > state.count) state.first = state.count;
  if (state.last > state.count) state.last = state.count;
  (void)show_form_values(kSelectionForm, 0);
  return Step::kNext;
}

Step choose_destination_and_print(StepCursor&) {
  if (load_print_layout_file() != kOk) return Step::kBack;  // shown
  // The layouts are already loaded here, so giving up the destination has to release them before
  // going back.
  if (select_print_destination() != kOk) {
    (void)release_print_layouts();
    return Step::kBack;
  }
  print_report();
  (void)finish_report_and_redraw();  // a failure is shown
  return Step::kLeave;
}

const DialogueStep kPrintSteps[] = {
    {choose_layout, 0},
    {edit_selection, kLastField},
    {choose_destination_and_print, 0},
};

void clear_reconciliation_forms() {
  for (int16_t r = 1; r <= 18; ++r) (void)clear_form_fields(2, r);
  (void)clear_form_fields(3, 0);
  (void)clear_form_fields(kSelectionForm, 0);
}

void print_drawer_reconciliation() {
  StepCursor cursor;
  run_steps(kPrintSteps, cursor);
  // Reached however the steps ended, so the forms are emptied after a cancelled report as well.
  clear_reconciliation_forms();
}

}  // namespace

// Differences are counted minus expected, so a shortage is negative. With opening 100, cash 250
// and paid-outs -20 the expected cash is 330; 325 counted gives v[4] = -5. If checks are 40
// expected and 45 counted, and nothing else is present, both totals are 370 and v[12] is 0,
// although v[4] and v[6] are not.
void reconcile_drawer(const double a[kReconciliationFields], double counted_cash,
                      double v[kReconciliationValues]) {
  // Paid-outs are added with the sign they are stored with; only a negative amount lowers the
  // expected cash.
  double expected_cash = add_rounded(add_rounded(a[kOpening], a[kCash]), a[kPaidOuts]);
  double expected_total = add_rounded(expected_cash, a[kMisc]);
  // Relies on checks and the five cards standing together in FieldAt, places 4 to 9; the counted
  // amounts below take places 10 to 16. A place inserted between them would be summed as well.
  for (int i = kChecks; i <= kCard5; ++i) expected_total = add_rounded(expected_total, a[i]);
  double counted_total = counted_cash;
  for (int i = kMiscCounted; i <= kCard5Counted; ++i) counted_total = add_rounded(counted_total, a[i]);
  v[0] = expected_cash;
  v[1] = counted_cash;
  v[2] = expected_total;
  v[3] = counted_total;
  v[4] = add_rounded(counted_cash, -expected_cash);
  // The seven pairs: miscellaneous, checks, cards 1-5 (counted - expected).
  v[5] = add_rounded(a[kMiscCounted], -a[kMisc]);
  v[6] = add_rounded(a[kChecksCounted], -a[kChecks]);
  // Card c is paired by its distance from the first card: places 5 and 12 for the first, 9 and 16
  // for the fifth.
  for (int c = 0; c < 5; ++c) v[7 + c] = add_rounded(a[kCard1Counted + c], -a[kCard1 + c]);
  v[12] = add_rounded(counted_total, -expected_total);
}

int16_t run_drawer_reconciliation() {
  // Has to come before the start of the program, which stores the file slots and settings in
  // `state`.
  state = Reconciliation{};
  int16_t status =
      begin_pos_program({kPosModule, "03.01", 6, "Drawer Reconciliation", open_list}, state.files.control,
                        &state.settings);
  if (status != kOk) return status;
  int32_t header[4] = {};
  status = read_file_header(header, state.files.drawers);
  if (status != kOk) return show_message(0, status, drawers_file_name());
  // The capacity, not the number in use: a drawer's number is its record number, and free records
  // may lie between used ones.
  state.count = header[kHeaderCapacity];
  (void)bind_variable_storage('S', kSelectionForm, 1, state.first);
  (void)bind_variable_storage('S', kSelectionForm, 2, state.last);
  (void)bind_variable_storage('S', kSelectionForm, 3, state.option);
  (void)bind_variable_storage('S', 2, 1, state.layout_number);
  (void)bind_variable_storage('S', 2, 2, state.layout_title);
  (void)draw_screen_form(kSelectionForm);
  const char* const entries[] = {nullptr, "Print"};
  for (;;) {
    if (select_menu_entry(entries, 1, kProgramMenu) == 1) print_drawer_reconciliation();
  }
}

}  // namespace pos

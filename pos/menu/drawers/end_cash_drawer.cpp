/*
 * Runs the dialogue that counts a drawer at the end of the day. The steps in kPostSteps choose a
 * drawer, take the pieces, the checks and the cards, and store them after a yes. Until then the
 * counts live in the drawer file's record buffer, from which the display functions compute amounts
 * and totals. One global state holds the slots and the variables bound to the forms, so a value
 * must be in the buffer or in state before its form is shown.
 */
#include "pos/menu/drawers/end_cash_drawer.h"

#include "lib/text/format.h"
#include "lib/console/menu.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/text/file_status.h"
#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/dispatch/start_up.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/form_editor.h"
#include "lib/forms/variables.h"
#include "lib/program/dialogue_steps.h"
#include "lib/program/edited_fields.h"
#include "lib/program/program_start.h"
#include "lib/text/message.h"
#include "lib/text/numbers.h"
#include "pos/invoicing/pos_files.h"
#include "pos/invoicing/pos_settings.h"
#include "pos/menu/drawers/drawer_entry.h"

namespace pos {

namespace {

constexpr int16_t kCountForm = 3;
constexpr int16_t kChecksForm = 4;
constexpr int16_t kCardsForm = 5;
constexpr int16_t kTotalsForm = 6;

constexpr int kCards = 5;

// What a count stores; everything else of the drawer is the sales' own.
const int16_t kEditedFields[] = {
    drawer_field::kChecksCounted, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97,
    98, 99, 100, 101, 102, drawer_field::kMiscellaneousCounted,
};

struct EndFiles {
  int16_t control = -1;  // QVPS 01
  int16_t drawers = -1;  // QVPS 06
};

// Members bound to form variables are read and written by the form library through their
// addresses, so a change to one shows only when its form is shown again.
struct EndDrawer {
  EndFiles files;
  PosSettings settings;
  DrawerChoice choice;
  int32_t drawer = 0;
  int16_t count = 0;        // form 3 variable 1
  double amount = 0;        // form 3 variable 2
  int16_t count_at = 1;     // the repetition of form 3 edited next
  double totals[3] = {};    // form 6: cash, cards, everything
};

// The open list and the form bindings keep addresses inside this object. It is therefore one
// static object, reset by assignment, which leaves those addresses valid.
EndDrawer state;

OpenFileRequest open_list[] = {
    {pos_file::kInvoices, 0, 0, &state.files.control},
    {pos_file::kDrawers, 0, 0, &state.files.drawers},
    {0, 0, 0, nullptr},
};

const char* drawers_file_name() { return data_file_name(state.files.drawers); }

// k runs from 1 to kDenominations. The count comes from the record buffer, so the drawer must
// already have been read or cleared there.
int16_t count_of(int k) {
  int16_t count = 0;
  (void)get_field_value(kDataRecord, denomination_field(k), &count, state.files.drawers);  // a field of the file
  return count;
}

double double_field(int16_t field) {
  double value = 0;
  (void)get_field_value(kDataRecord, field, &value, state.files.drawers);  // a field of the file
  return value;
}

// Overwrites state.count with the count in the buffer. A newly typed count must be put into the
// buffer before this is called, or it is lost.
void show_count_line(int k) {
  state.count = count_of(k);
  state.amount = denomination_amount(k, state.count);
  (void)show_form_values(kCountForm, static_cast<int16_t>(k));
}

// Works from the buffer, so it includes entries not yet stored. Cash of 212.72, cards of 50.00,
// other tenders of 10.00 and checks of 30.00 show as 212.72, 50.00 and 302.72.
void show_drawer_count_totals() {
  int16_t counts[kDenominations];
  for (int k = 1; k <= kDenominations; ++k) counts[k - 1] = count_of(k);
  state.totals[0] = counted_cash(counts);
  double cards = 0;
  for (int c = 0; c < kCards; ++c)
    cards = add_rounded(cards, double_field(static_cast<int16_t>(drawer_field::kFirstCardCounted + c)));
  state.totals[1] = cards;
  double total = add_rounded(state.totals[0], cards);
  total = add_rounded(total, double_field(drawer_field::kMiscellaneousCounted));
  state.totals[2] = add_rounded(total, double_field(drawer_field::kChecksCounted));
  (void)show_form_values(kTotalsForm, 0);
}

void show_drawer_counts() {
  for (int k = 1; k <= kDenominations; ++k) show_count_line(k);
  (void)show_form_values(kChecksForm, 0);
  (void)show_form_values(kCardsForm, 0);
  show_drawer_count_totals();
}

void clear_drawer_count_forms() {
  (void)clear_form_fields(kDrawerNumberForm, 0);
  for (int16_t k = 1; k <= kDenominations; ++k) (void)clear_form_fields(kCountForm, k);
  for (int16_t form : {kChecksForm, kCardsForm, kTotalsForm}) (void)clear_form_fields(form, 0);
}

// ---- Post ----------------------------------------------------------------------

Step choose_drawer(StepCursor&) {
  for (;;) {
    int32_t drawer = ask_drawer_number(&state.choice);
    if (drawer == 0) return Step::kBack;
    int32_t n = drawer;
    // kOk means the drawer was never started, and its count begins from a cleared record; a record
    // in use is read. After any failure the loop asks for a drawer again, and state.drawer keeps
    // its old value.
    int16_t status = check_file_record_free(n, state.files.drawers);
    if (status == kOk)
      status = clear_record_fields(kDataRecord, state.files.drawers);
    else if (status == kRecordInUse)
      status = access_record(kDataRecord, &n, state.files.drawers, kReadWaiting);
    else
      show_message(0, status, drawers_file_name());
    if (status != kOk) continue;
    state.drawer = drawer;
    show_drawer_counts();
    state.count_at = 1;
    return Step::kNext;
  }
}

// The 13 counts one by one; backing out of one goes to the one before.
Step edit_counts(StepCursor& cursor) {
  // Coming back from the checks, count_at stands one past the last denomination, so it is set to
  // the last one to be edited again.
  if (cursor.backwards) state.count_at = kDenominations;
  while (state.count_at <= kDenominations) {
    int k = state.count_at;
    show_count_line(k);
    int16_t position = 0;
    int16_t status = edit_form(kCountForm, static_cast<int16_t>(k), &position);
    if (status == kBackedOut) {
      // Before the first denomination there is only the choice of the drawer, so backing out here
      // leaves the step.
      if (k == 1) return Step::kBack;
      --state.count_at;
      continue;
    }
    if (status != kOk) return Step::kLeave;
    (void)put_field_value(kDataRecord, denomination_field(k), &state.count, state.files.drawers);  // an I field
    // Shows the line again because its amount follows from the count just typed: 3 pieces of 0.25
    // become 0.75.
    show_count_line(k);
    ++state.count_at;
  }
  show_drawer_count_totals();
  return Step::kNext;
}

// The totals are shown again only when the form was completed; backing out or leaving keeps the
// ones on the screen.
Step edit_and_total(int16_t form, StepCursor& cursor) {
  Step step = edit_step(form, cursor);
  if (step == Step::kNext) show_drawer_count_totals();
  return step;
}

Step edit_checks(StepCursor& cursor) { return edit_and_total(kChecksForm, cursor); }
Step edit_cards(StepCursor& cursor) { return edit_and_total(kCardsForm, cursor); }

// The position of edit_counts in kPostSteps, counted from 0. It has to change along with the order
// of that table.
constexpr int kCountsStep = 1;

// Yes stores the counts; no goes back to the counts.
Step confirm_and_write(StepCursor& cursor) {
  // After a no, the typed counts are still in the buffer, so the user goes through them again from
  // the first denomination and corrects them without retyping the rest.
  if (confirm_yes_no() != 1) {
    state.count_at = 1;
    cursor.position = 0;
    cursor.target = kCountsStep;
    return Step::kGoTo;
  }
  (void)write_edited_fields({state.files.drawers, state.drawer, kEditedFields, 0});  // a failure is shown
  // The forms are cleared whether or not the write succeeded, and the restart asks for the next
  // drawer. state.choice.last is kept, so a blank entry then takes the drawer after this one.
  clear_drawer_count_forms();
  return Step::kRestart;
}

const DialogueStep kPostSteps[] = {
    {choose_drawer, 0},
    {edit_counts, 0},
    {edit_checks, kLastField},
    {edit_cards, kLastField},
    {confirm_and_write, 0},
};

void post_drawer_count() {
  // With 0 as the last drawer, a blank first entry takes drawer 1 in every new Post.
  state.choice.last = 0;
  StepCursor cursor;
  run_steps(kPostSteps, cursor);
  // Needed here too, since the dialogue can end without the write step, with a drawer still on the
  // screen.
  clear_drawer_count_forms();
}

}  // namespace

int16_t run_end_cash_drawer() {
  // Drops whatever an earlier run left. It has to come before the files are opened, because the
  // opening stores the slots in this object.
  state = EndDrawer{};
  int16_t status = begin_pos_program({kPosModule, "03.00", 5, "End Cash Drawer", open_list}, state.files.control, &state.settings);
  if (status != kOk) return status;
  // The slot is known only once the files are open, and show_drawer_count reads the file header
  // through it.
  state.choice.drawers = state.files.drawers;
  status = show_drawer_count(&state.choice);
  if (status != kOk) return status;
  (void)bind_variable_storage('S', kCountForm, 1, state.count);
  (void)bind_variable_storage('S', kCountForm, 2, state.amount);
  // Form variables count from 1 and the array from 0: variable 3 shows totals[2], everything
  // counted.
  for (int16_t v = 1; v <= 3; ++v) (void)bind_variable_storage('S', kTotalsForm, v, state.totals[v - 1]);
  const char* const entries[] = {nullptr, "Post"};
  // The loop has no way out of its own; any answer other than Post brings up the menu again.
  for (;;) {
    if (select_menu_entry(entries, 1, kProgramMenu) == 1) post_drawer_count();
  }
}

}  // namespace pos

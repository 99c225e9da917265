/*
 * Runs a two-entry menu over the ledger files: one entry leads through a step-by-step dialogue and
 * then posts, the other deletes postings already updated. The dialogue's steps edit forms whose
 * variables are bound to one shared Answers object, and later steps read it to decide whether they
 * have anything to ask. The last step asks for confirmation, writes answers to the control record
 * and hands a separate UpdateOptions copy to update_masters_run. The files must be open and the
 * answers bound before the menu is first shown.
 */
#include "gl/posting/update_masters/update_masters.h"

#include <cstring>

#include "gl/ledger/ledger_files.h"
#include "gl/ledger/postings_file.h"
#include "gl/posting/update_masters/masters_run.h"
#include "lib/console/menu.h"
#include "lib/console/screen.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/record_manager.h"
#include "lib/dialogues/authorization.h"
#include "lib/dispatch/dispatcher.h"
#include "lib/dispatch/start_up.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/form_editor.h"
#include "lib/forms/screen_format.h"
#include "lib/forms/variables.h"
#include "lib/program/dialogue_steps.h"
#include "lib/program/program_start.h"
#include "lib/system/station.h"
#include "lib/text/dates.h"
#include "lib/text/file_status.h"
#include "lib/text/message.h"

namespace {

namespace form {
constexpr int16_t kScreen = 1;
constexpr int16_t kProfitAccount = 2;     // 2/1
constexpr int16_t kRetainedEarnings = 3;  // 3/1
constexpr int16_t kRun = 4;               // 4/1 cut-off, 4/2 fiscal month, 4/3 'H', 4/4 'Y'
constexpr int16_t kProfitShown = 5;
constexpr int16_t kRetainedShown = 6;
constexpr int16_t kHistory = 7;           // 7/1
constexpr int16_t kHistoryMonth = 8;      // 8/1
constexpr int16_t kClear = 9;             // 9/1
constexpr int16_t kClosingHistory = 10;
constexpr int16_t kClosingClear = 11;
constexpr int16_t kPosting = 12;
constexpr int16_t kEntries = 13;          // 13/1 date, 13/2 reference
}  // namespace form

constexpr int16_t kOutOfBalance = 310;
constexpr int16_t kClearOperation = 100;

// ---- The dialogue ---------------------------------------------------------------

// The answers, bound to the forms' variables.
struct Answers {
  // Text answers have one byte more than their characters, for the closing zero: a flag takes two
  // bytes, a seven-character account eight.
  char history[2] = "N";
  int16_t history_month = 0;
  char clear[2] = "N";
  double cut_off = 0;
  int16_t fiscal_month = 12;
  char earlier_months[2] = " ";
  char profit[2] = " ";
  double entry_date = 0;
  char reference[7] = {};
  char profit_account[8] = {};
  char retained_earnings[8] = {};
};

UpdateFiles files;
Answers answers;

// The zero row with the null pointer closes the list, which is passed on without a count, so new
// rows go before it.
OpenFileRequest open_list[] = {
    {ledger_file::kAccounts, 0, 1, &files.accounts},
    {ledger_file::kAccountPeriods, 0, 1, &files.periods},
    {ledger_file::kAccountIndex, 1, 0, &files.account_index},
    {ledger_file::kPostings, 0, 1, &files.postings},
    {ledger_file::kEmployees, 0, 1, &files.employees},
    {ledger_file::kEmployeeIndex, 1, 0, &files.employee_index},
    {0, 0, 0, nullptr},
};

// The form variables use the members of answers as their storage, so that object has to stay in
// place; set_defaults refills it without moving it. After one failed bind the rest are skipped and
// that status is returned.
int16_t bind_answers() {
  int16_t status = kOk;
  if (status == kOk) status = bind_variable_storage('S', form::kHistory, 1, answers.history);
  if (status == kOk) status = bind_variable_storage('S', form::kHistoryMonth, 1, answers.history_month);
  if (status == kOk) status = bind_variable_storage('S', form::kClear, 1, answers.clear);
  if (status == kOk) status = bind_variable_storage('S', form::kRun, 1, answers.cut_off);
  if (status == kOk) status = bind_variable_storage('S', form::kRun, 2, answers.fiscal_month);
  if (status == kOk) status = bind_variable_storage('S', form::kRun, 3, answers.earlier_months);
  if (status == kOk) status = bind_variable_storage('S', form::kRun, 4, answers.profit);
  if (status == kOk) status = bind_variable_storage('S', form::kEntries, 1, answers.entry_date);
  if (status == kOk) status = bind_variable_storage('S', form::kEntries, 2, answers.reference);
  if (status == kOk) status = bind_variable_storage('S', form::kProfitAccount, 1, answers.profit_account);
  if (status == kOk) status = bind_variable_storage('S', form::kRetainedEarnings, 1, answers.retained_earnings);
  return status;
}

// The steps, store_answers and run_options all ask through these two functions, so they agree on
// which accounts were requested. Either case of the letter counts.
bool profit_option() { return answers.profit[0] == 'Y' || answers.profit[0] == 'y'; }
bool earlier_months_option() { return answers.earlier_months[0] == 'H' || answers.earlier_months[0] == 'h'; }

// Edits form 2 or 3 until the account typed is on file, all seven
// characters; shows it with form 5 or 6.
Step ask_profit_account(int16_t form_number, char* account, StepCursor& cursor) {
  for (;;) {
    int16_t status = edit_form(form_number, 0, &cursor.position);
    if (status == kBackedOut) return Step::kBack;
    if (status != kOk) return Step::kLeave;
    // After a rejected account the form is edited again from position 0, not from where the last
    // edit stopped.
    cursor.position = 0;
    // A positive result is a record number, and that record is read before the account is
    // accepted. Form 2 is then followed by form 5 and form 3 by form 6, hence the 3 added to the
    // form number.
    int32_t found = find_account_exactly(account, files.account_index);
    if (found > 0 && access_record(kDataRecord, &found, files.accounts, kReadWaiting) == kOk) {
      (void)show_form_values(form_number, 0);
      (void)show_form_values(static_cast<int16_t>(form_number + 3), 0);
      return Step::kNext;
    }
    show_message(0, found == kSearchNotFound ? kKeyNotInIndex : static_cast<int16_t>(-found),
                 data_file_name(files.accounts));
  }
}

Step history_step(StepCursor& cursor) { return edit_step(form::kHistory, cursor); }
Step history_month_step(StepCursor& cursor) {
  // With 'N' the month is not asked, and history_month keeps what it held: the 0 of set_defaults,
  // or a month typed before the user went back.
  if (answers.history[0] == 'N') return pass_over(cursor);
  return edit_step(form::kHistoryMonth, cursor);
}
Step clear_step(StepCursor& cursor) { return edit_step(form::kClear, cursor); }
Step run_step(StepCursor& cursor) { return edit_step(form::kRun, cursor); }
Step entries_step(StepCursor& cursor) {
  if (!profit_option()) return pass_over(cursor);
  return edit_step(form::kEntries, cursor);
}
Step profit_account_step(StepCursor& cursor) {
  if (!profit_option()) return pass_over(cursor);
  return ask_profit_account(form::kProfitAccount, answers.profit_account, cursor);
}
Step retained_earnings_step(StepCursor& cursor) {
  if (!earlier_months_option()) return pass_over(cursor);
  return ask_profit_account(form::kRetainedEarnings, answers.retained_earnings, cursor);
}

Step confirm_and_run(StepCursor& cursor);

// The order matters: run_step collects the two options that decide whether the three steps after
// it ask or are passed over, and the confirmation comes last because it stores and posts.
const DialogueStep kSteps[] = {{history_step, kLastField},       {history_month_step, kLastField},
                               {clear_step, kLastField},         {run_step, kLastField},
                               {entries_step, kLastField},       {profit_account_step, kLastField},
                               {retained_earnings_step, kLastField}, {confirm_and_run, 0}};

// The dialogue's defaults: today, the fiscal month and the two accounts of
// GlControl.
int16_t set_defaults() {
  int32_t zero = 0;
  // Nothing is reset until the control record has been read; if that fails, update_masters ends
  // before the first step.
  int16_t status = access_record(kControlRecord, &zero, files.accounts, kReadWaiting);
  if (status != kOk) return status;
  answers = Answers{};
  uint8_t month = 0;
  (void)get_field_value(kControlRecord, gl_control_field::kFiscalYearEndMonth, &month, files.accounts);
  // A stored month outside 1 to 12 is replaced by 12: 0 or 13 gives 12, while 6 stays 6.
  answers.fiscal_month = month >= 1 && month <= 12 ? month : 12;
  (void)get_field_value(kControlRecord, gl_control_field::kProfitAccount, answers.profit_account, files.accounts);
  (void)get_field_value(kControlRecord, gl_control_field::kRetainedEarnings, answers.retained_earnings, files.accounts);
  // The cut-off is held as a day number made from today's date text, and the entry date starts out
  // equal to it.
  answers.cut_off = date_text_to_days(g_today_text);
  answers.entry_date = answers.cut_off;
  for (int16_t f : {form::kProfitAccount, form::kRetainedEarnings, form::kRun, form::kEntries})
    (void)show_form_values(f, 0);
  for (int16_t f : {form::kHistory, form::kHistoryMonth, form::kClear}) (void)clear_form_fields(f, 0);
  show_screen_heading(form::kPosting);
  return kOk;
}

// GlControl takes what was asked, once the update is confirmed.
int16_t store_answers() {
  int32_t zero = 0;
  // The control record is read again just before it is changed, so the write puts back its other
  // fields as they are on file now, not as they were when the dialogue began.
  int16_t status = access_record(kControlRecord, &zero, files.accounts, kReadWaiting);
  if (status != kOk) return status;
  uint8_t month = static_cast<uint8_t>(answers.fiscal_month);
  (void)put_field_value(kControlRecord, gl_control_field::kFiscalYearEndMonth, &month, files.accounts);
  // An account that was not asked for is not written, so the one on file remains.
  if (profit_option())
    (void)put_field_value(kControlRecord, gl_control_field::kProfitAccount, answers.profit_account, files.accounts);
  if (earlier_months_option())
    (void)put_field_value(kControlRecord, gl_control_field::kRetainedEarnings, answers.retained_earnings, files.accounts);
  return access_record(kControlRecord, &zero, files.accounts, kWriteRecord);
}

UpdateOptions run_options() {
  UpdateOptions o;
  // Anything but 'Y' becomes 'N', so the run gets only these two values for history and clear.
  o.history = answers.history[0] == 'Y' ? 'Y' : 'N';
  o.history_month = answers.history_month;
  o.clear = answers.clear[0] == 'Y' ? 'Y' : 'N';
  o.cut_off = static_cast<int32_t>(answers.cut_off);
  o.fiscal_month = answers.fiscal_month;
  o.earlier_months = earlier_months_option();
  o.profit = profit_option();
  o.entry_date = static_cast<int32_t>(answers.entry_date);
  // The copies take the size of the destination, so the members of UpdateOptions must not be
  // longer than their counterparts in Answers. Without its option, an account keeps the initial
  // value UpdateOptions gives it.
  std::memcpy(o.reference, answers.reference, sizeof o.reference);
  if (o.profit) std::memcpy(o.profit_account, answers.profit_account, sizeof o.profit_account);
  if (o.earlier_months) std::memcpy(o.retained_earnings, answers.retained_earnings, sizeof o.retained_earnings);
  return o;
}

void redraw() {
  show_screen_heading(0);
  (void)draw_screen_form(form::kScreen);
}

// The last step: after Yes the answers are stored and the run goes; No
// ends it with nothing written.
Step confirm_and_run(StepCursor&) {
  // A control record that cannot be written stops everything before the run. A run that fails
  // later leaves the answers stored, and they become the defaults of the next dialogue.
  if (confirm_yes_no() != 1 || store_answers() != kOk) return Step::kLeave;
  UpdateOptions o = run_options();
  if (o.history == 'Y') (void)draw_screen_form(form::kClosingHistory);
  if (o.clear == 'Y') (void)draw_screen_form(form::kClosingClear);
  (void)draw_screen_form(form::kPosting);
  // Every refusal and failure of the run has been shown.
  (void)update_masters_run(files, o);
  redraw();
  return Step::kLeave;
}

void update_masters() {
  BatchTotals totals;
  // A batch total other than zero is only reported; the dialogue starts all the same.
  if (read_batch_totals(files.postings, &totals) == kOk && totals.batch != 0) show_message(0, kOutOfBalance, "");
  if (set_defaults() != kOk) return;
  StepCursor cursor;
  run_steps(kSteps, cursor);
}

void clear_postings() {
  // The authorization comes before the question, so a user without it is never asked to confirm.
  // The refusing status doubles as the message number.
  int16_t status = check_authorization(g_program.module, g_program.company, kClearOperation);
  if (status != kOk) {
    show_message(0, status, "");
    return;
  }
  if (confirm_yes_no() != 1) return;
  if (clear_updated_postings(files) == kOk) redraw();
}

// The null at index 0 makes the positions equal to the enum values below: kMenu[1] is "Update" and
// kUpdate is 1. The count given to select_menu_entry has to follow this list.
const char* const kMenu[] = {nullptr, "Update", "Clear Postings"};
enum : int16_t { kUpdate = 1, kClearPostings = 2 };

}  // namespace

int16_t run_update_to_masters() {
  // This has to come before begin_program, which gets the addresses of these members through
  // open_list; a reset afterwards would lose the opened files.
  files = UpdateFiles{};
  // Without its files (another station using them) the program cannot
  // work: the refusal has been shown and the module menu takes over.
  if (begin_program({kLedgerModule, "03.00", 16, "Update to Masters", open_list}) != kOk || bind_answers() != kOk)
    chain_to_program("P00");
  // The loop has no exit of its own: after an update, a clearing or any other choice the menu is
  // shown again.
  for (;;) {
    switch (select_menu_entry(kMenu, 2, kProgramMenu)) {
      case kUpdate:
        update_masters();
        break;
      case kClearPostings:
        clear_postings();
        break;
      default:
        break;
    }
  }
}

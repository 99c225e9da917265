/*
 * Asks for the two accounts, a reference and a date, works out the closing entries and writes them
 * once the operator says yes. The form variables are bound to the members of answers, so editing a
 * form fills them directly. The first step also leaves the profit account's balance in plan, where
 * plan_clear compares it with the sum it finds. The steps run in the order of kSteps, and the last
 * one copies the account numbers into plan before planning. The menu loop checks the authorization
 * before each run, and a run starts from new answers and a new plan.
 */
#include "gl/masters/clear_profit_loss/clear_profit_loss.h"

#include <cstring>

#include "gl/ledger/ledger_files.h"
#include "gl/ledger/postings_file.h"
#include "gl/masters/clear_profit_loss/clear_run.h"
#include "lib/console/menu.h"
#include "lib/console/screen.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/text/file_status.h"
#include "lib/data/record_manager.h"
#include "lib/dispatch/dispatcher.h"
#include "lib/dispatch/start_up.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/form_editor.h"
#include "lib/forms/variables.h"
#include "lib/program/dialogue_steps.h"
#include "lib/program/program_start.h"
#include "lib/dialogues/authorization.h"
#include "lib/system/station.h"
#include "lib/text/dates.h"
#include "lib/text/message.h"

namespace {

namespace form {
constexpr int16_t kScreen = 1;
constexpr int16_t kProfitAccount = 2;
constexpr int16_t kRetainedEarnings = 3;
constexpr int16_t kEntries = 4;  // 4/1 reference, 4/2 date
constexpr int16_t kCounts = 5;   // 5/1 entries, 5/2 free records
}  // namespace form

constexpr int16_t kClearOperation = 100;

struct Answers {
  char profit_account[8] = {};
  char retained_earnings[8] = {};
  char reference[7] = {};
  double date = 0;
  double entries = 0;
  double free_records = 0;
};

// open_list holds the addresses of these three slots, so the object is reset by assignment and
// never replaced by another one.
ClearFiles files;
Answers answers;
ClearPlan plan;

OpenFileRequest open_list[] = {
    {ledger_file::kAccounts, 0, 1, &files.accounts},
    {ledger_file::kAccountIndex, 0, 1, &files.account_index},
    {ledger_file::kPostings, 0, 1, &files.postings},
    {0, 0, 0, nullptr},
};

// Ties each form variable to its member of answers; the first failure skips the remaining calls
// and is returned. The bindings outlast set_defaults, because assigning a new Answers leaves the
// members at the same addresses.
int16_t bind_answers() {
  int16_t status = bind_variable_storage('S', form::kProfitAccount, 1, answers.profit_account);
  if (status == kOk) status = bind_variable_storage('S', form::kRetainedEarnings, 1, answers.retained_earnings);
  if (status == kOk) status = bind_variable_storage('S', form::kEntries, 1, answers.reference);
  if (status == kOk) status = bind_variable_storage('S', form::kEntries, 2, answers.date);
  if (status == kOk) status = bind_variable_storage('S', form::kCounts, 1, answers.entries);
  if (status == kOk) status = bind_variable_storage('S', form::kCounts, 2, answers.free_records);
  return status;
}

// The account typed on the form, all seven characters, with its balance.
Step ask_account(int16_t form_number, const char* account, double* balance, StepCursor& cursor) {
  // Asks again until an account is found and read, or the operator backs out or leaves.
  for (;;) {
    int16_t status = edit_form(form_number, 0, &cursor.position);
    if (status == kBackedOut) return Step::kBack;
    if (status != kOk) return Step::kLeave;
    cursor.position = 0;
    // The index gives only the record number; the record itself has to be read as well, because
    // the balance is taken from its buffer.
    int32_t found = find_account_exactly(account, files.account_index);
    if (found > 0 && access_record(kDataRecord, &found, files.accounts, kReadWaiting) == kOk) {
      (void)get_field_value(kDataRecord, account_field::kBalance, balance, files.accounts);
      return Step::kNext;
    }
    show_message(0, found == kSearchNotFound ? kKeyNotInIndex : static_cast<int16_t>(-found),
                 data_file_name(files.accounts));
  }
}

Step profit_account_step(StepCursor& cursor) {
  return ask_account(form::kProfitAccount, answers.profit_account, &plan.profit_balance, cursor);
}
Step retained_earnings_step(StepCursor& cursor) {
  // Only the profit account's balance is compared later, so this one is read and dropped.
  double balance = 0;
  return ask_account(form::kRetainedEarnings, answers.retained_earnings, &balance, cursor);
}
Step entries_step(StepCursor& cursor) { return edit_step(form::kEntries, cursor); }
Step plan_and_write(StepCursor& cursor);

const DialogueStep kSteps[] = {{profit_account_step, kLastField},
                               {retained_earnings_step, kLastField},
                               {entries_step, kLastField},
                               {plan_and_write, 0}};

// The defaults: GlControl's two accounts and today.
void set_defaults() {
  // Clears the reference and the two counts of an earlier run as well. When the control record
  // cannot be read, both accounts stay blank and have to be typed.
  answers = Answers{};
  int32_t zero = 0;
  if (access_record(kControlRecord, &zero, files.accounts, kReadWaiting) == kOk) {
    (void)get_field_value(kControlRecord, gl_control_field::kProfitAccount, answers.profit_account, files.accounts);
    (void)get_field_value(kControlRecord, gl_control_field::kRetainedEarnings, answers.retained_earnings,
                          files.accounts);
  }
  answers.date = date_text_to_days(g_today_text);
  for (int16_t f : {form::kProfitAccount, form::kRetainedEarnings, form::kEntries}) (void)show_form_values(f, 0);
}

// The plan, its refusals before anything is written, the question and the
// entries.
Step plan_and_write(StepCursor&) {
  // Both arrays are 8 bytes, so the ending zero is copied with the seven characters. This comes
  // before plan_clear, whose first refusal names the profit account.
  std::memcpy(plan.profit_account, answers.profit_account, sizeof plan.profit_account);
  std::memcpy(plan.retained_earnings, answers.retained_earnings, sizeof plan.retained_earnings);
  int16_t status = plan_clear(files, &plan);
  // The counts are shown for a refused plan too. A refusal that comes before the free records are
  // counted shows them as 0, the value of the new plan.
  answers.entries = plan.entries;
  answers.free_records = plan.free_records;
  (void)show_form_values(form::kCounts, 0);
  // The question is asked only when the plan passed, and an answer other than 1 leaves with
  // nothing written.
  if (status != kOk || confirm_yes_no() != 1) return Step::kLeave;
  // A failure has been shown by the record manager.
  (void)write_clearing_entries(files, plan, answers.reference, static_cast<int32_t>(answers.date));
  show_screen_heading(0);
  (void)draw_screen_form(form::kScreen);
  return Step::kLeave;
}

void clear_profit_loss() {
  set_defaults();
  plan = ClearPlan{};
  StepCursor cursor;
  run_steps(kSteps, cursor);
}

// Entry 0 is unused, so that an entry's index is the number the menu returns.
const char* const kMenu[] = {nullptr, "Clear"};

}  // namespace

int16_t run_clear_ytd_profit_loss() {
  files = ClearFiles{};
  // Without its files (another station using them) the program cannot
  // work: the refusal has been shown and the module menu takes over.
  if (begin_program({kLedgerModule, "03.00", 24, "Clear YTD Profit & Loss", open_list}) != kOk ||
      bind_answers() != kOk)
    chain_to_program("P00");
  // The loop has no exit of its own: a choice other than 1, or a refused authorization, brings the
  // menu back.
  for (;;) {
    if (select_menu_entry(kMenu, 1, kProgramMenu) != 1) continue;
    int16_t status = check_authorization(g_program.module, g_program.company, kClearOperation);
    if (status != kOk) {
      show_message(0, status, "");
      continue;
    }
    clear_profit_loss();
  }
}

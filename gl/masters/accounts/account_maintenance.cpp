#include "gl/masters/accounts/account_maintenance.h"

#include <cstring>
#include <iterator>

#include "gl/ledger/account_number.h"
#include "gl/ledger/account_records.h"
#include "gl/ledger/ledger_files.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/record_lock.h"
#include "lib/data/record_manager.h"
#include "lib/dialogues/authorization.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/form_editor.h"
#include "lib/forms/variables.h"
#include "lib/program/dialogue_steps.h"
#include "lib/program/key_choice.h"
#include "lib/program/maintenance_menu.h"
#include "lib/program/program_start.h"
#include "lib/run/hooks.h"
#include "lib/run/program.h"
#include "lib/text/file_status.h"
#include "lib/text/message.h"
#include "lib/text/message_hold.h"

namespace {

// The screen forms.
constexpr int16_t kAccountShown = 2;      // every value of the account, display only
constexpr int16_t kAccountEntry = 3;      // variable 1: the account number typed
constexpr int16_t kAccountForm = 4;       // type, description, current period, balance
constexpr int16_t kPeriodsForm = 5;       // the twelve months: history, budget, balance
constexpr int16_t kDistributionForm = 6;  // the distribution percent of a sub-account
constexpr int16_t kStatementForm = 7;     // the amount style of the statement line

// Where a form is entered again when the step after it backs out.
constexpr int16_t kAccountFormReturn = 3;   // form 4 at its field 3
constexpr int16_t kPeriodsFormReturn = 35;  // form 5 at its field 35


struct Maintenance {
  AccountFiles files;
  MaintenanceMenu menu;
  KeyChoice choice;                           // the account shown last: number and record number
  char entry[kAccountNumberLength + 1] = {};  // form 3 variable 1
  RecordLock account;                         // the account in hand for a change or a delete
};

Maintenance state;

OpenFileRequest open_list[] = {
    {ledger_file::kAccounts, 0, 0, &state.files.accounts},
    {ledger_file::kAccountPeriods, 0, 0, &state.files.periods},
    {ledger_file::kAccountIndex, 0, 0, &state.files.index},
    {ledger_file::kDistributionMasterIndex, 0, 0, &state.files.distribution_index},
    {0, 0, 0, nullptr},
};

const char* accounts_file_name() { return data_file_name(state.files.accounts); }

// The forms and buffers are the program's own screen formats and the
// ledger files' fields: a failure there is a fault of the installation,
// shown where it arises.
void clear_account_forms() { (void)clear_form_fields(kAccountShown, 0); }
void show_account() { (void)show_form_values(kAccountShown, 0); }

// Both buffers empty: a new account, or none in hand.
void clear_account_buffers() {
  (void)clear_record_fields(kDataRecord, state.files.accounts);
  (void)clear_record_fields(kDataRecord, state.files.periods);
}

std::size_t typed_length(const char* text) {
  std::size_t n = std::strlen(text);
  while (n > 0 && text[n - 1] == ' ') --n;
  return n;
}

// A fresh start of the program: nothing in hand, nothing shown yet.
void reset_state() {
  state.account.release();
  state.files = AccountFiles{};
  state.menu = MaintenanceMenu{};
  state.choice = KeyChoice{};
  state.entry[0] = 0;
}

// The account for the entry: the next one after the account shown last
// when the entry is blank, else the first whose number begins with the
// text typed. The number found is put into the entry field; 0 when none.
int32_t look_up_entry() {
  std::size_t length = typed_length(state.entry);
  if (length > kAccountNumberLength) length = kAccountNumberLength;
  int32_t found = length == 0 ? step_to_next_record(state.choice)
                              : find_record_by_key(state.choice, reinterpret_cast<const uint8_t*>(state.entry),
                                                   static_cast<int16_t>(length));
  if (found > 0) {
    std::memcpy(state.entry, state.choice.last_key, kAccountNumberLength);
    state.entry[kAccountNumberLength] = 0;
  } else if (length == 0) {
    state.entry[0] = 0;
  }
  return found;
}

// Reads the account and its months without waiting and shows them. 0, or
// the status shown. An account another station holds is not shown: the
// form is cleared, so that its number never stands beside the values of the
// account shown before.
[[nodiscard]] int16_t read_account(int32_t record) {
  int32_t n = record;
  int16_t status = access_record(kDataRecord, &n, state.files.accounts, kReadOrRefuse);
  if (status == kOk) {
    // Months never written (an account added outside this program) read
    // as empty.
    if (check_file_record_free(record, state.files.periods) == kOk)
      (void)clear_record_fields(kDataRecord, state.files.periods);
    else
      status = access_record(kDataRecord, &n, state.files.periods, kReadOrRefuse);
  }
  if (status != kOk) {
    clear_account_buffers();
    clear_account_forms();
    if (status == kLocked) show_message(0, kLocked, accounts_file_name());
    return status;
  }
  show_account();
  return kOk;
}

// Finds an account and holds its record lock. 0, or 45 backed out.
[[nodiscard]] int16_t choose_locked_account() {
  for (;;) {
    int32_t record;
    if (find_account(&record) != kOk) return kBackedOut;
    int16_t status = state.account.take(record, state.files.accounts);
    if (status != kOk) {
      show_message(0, status, accounts_file_name());
      continue;
    }
    if (read_account(record) == kOk) return kOk;
    state.account.release();
  }
}

// ---- The steps of Add and Change -------------------------------------------

// A new account's number: typed, completed, and not yet on file.
Step enter_new_account(StepCursor&) {
  clear_account_buffers();
  state.entry[0] = 0;
  int16_t position = 0;
  int16_t status = edit_form(kAccountEntry, 0, &position);
  if (status == kBackedOut) return Step::kBack;
  if (status != kOk) return Step::kLeave;
  char number[kAccountNumberLength + 1];
  if (complete_account_number(state.entry, number) != kOk) {
    show_message(0, kInvalidEntry, "");
    return Step::kAgain;
  }
  put_account_number(state.files, number);
  std::memcpy(state.entry, number, sizeof number);
  int32_t found = search_account(state.files);
  if (found > 0) {
    show_message(0, kAlreadyOnFile, "");
    return Step::kAgain;
  }
  if (found != kSearchNotFound) {
    show_message(0, static_cast<int16_t>(-found), accounts_file_name());
    return Step::kAgain;
  }
  show_account();
  return Step::kNext;
}

// The account in hand for a change: found, locked and read. Whatever was in
// hand before (backing out of form 4, the change just written) is let go.
Step choose_account_to_change(StepCursor&) {
  state.account.release();
  return choose_locked_account() == kOk ? Step::kNext : Step::kLeave;
}

Step edit_account_form(StepCursor& cursor) { return edit_step(kAccountForm, cursor); }
Step edit_statement_form(StepCursor& cursor) { return edit_step(kStatementForm, cursor); }

// Only sub-accounts and departments have a distribution percent.
Step edit_distribution_form(StepCursor& cursor) {
  char number[kAccountNumberLength + 1];
  get_account_number(state.files, number);
  if (is_main_account(number)) return pass_over(cursor);
  return edit_step(kDistributionForm, cursor);
}

Step edit_periods_form(StepCursor& cursor) { return edit_step(kPeriodsForm, cursor); }

// The "ARE YOU SURE" question while the sure flag is on.
bool confirmed() {
  (void)show_form_values(kPeriodsForm, 0);
  return is_sure(state.menu);
}

Step confirm_and_add(StepCursor&) {
  if (!confirmed()) return Step::kBack;
  int32_t record = 0;
  if (add_account(state.files, &record) == kAlreadyOnFile) show_message(0, kAlreadyOnFile, "");
  clear_account_forms();
  return Step::kRestart;
}

// Writes the months, then the account, and lets the account go; a failure
// is shown once its lock is given back.
Step confirm_and_write(StepCursor&) {
  if (!confirmed()) return Step::kBack;
  {
    MessageHold hold;
    // A write that fails has been shown; the account is let go either way.
    (void)write_account(state.files, state.account.record_number());
    state.account.release();
  }
  clear_account_forms();
  return Step::kRestart;
}

const DialogueStep kAddSteps[] = {
    {enter_new_account, 0},
    {edit_account_form, kAccountFormReturn},
    {edit_statement_form, kLastField},
    {edit_distribution_form, kLastField},
    {edit_periods_form, kPeriodsFormReturn},
    {confirm_and_add, 0},
};

const DialogueStep kChangeSteps[] = {
    {choose_account_to_change, 0},
    {edit_account_form, kAccountFormReturn},
    {edit_statement_form, kLastField},
    {edit_distribution_form, kLastField},
    {edit_periods_form, kPeriodsFormReturn},
    {confirm_and_write, 0},
};

void run_dialogue(std::span<const DialogueStep> steps) {
  StepCursor cursor;
  run_steps(steps, cursor);
  state.account.release();
  clear_account_forms();
}

// ---- Delete and View ---------------------------------------------------------

void delete_accounts() {
  while (choose_locked_account() == kOk) {
    int16_t refusal = account_deletion_refusal(state.files);
    if (refusal == 0 && !is_sure(state.menu)) {
      state.account.release();
      continue;
    }
    MessageHold hold;  // the refusal or a failure is shown once the account is let go
    if (refusal != 0) {
      show_message(0, refusal, "");
    } else {
      (void)delete_account(state.files, state.account.record_number());  // a failure is shown
      clear_account_forms();
    }
    state.account.release();
  }
  clear_account_forms();
}

void view_accounts() {
  int32_t record;
  // A failure is shown; the next account may be asked.
  while (find_account(&record) == kOk) (void)read_account(record);
  clear_account_forms();
}

}  // namespace

int16_t find_account(int32_t* record) {
  for (;;) {
    // Bound at the start already (a failure ended the program there).
    (void)bind_variable_storage('S', kAccountEntry, 1, state.entry);
    int16_t position = 0;
    int16_t status = edit_form(-kAccountEntry, 0, &position);
    if (status != kOk) return status;
    int32_t found = look_up_entry();
    if (found > 0) {
      *record = found;
      return kOk;
    }
  }
}

int16_t run_account_maintenance() {
  reset_state();
  // Without its company, forms, files or entry field the program cannot
  // work: the failure has been shown and the module menu takes over.
  if (begin_program({kLedgerModule, "03.00", 1, "Chart of Accounts", open_list}) != kOk ||
      bind_variable_storage('S', kAccountEntry, 1, state.entry) != kOk)
    chain_to_program("P00");
  state.choice = KeyChoice{state.files.index, state.files.accounts, kAccountKeyLength, {}};
  state.menu = start_maintenance_menu();
  run_maintenance_menu(state.menu, {.add = [] { run_dialogue(kAddSteps); },
                                     .change = [] { run_dialogue(kChangeSteps); },
                                     .remove = delete_accounts,
                                     .view = view_accounts});
}

#include "gl/masters/account_maintenance.h"

#include <cstring>

#include "gl/masters/account_number.h"
#include "gl/masters/account_records.h"
#include "gl/masters/ledger_files.h"
#include "lib/console/menu.h"
#include "lib/console/screen.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_status.h"
#include "lib/data/index.h"
#include "lib/data/record_manager.h"
#include "lib/dispatch/dispatcher.h"
#include "lib/dispatch/start_up.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/form_editor.h"
#include "lib/forms/screen_format.h"
#include "lib/forms/variables.h"
#include "lib/system/company.h"
#include "lib/system/locks.h"
#include "lib/text/message.h"

namespace {

// The screen forms.
constexpr int16_t kScreenForm = 1;
constexpr int16_t kAccountShown = 2;      // every value of the account, display only
constexpr int16_t kAccountEntry = 3;      // variable 1: the account number typed
constexpr int16_t kAccountForm = 4;       // type, description, current period, balance
constexpr int16_t kPeriodsForm = 5;       // the twelve months: history, budget, balance
constexpr int16_t kDistributionForm = 6;  // the distribution percent of a sub-account
constexpr int16_t kStatementForm = 7;     // the amount style of the statement line

// Where a form is entered again when the step after it backs out.
constexpr int16_t kLastField = -2;
constexpr int16_t kAccountFormReturn = 3;   // form 4 at its field 3
constexpr int16_t kPeriodsFormReturn = 35;  // form 5 at its field 35

constexpr int16_t kKeyNotFound = 33;

// Operations of the access codes.
constexpr int16_t kDeleteOperation = 102;
constexpr int16_t kAddOperation = 105;
constexpr int16_t kChangeOperation = 106;

enum MenuEntry : int16_t { kAdd = 1, kChange = 2, kDelete = 3, kView = 4, kSureToggle = 5 };
constexpr int16_t kMenuEntryCount = 5;

struct Maintenance {
  AccountFiles files;
  char sure = 'N';
  const char* entries[kMenuEntryCount + 1] = {nullptr, "Add", "Change", "Delete", "View", "Turn Sure Off"};
  uint8_t last_key[kAccountKeyLength] = {};  // the account shown last: number and record number
  char entry[kAccountNumberLength + 1] = {};  // form 3 variable 1
  int32_t record = 0;                         // the account in hand
  bool locked = false;                        // its record lock is held
  int16_t position = 0;                       // where the next form is entered
  bool backwards = false;                     // the step was entered from the one after it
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

bool authorized(int16_t operation) {
  int16_t status = check_authorization(g_program.module, g_program.company, operation);
  if (status == kOk) return true;
  show_message(0, status, "");
  return false;
}

void release_account() {
  if (state.locked) unlock_file_record(state.record, state.files.accounts);
  state.locked = false;
}

void clear_account_forms() { (void)clear_form_fields(kAccountShown, 0); }

// The account's number from the index key found, for the entry field.
void remember_key(const uint8_t* key) {
  std::memcpy(state.last_key, key, kAccountKeyLength);
  std::memcpy(state.entry, key, kAccountNumberLength);
  state.entry[kAccountNumberLength] = 0;
}

void forget_key() {
  std::memset(state.last_key, 0, sizeof state.last_key);
  state.entry[0] = 0;
}

std::size_t typed_length(const char* text) {
  std::size_t n = std::strlen(text);
  while (n > 0 && text[n - 1] == ' ') --n;
  return n;
}

// The account after the one shown last; 0 at the end of the chart (message
// 5, and the next step starts from the first account again).
int32_t next_account() {
  uint8_t key[kAccountKeyLength];
  std::memcpy(key, state.last_key, sizeof key);
  int32_t found = search_index(key, kAccountKeyLength, 1, state.files.index);
  if (found > 0) {
    remember_key(key);
    return found;
  }
  if (found == kSearchNotFound) {
    show_message(0, kEndOfFile, accounts_file_name());
    forget_key();
  } else {
    show_message(0, static_cast<int16_t>(-found), accounts_file_name());
  }
  return 0;
}

// The first account whose number begins with the text typed; 0 when none.
int32_t typed_account(std::size_t length) {
  uint8_t key[kAccountKeyLength] = {};
  std::size_t compared = length < kAccountNumberLength ? length : kAccountNumberLength;
  std::memcpy(key, state.entry, compared);
  int32_t found = search_index(key, static_cast<int16_t>(compared), 0, state.files.index);
  if (found > 0) {
    remember_key(key);
    return found;
  }
  show_message(0, found == kSearchNotFound ? kKeyNotFound : static_cast<int16_t>(-found), accounts_file_name());
  return 0;
}

// Reads the account and its months without waiting and shows them. 0, or
// the status shown.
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
  if (status == kLocked) show_message(0, kLocked, accounts_file_name());
  if (status == kOk) (void)show_form_values(kAccountShown, 0);
  return status;
}

// Finds an account and holds its record lock. 0, or 45 backed out.
[[nodiscard]] int16_t choose_locked_account() {
  for (;;) {
    int32_t record;
    if (find_account(&record) != kOk) return kBackedOut;
    int16_t status = lock_file_record(record, state.files.accounts);
    if (status != kOk) {
      show_message(0, status, accounts_file_name());
      continue;
    }
    state.record = record;
    state.locked = true;
    if (read_account(record) == kOk) return kOk;
    release_account();
  }
}

// ---- The steps of Add and Change -------------------------------------------

enum class Step { kNext, kBack, kAgain, kRestart, kLeave };

struct DialogueStep {
  Step (*run)();
  int16_t return_position;  // where it is entered again when the step after it backs out
};

// Runs the steps in order: a step backed out goes to the one before it (out
// of the first the dialogue ends), the last done starts again at the first.
void run_steps(const DialogueStep* steps, int count) {
  int i = 0;
  state.position = 0;
  state.backwards = false;
  for (;;) {
    switch (steps[i].run()) {
      case Step::kNext:
        i = i + 1 == count ? 0 : i + 1;
        state.position = 0;
        state.backwards = false;
        break;
      case Step::kBack:
        if (i == 0) return;
        --i;
        state.position = steps[i].return_position;
        state.backwards = true;
        break;
      case Step::kAgain:
        break;
      case Step::kRestart:
        i = 0;
        state.position = 0;
        state.backwards = false;
        break;
      case Step::kLeave:
        return;
    }
  }
}

Step edit_step(int16_t form) {
  int16_t status = edit_form(form, 0, &state.position);
  if (status == kBackedOut) return Step::kBack;
  return status == kOk ? Step::kNext : Step::kLeave;
}

// A new account's number: typed, completed, and not yet on file.
Step enter_new_account() {
  (void)clear_record_fields(kDataRecord, state.files.accounts);
  (void)clear_record_fields(kDataRecord, state.files.periods);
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
  (void)show_form_values(kAccountShown, 0);
  return Step::kNext;
}

// The account in hand for a change: found, locked and read. Whatever was in
// hand before (backing out of form 4, the change just written) is let go.
Step choose_account_to_change() {
  release_account();
  return choose_locked_account() == kOk ? Step::kNext : Step::kLeave;
}

Step edit_account_form() { return edit_step(kAccountForm); }
Step edit_statement_form() { return edit_step(kStatementForm); }

// Only sub-accounts and departments have a distribution percent.
Step edit_distribution_form() {
  char number[kAccountNumberLength + 1];
  get_account_number(state.files, number);
  if (is_main_account(number)) return state.backwards ? Step::kBack : Step::kNext;
  return edit_step(kDistributionForm);
}

Step edit_periods_form() { return edit_step(kPeriodsForm); }

// The "ARE YOU SURE" question while the sure flag is on.
bool confirmed() {
  (void)show_form_values(kPeriodsForm, 0);
  return state.sure != 'Y' || confirm_yes_no() == 1;
}

Step confirm_and_add() {
  if (!confirmed()) return Step::kBack;
  int32_t record = 0;
  if (add_account(state.files, &record) == kAlreadyOnFile) show_message(0, kAlreadyOnFile, "");
  clear_account_forms();
  return Step::kRestart;
}

Step confirm_and_write() {
  if (!confirmed()) return Step::kBack;
  int32_t n = state.record;
  // A write that fails has been shown (the record manager shows every
  // failure); the account is let go either way.
  if (write_account_periods(state.files, n) == kOk)
    (void)access_record(kDataRecord, &n, state.files.accounts, kWriteRecord);
  release_account();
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

template <std::size_t N>
void run_dialogue(const DialogueStep (&steps)[N]) {
  run_steps(steps, static_cast<int>(N));
  release_account();
  clear_account_forms();
}

// ---- Delete and View ---------------------------------------------------------

void delete_accounts() {
  for (;;) {
    if (choose_locked_account() != kOk) break;
    int16_t refusal = account_deletion_refusal(state.files);
    if (refusal != 0) {
      show_message(0, refusal, "");
    } else if (state.sure != 'Y' || confirm_yes_no() == 1) {
      (void)delete_account(state.files, state.record);  // a failure is shown
      clear_account_forms();
    }
    release_account();
  }
  release_account();
  clear_account_forms();
}

void view_accounts() {
  for (;;) {
    int32_t record;
    if (find_account(&record) != kOk) break;
    (void)read_account(record);  // a failure is shown; the next account may be asked
  }
  clear_account_forms();
}

}  // namespace

int16_t find_account(int32_t* record) {
  for (;;) {
    // Bound at the start already (a failure ended the program there).
    (void)bind_variable_storage('S', kAccountEntry, 1, state.entry);
    int16_t position = 0;
    int16_t status = edit_form(-kAccountEntry, 0, &position);
    if (status == kBackedOut) return kBackedOut;
    if (status != kOk) return status;
    std::size_t length = typed_length(state.entry);
    int32_t found = length == 0 ? next_account() : typed_account(length);
    if (found > 0) {
      *record = found;
      return kOk;
    }
  }
}

int16_t run_account_maintenance() {
  state = Maintenance{};
  set_program_identity(kLedgerModule, "03.00", 1, "Chart of Accounts");
  // Without its company, forms, files or entry field the program cannot
  // work: the failure has been shown and the module menu takes over.
  int16_t status = start_program();
  if (status != kOk) show_message(0, status, "");
  if (status == kOk) status = load_screen_format_file();
  if (status != kOk) chain_to_program("P00");
  show_screen_heading(0);
  (void)draw_screen_form(kScreenForm);
  if (open_data_files(kLedgerModule, g_program.company, open_list) != kOk ||
      bind_variable_storage('S', kAccountEntry, 1, state.entry) != kOk)
    chain_to_program("P00");
  toggle_sure_prompt(&state.sure, state.entries);
  for (;;) {
    switch (select_menu_entry(state.entries, kMenuEntryCount, kProgramMenu)) {
      case kAdd:
        if (authorized(kAddOperation)) run_dialogue(kAddSteps);
        break;
      case kChange:
        if (authorized(kChangeOperation)) run_dialogue(kChangeSteps);
        break;
      case kDelete:
        if (authorized(kDeleteOperation)) delete_accounts();
        break;
      case kView:
        view_accounts();
        break;
      case kSureToggle:
        toggle_sure_prompt(&state.sure, state.entries);
        break;
      default:
        break;
    }
  }
}

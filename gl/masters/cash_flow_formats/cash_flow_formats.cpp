#include "gl/masters/cash_flow_formats/cash_flow_formats.h"

#include <cstring>
#include <initializer_list>

#include "gl/ledger/ledger_files.h"
#include "gl/masters/cash_flow_formats/cash_flow_lines.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/index.h"
#include "lib/data/record_manager.h"
#include "lib/dialogues/authorization.h"
#include "lib/dispatch/dispatcher.h"
#include "lib/dispatch/start_up.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/form_editor.h"
#include "lib/forms/variables.h"
#include "lib/program/key_choice.h"
#include "lib/program/maintenance_menu.h"
#include "lib/program/program_start.h"
#include "lib/system/company.h"
#include "lib/text/byte_order.h"
#include "lib/text/file_status.h"
#include "lib/text/message.h"

namespace {

constexpr int16_t kSectionEntry = 6;
constexpr int16_t kActionEntry = 7;
constexpr int16_t kRowEntry = 8;
constexpr int16_t kAccountForm = 9;
constexpr int16_t kDescriptionForm = 10;
constexpr int16_t kTypeForm = 11;
constexpr int16_t kAmountForm = 12;
constexpr int16_t kSectionHeadings = 1;  // form section + 1
constexpr int16_t kSectionBlanks = 12;   // form section + 12

constexpr int16_t kNotOnFile = 175;  // an account not on file, or none in section 4
constexpr int kCashSection = 4;
constexpr int16_t kFinished = -1;    // the position after a ';' finish
constexpr int16_t kLastField = -2;

constexpr int16_t kDeleteOperation = 102;
constexpr int16_t kAddOperation = 105;
constexpr int16_t kChangeOperation = 106;

struct Screen {
  // Forms' variables.
  double section = 1;
  char action[2] = {};
  char row_entry[3] = {};
  char account[kAccountNumberLength + 1] = {};
  char description[31] = {};
  uint8_t type = 0;
  double amount = 0;
};

struct CashFlowFormat {
  CashFlowFiles files;
  int16_t accounts = -1;
  int16_t account_index = -1;
  MaintenanceMenu menu;
  Screen screen;
  KeyChoice account_choice;  // the account found last, for a blank account
  int section = 1;
  int page = 0;
  int32_t rows[kCashFlowPageRows] = {};  // the lines of rows 1-10
  int shown = 0;                         // rows up to the last line shown
};

CashFlowFormat state;

OpenFileRequest open_list[] = {
    {ledger_file::kAccounts, 1, 0, &state.accounts},
    {ledger_file::kAccountIndex, 1, 0, &state.account_index},
    {ledger_file::kCashFlowLines, 0, 0, &state.files.lines},
    {ledger_file::kCashFlowLineIndex, 0, 0, &state.files.index},
    {0, 0, 0, nullptr},
};

bool sure() { return is_sure(state.menu); }

bool authorized(int16_t operation) {
  int16_t status = check_authorization(g_program.module, g_program.company, operation);
  if (status == kOk) return true;
  show_message(0, status, "");
  return false;
}

const char* accounts_file_name() { return data_file_name(state.accounts); }

// ---- The rows -----------------------------------------------------------------

auto rep(int row) { return static_cast<int16_t>(row); }

void clear_line_row(int row) {
  for (int16_t form : {kAccountForm, kDescriptionForm, kTypeForm, kAmountForm})
    (void)clear_form_fields(form, rep(row));
}

// The account of the number in the entry, read into the accounts buffer:
// its record, 0 when it is not on file.
int32_t find_account_number(const char* number) {
  uint8_t key[kAccountKeyLength] = {};
  std::memcpy(key, number, kAccountNumberLength);
  int32_t found = search_index(key, kAccountNumberLength, 0, state.account_index);
  if (found <= 0) return 0;
  int32_t n = found;
  return access_record(kDataRecord, &n, state.accounts, kReadWaiting) == kOk ? found : 0;
}

// The found account's description and type into the entry.
void take_account_values() {
  (void)get_field_value(kDataRecord, account_field::kDescription, state.screen.description, state.accounts);
  (void)get_field_value(kDataRecord, account_field::kType, &state.screen.type, state.accounts);
}

bool is_text_line() { return state.screen.account[0] == 0 || state.screen.account[0] == ' '; }

// Shows the entry's values at the row: an account line with its type and
// no amount, a text line with its amount.
void show_entry(int row) {
  clear_line_row(row);
  (void)show_form_values(kAccountForm, rep(row));
  (void)show_form_values(kDescriptionForm, rep(row));
  (void)show_form_values(is_text_line() ? kAmountForm : kTypeForm, rep(row));
}

// The line at `record` into the entry.
bool load_entry(int32_t record) {
  int32_t n = record;
  if (access_record(kDataRecord, &n, state.files.lines, kReadWaiting) != kOk) return false;
  Screen& s = state.screen;
  (void)get_field_value(kDataRecord, cash_flow_field::kAccount, s.account, state.files.lines);
  (void)get_field_value(kDataRecord, cash_flow_field::kDescription, s.description, state.files.lines);
  (void)get_field_value(kDataRecord, cash_flow_field::kAmount, &s.amount, state.files.lines);
  s.type = 0;
  if (!is_text_line() && find_account_number(s.account) > 0)
    (void)get_field_value(kDataRecord, account_field::kType, &s.type, state.accounts);
  return true;
}

// The page from its first row, one row lower from `open` on (the row an
// add is about to fill, left empty; 0 for none).
void show_cash_flow_page(int open) {
  if (load_cash_flow_page(state.files, state.section, state.page, state.rows, &state.shown) != kOk) state.shown = 0;
  for (int r = 1; r <= kCashFlowPageRows; ++r) {
    const int at = open != 0 && r >= open ? r + 1 : r;
    if (at > kCashFlowPageRows) continue;
    if (r == open) clear_line_row(r);
    if (state.rows[r - 1] != 0 && load_entry(state.rows[r - 1])) {
      show_entry(at);
    } else {
      clear_line_row(at);
    }
  }
}

int line_number(int row) { return state.page * kCashFlowPageRows + row; }

// ---- The row and the line ------------------------------------------------------

// The row typed at form 8: 1-10 up to the lines shown (one more for an
// add); "R" shows the next page. 0 when the user backs out.
int choose_row(bool adding) {
  for (;;) {
    (void)bind_variable_storage('S', kRowEntry, 1, state.screen.row_entry);
    state.screen.row_entry[0] = 0;
    int16_t position = 0;
    if (edit_form(-kRowEntry, 0, &position) != kOk) return 0;
    const char* t = state.screen.row_entry;
    while (*t == ' ') ++t;
    if ((*t == 'R' || *t == 'r') && position != kFinished) {
      // The following page when this one is full (for an add also when the
      // next page holds a line), else the first page again.
      const bool full = state.shown == kCashFlowPageRows;
      const bool more = find_cash_flow_line(state.files, state.section, line_number(kCashFlowPageRows) + 1) > 0;
      state.page = full && (more || adding) ? state.page + 1 : 0;
      show_cash_flow_page(0);
      continue;
    }
    int row = 0;
    for (; *t >= '0' && *t <= '9'; ++t) row = row * 10 + (*t - '0');
    const int most = adding ? state.shown + 1 : state.shown;
    if (position != kFinished && *t == 0 && row >= 1 && row <= kCashFlowPageRows && row <= most) return row;
    show_message(0, kInvalidEntry, "");
  }
}

// The account typed at the row: blank, the account after the one found
// last; typed, filled up with zeros and looked up exactly. True with the
// account's description and type in the entry.
bool look_up_typed_account() {
  Screen& s = state.screen;
  std::size_t length = std::strlen(s.account);
  while (length > 0 && s.account[length - 1] == ' ') --length;
  if (length == 0) {
    if (step_to_next_record(state.account_choice) <= 0) return false;
    std::memcpy(s.account, state.account_choice.last_key, kAccountNumberLength);
    s.account[kAccountNumberLength] = 0;
    if (find_account_number(s.account) <= 0) return false;
  } else {
    for (std::size_t i = length; i < kAccountNumberLength; ++i) s.account[i] = '0';
    s.account[kAccountNumberLength] = 0;
    const int32_t found = find_account_number(s.account);
    if (found <= 0) {
      show_message(0, kNotOnFile, accounts_file_name());
      return false;
    }
    // The next blank account steps on from this one: its whole index key.
    std::memcpy(state.account_choice.last_key, s.account, kAccountNumberLength);
    put_be32(state.account_choice.last_key + kAccountNumberLength, static_cast<uint32_t>(found));
  }
  take_account_values();
  return true;
}

enum class Entry { kDone, kBackedOut };

// Step 1 of a line's entry: the account at the row (';' makes a text line,
// never in section 4). False when the user backs out.
bool enter_account(int row) {
  Screen& s = state.screen;
  for (;;) {
    int16_t position = 0;
    if (edit_form(-kAccountForm, rep(row), &position) != kOk) return false;
    if (position == kFinished) {
      if (state.section == kCashSection) {
        show_message(0, kNotOnFile, accounts_file_name());
        continue;
      }
      s.account[0] = 0;
      s.type = 0;
      (void)clear_form_fields(kAccountForm, rep(row));
      (void)clear_form_fields(kTypeForm, rep(row));
      return true;
    }
    if (!look_up_typed_account()) continue;
    s.amount = 0;
    show_entry(row);
    return true;
  }
}

// A line's entry at the row: the account (a change of a text line starts at
// its description), the description (text lines, and account lines of a
// change), the amount (text lines), the question; a No goes back to the
// account of an account line, to the amount of a text line.
Entry enter_line(int row, bool adding) {
  bool account_asked = adding || !is_text_line();
  for (;;) {
    if (account_asked && !enter_account(row)) return Entry::kBackedOut;
    account_asked = true;
    const bool text = is_text_line();
    int16_t at = 0;
    if ((text || !adding) && edit_form(kDescriptionForm, rep(row), &at) != kOk) continue;
    for (;;) {
      at = 0;
      if (text && edit_form(kAmountForm, rep(row), &at) != kOk) break;
      if (sure()) return Entry::kDone;
      if (!text) break;
    }
  }
}

CashFlowLine entered_line() {
  CashFlowLine line;
  if (!is_text_line()) std::memcpy(line.account, state.screen.account, sizeof line.account);
  std::memcpy(line.description, state.screen.description, sizeof line.description);
  line.amount = is_text_line() ? state.screen.amount : 0;
  return line;
}

// ---- Add, Change, Delete ------------------------------------------------------

void add_lines() {
  int row = choose_row(true);
  while (row != 0) {
    show_cash_flow_page(row);
    state.screen = Screen{state.screen.section};
    if (enter_line(row, true) != Entry::kDone) break;
    int32_t record = 0;
    int16_t status = add_cash_flow_line(state.files, state.section, line_number(row), entered_line(), &record);
    if (status != kOk) {
      if (status == kSectionFull) show_message(0, kSectionFull, "");
      break;
    }
    // The next add goes to the next row, after row 10 to the next page.
    if (++row > kCashFlowPageRows) {
      ++state.page;
      row = 1;
    }
  }
  show_cash_flow_page(0);
}

void change_line() {
  int row = choose_row(false);
  if (row == 0) return;
  const int32_t record = find_cash_flow_line(state.files, state.section, line_number(row));
  if (record <= 0 || !load_entry(record)) return;
  show_entry(row);
  if (enter_line(row, false) == Entry::kDone) {
    CashFlowLine line = entered_line();
    int32_t n = record;
    if (access_record(kDataRecord, &n, state.files.lines, kReadWaiting) == kOk) {
      (void)put_field_value(kDataRecord, cash_flow_field::kAccount, line.account, state.files.lines);
      (void)put_field_value(kDataRecord, cash_flow_field::kDescription, line.description, state.files.lines);
      (void)put_field_value(kDataRecord, cash_flow_field::kAmount, &line.amount, state.files.lines);
      // A failed write has been shown; the page shows the line as it stands.
      (void)access_record(kDataRecord, &n, state.files.lines, kWriteRecord);
    }
  }
  show_cash_flow_page(0);
}

void delete_line() {
  int row = choose_row(false);
  if (row == 0) return;
  const int32_t record = find_cash_flow_line(state.files, state.section, line_number(row));
  if (record <= 0 || !sure()) return;
  clear_line_row(row);
  int16_t status = delete_cash_flow_line(state.files, state.section, line_number(row), record);
  if (status == kChangedAtAnotherStation) show_message(0, status, data_file_name(state.files.lines));
  // The only line of a page after the first: the page before it.
  if (status == kOk && state.page > 0 && state.shown == 1) --state.page;
  show_cash_flow_page(0);
}

// ---- Edit -----------------------------------------------------------------------

void clear_edit_forms() {
  for (int16_t form : {kSectionEntry, kActionEntry, kRowEntry}) (void)clear_form_fields(form, 0);
  for (int r = 1; r <= kCashFlowPageRows; ++r) clear_line_row(r);
}

// Form 6: a section 1-4; false when the user backs out.
bool choose_section() {
  for (;;) {
    state.screen.section = state.section;
    int16_t position = 0;
    if (edit_form(kSectionEntry, 0, &position) != kOk) return false;
    if (state.screen.section >= 1 && state.screen.section <= kCashFlowSections &&
        state.screen.section == static_cast<int>(state.screen.section)) {
      state.section = static_cast<int>(state.screen.section);
      return true;
    }
    show_message(0, kInvalidEntry, "");
  }
}

void edit_sections() {
  while (choose_section()) {
    (void)draw_screen_form(static_cast<int16_t>(state.section + kSectionHeadings));
    state.page = 0;
    show_cash_flow_page(0);
    for (;;) {
      state.screen.action[0] = 0;
      int16_t position = 0;
      if (edit_form(kActionEntry, 0, &position) != kOk) break;
      switch (state.screen.action[0]) {
        case 'A':
          if (authorized(kAddOperation)) add_lines();
          break;
        case 'C':
          if (authorized(kChangeOperation)) change_line();
          break;
        case 'D':
          if (authorized(kDeleteOperation)) delete_line();
          break;
        default:
          break;
      }
    }
    clear_edit_forms();
    (void)draw_screen_form(static_cast<int16_t>(state.section + kSectionBlanks));
  }
  clear_edit_forms();
}

// Every variable of the forms bound to its storage.
int16_t bind_entry_variables() {
  Screen& s = state.screen;
  int16_t status = bind_variable_storage('S', kSectionEntry, 1, s.section);
  if (status == kOk) status = bind_variable_storage('S', kActionEntry, 1, s.action);
  if (status == kOk) status = bind_variable_storage('S', kAccountForm, 1, s.account);
  if (status == kOk) status = bind_variable_storage('S', kDescriptionForm, 1, s.description);
  if (status == kOk) status = bind_variable_storage('S', kTypeForm, 1, s.type);
  if (status == kOk) status = bind_variable_storage('S', kAmountForm, 1, s.amount);
  return status;
}

}  // namespace

int16_t run_cash_flow_format_maintenance() {
  state = CashFlowFormat{};
  // Without its company, forms, files or fields the program cannot work:
  // the failure has been shown and the module menu takes over.
  if (begin_program({kLedgerModule, "03.00", 4, "Stmt. of Cash Flows", open_list}) != kOk ||
      bind_entry_variables() != kOk)
    chain_to_program("P00");
  state.account_choice = KeyChoice{state.account_index, state.accounts, kAccountKeyLength, {}};
  state.menu = start_maintenance_menu({MaintenanceChoice::kEdit});
  for (;;) {
    // Edit is the menu's one entry but the switch.
    (void)choose_maintenance_entry(state.menu);
    edit_sections();
  }
}

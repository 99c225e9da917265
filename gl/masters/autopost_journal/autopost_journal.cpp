#include "gl/masters/autopost_journal/autopost_journal.h"

#include <cstring>

#include "gl/ledger/account_choice.h"
#include "gl/ledger/account_records.h"
#include "gl/ledger/ledger_files.h"
#include "gl/ledger/record_chains.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/locks.h"
#include "lib/data/record_lock.h"
#include "lib/data/record_manager.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/form_editor.h"
#include "lib/forms/variables.h"
#include "lib/program/maintenance_menu.h"
#include "lib/program/program_start.h"
#include "lib/run/hooks.h"
#include "lib/text/file_status.h"
#include "lib/text/message.h"

namespace {

constexpr int16_t kAccountEntry = 2;
constexpr int16_t kAccountShown = 3;
constexpr int16_t kRowEntry = 4;
constexpr int16_t kEntryForm = 5;

constexpr int kPageRows = 12;
constexpr int16_t kLastField = -2;

struct Journal {
  int16_t accounts = -1;
  int16_t index = -1;
  int16_t entries = -1;
  MaintenanceMenu menu;
  AccountChoice choice;
  OwnedChain chain;      // the chain of the account in hand
  bool locked = false;   // its record lock is held
  char row_entry[3] = {};  // form 4 variable 1
  // Row 0 the entry before row 1 (0 on a page that starts at the chain's
  // first entry), rows 1-12 the entries shown, row 13 the one after row 12.
  int32_t rows[kPageRows + 2] = {};
};

Journal state;

OpenFileRequest open_list[] = {
    {ledger_file::kAccounts, 0, 0, &state.accounts},
    {ledger_file::kAccountIndex, 1, 0, &state.index},
    {ledger_file::kAutopost, 0, 0, &state.entries},
    {0, 0, 0, nullptr},
};

const char* entries_file_name() { return data_file_name(state.entries); }

bool sure() { return is_sure(state.menu); }

void release_account() {
  if (state.locked) (void)unlock_file_record(state.chain.account, state.accounts);
  state.locked = false;
}

int16_t read_entry(int32_t record) {
  int32_t n = record;
  return access_record(kDataRecord, &n, state.entries, kReadWaiting);
}

void clear_rows() {
  for (int r = 1; r <= kPageRows; ++r) (void)clear_form_fields(kEntryForm, static_cast<int16_t>(r));
}

void leave_account() {
  release_account();
  clear_rows();
  (void)clear_form_fields(kAccountShown, 0);
  (void)clear_form_fields(kRowEntry, 0);
}

// The account chosen (locked when asked) and shown; 45 backed out.
int16_t choose_autopost_account(bool lock) {
  int32_t record = 0;
  if (choose_account_to_edit(state.choice, lock, &record) != kOk) return kBackedOut;
  state.locked = lock;
  state.chain.account = record;
  std::memcpy(state.chain.owner, state.choice.entry, kAccountNumberLength);
  (void)show_form_values(kAccountEntry, 0);
  (void)show_form_values(kAccountShown, 0);
  return kOk;
}

// Fills rows 0-13 from the entry `entry` (0: from the chain's first). 45
// when the account has no entry.
int16_t load_autopost_page(int32_t entry) {
  std::memset(state.rows, 0, sizeof state.rows);
  int32_t start = 0;
  if (entry != 0) {
    if (read_entry(entry) != kOk) return kBackedOut;
    int32_t next = 0;
    (void)get_field_value(kDataRecord, autopost_field::kNext, &next, state.entries);
    // After the chain's last entry the page starts again at its first.
    if (next != 0) {
      state.rows[0] = entry;
      start = next;
    }
  }
  int16_t status = walk_chain(state.chain, start, state.rows + 1, kPageRows, &state.rows[kPageRows + 1]);
  if (status != kOk) return status;
  return state.rows[1] == 0 ? kBackedOut : kOk;
}

void show_autopost_rows(int first, int last) {
  for (int r = first; r <= last; ++r) {
    if (state.rows[r] != 0 && read_entry(state.rows[r]) == kOk) {
      (void)show_form_values(kEntryForm, static_cast<int16_t>(r));
    } else {
      (void)clear_form_fields(kEntryForm, static_cast<int16_t>(r));
    }
  }
}

// The row chosen at form 4: 1-12 naming an entry (never in View), "R" the
// next page; 0 when the user backs out.
int choose_autopost_entry(bool row_wanted) {
  for (;;) {
    (void)bind_variable_storage('S', kRowEntry, 1, state.row_entry);
    state.row_entry[0] = 0;
    int16_t position = 0;
    if (edit_form(-kRowEntry, 0, &position) != kOk) return 0;
    int row = read_row_entry(state.row_entry);
    if (row == kNextPage || (!row_wanted && row == 0)) {
      // The next page starts after row 12; after the last page, the first.
      if (load_autopost_page(state.rows[kPageRows + 1] != 0 ? state.rows[kPageRows] : 0) != kOk) return 0;
      show_autopost_rows(1, kPageRows);
      continue;
    }
    if (row_wanted && row >= 1 && row <= kPageRows && state.rows[row] != 0) return row;
    show_message(0, kInvalidEntry, "");
  }
}

// The account's first page shown; false (and the account let go) when it
// has no entries.
bool show_first_page() {
  if (load_autopost_page(0) != kOk) {
    leave_account();
    return false;
  }
  show_autopost_rows(1, kPageRows);
  return true;
}

// ---- Add -------------------------------------------------------------------

// One new entry at the row: typed, confirmed, added and appended to the
// chain. False when the user backs out of the form.
bool add_entry(int row) {
  (void)clear_record_fields(kDataRecord, state.entries);
  for (int16_t position = 0;;) {
    int16_t status = edit_form(kEntryForm, static_cast<int16_t>(row), &position);
    if (status != kOk) return false;
    if (sure()) break;
    position = kLastField;
  }
  (void)put_field_value(kDataRecord, autopost_field::kAccount, state.chain.owner, state.entries);
  int32_t added = 0;
  if (access_record(kDataRecord, &added, state.entries, kAddRecord) != kOk) return false;
  int16_t status = link_chain_record(state.chain, row > 1 ? state.rows[row - 1] : 0, added);
  if (status == kChangedAtAnotherStation) show_message(0, status, entries_file_name());
  state.rows[row] = added;
  // The account is written with its chain and let go after each entry.
  release_account();
  return status == kOk;
}

void add_entries() {
  for (;;) {
    if (choose_autopost_account(true) != kOk) return;
    ChainEnds ends;
    if (read_chain_ends(state.chain, &ends) != kOk) {
      leave_account();
      continue;
    }
    std::memset(state.rows, 0, sizeof state.rows);
    state.rows[1] = ends.last;
    show_autopost_rows(1, kPageRows);
    int row = ends.last != 0 ? 2 : 1;
    while (add_entry(row)) {
      show_autopost_rows(row, row);
      if (++row > kPageRows) {
        // The page scrolls: row 12 becomes row 1.
        int32_t last = state.rows[kPageRows];
        std::memset(state.rows, 0, sizeof state.rows);
        state.rows[1] = last;
        show_autopost_rows(1, kPageRows);
        row = 2;
      }
    }
    leave_account();
  }
}

// ---- Change and Delete -------------------------------------------------------

void change_entry(int row) {
  int32_t record = state.rows[row];
  if (lock_record_waiting(record, state.entries) != kOk) return;
  if (read_entry(record) == kOk) {
    for (int16_t position = 0;;) {
      if (edit_form(kEntryForm, static_cast<int16_t>(row), &position) != kOk) break;
      if (!sure()) {
        position = kLastField;
        continue;
      }
      int32_t n = record;
      // A failed write has been shown; the row shows the entry as it stands.
      (void)access_record(kDataRecord, &n, state.entries, kWriteRecord);
      break;
    }
  }
  unlock_file_record(record, state.entries);
  show_autopost_rows(row, row);
}

// False when the account has no entry left.
bool delete_entry(int row) {
  if (!sure()) return true;
  int16_t status = unlink_chain_record(state.chain, state.rows[row - 1], state.rows[row]);
  if (status == kChangedAtAnotherStation) show_message(0, status, entries_file_name());
  if (load_autopost_page(state.rows[0]) != kOk) {
    (void)clear_form_fields(kRowEntry, 0);
    clear_rows();
    return false;
  }
  show_autopost_rows(1, kPageRows);
  return true;
}

void edit_entries(bool deleting) {
  for (;;) {
    if (choose_autopost_account(true) != kOk) return;
    if (!show_first_page()) continue;
    for (;;) {
      int row = choose_autopost_entry(true);
      if (row == 0) break;
      if (deleting) {
        if (!delete_entry(row)) break;
      } else {
        change_entry(row);
      }
    }
    leave_account();
  }
}

void view_entries() {
  for (;;) {
    if (choose_autopost_account(false) != kOk) return;
    if (show_first_page()) choose_autopost_entry(false);
    leave_account();
  }
}

}  // namespace

int16_t run_autopost_journal() {
  state = Journal{};
  // Without its company, forms or files the program cannot work: the
  // failure has been shown and the module menu takes over.
  if (begin_program({kLedgerModule, "03.00", 5, "Autopost Journal", open_list}) != kOk) chain_to_program("P00");
  state.choice = start_account_choice(kAccountEntry, state.accounts, state.index);
  state.chain.accounts = state.accounts;
  state.chain.first_field = account_field::kFirstAutopost;
  state.chain.last_field = account_field::kLastAutopost;
  state.chain.records = state.entries;
  state.chain.next_field = autopost_field::kNext;
  state.chain.owner_field = autopost_field::kAccount;
  state.menu = start_maintenance_menu();
  run_maintenance_menu(state.menu, {.add = add_entries,
                                     .change = [] { edit_entries(false); },
                                     .remove = [] { edit_entries(true); },
                                     .view = view_entries});
}

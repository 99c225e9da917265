#include "gl/masters/statement_formats/statement_formats.h"

#include <cstring>
#include <initializer_list>

#include "gl/ledger/account_choice.h"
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
constexpr int16_t kPositionForm = 3;   // the account's name, the position letter
constexpr int16_t kRowEntry = 4;
constexpr int16_t kLineForm = 5;       // kind and text
constexpr int16_t kTotalForm = 6;      // level and amount style of a total line
constexpr int16_t kPrintStyleForm = 10;

constexpr int kPageRows = 12;
constexpr int16_t kLastField = -2;
constexpr int16_t kRecordLocked = 6;
constexpr char kTotalLine = 'T';
constexpr uint8_t kUsualPrintStyle = 1;

struct Format {
  int16_t accounts = -1;
  int16_t index = -1;
  int16_t lines = -1;
  MaintenanceMenu menu;
  AccountChoice choice;
  OwnedChain chain;  // the chain of the account and position in hand
  bool locked = false;
  char position_letter[2] = {};  // form 3 variable 1
  char row_entry[3] = {};        // form 4 variable 1
  // The page: the lines at rows 1-12 (0 = an empty row), the line before
  // row 1 (0 when the page starts at the chain's first) and the line after
  // row 12 (0 = none).
  int32_t rows[kPageRows + 1] = {};
  int32_t predecessor = 0;
  int32_t next_start = 0;
};

Format state;

OpenFileRequest open_list[] = {
    {ledger_file::kAccounts, 0, 0, &state.accounts},
    {ledger_file::kAccountIndex, 0, 0, &state.index},
    {ledger_file::kFormatLines, 0, 0, &state.lines},
    {0, 0, 0, nullptr},
};

const char* lines_file_name() { return data_file_name(state.lines); }

bool sure() { return is_sure(state.menu); }

void release_account() {
  if (state.locked) (void)unlock_file_record(state.chain.account, state.accounts);
  state.locked = false;
}

int16_t read_line(int32_t record) {
  int32_t n = record;
  return access_record(kDataRecord, &n, state.lines, kReadWaiting);
}

bool is_total_line() {
  char kind[2] = {};
  (void)get_field_value(kDataRecord, format_line_field::kKind, kind, state.lines);
  return kind[0] == kTotalLine;
}

void put_byte(int16_t field, uint8_t value) { (void)put_field_value(kDataRecord, field, &value, state.lines); }

void clear_row(int row) {
  for (int16_t form : {kLineForm, kTotalForm, kPrintStyleForm})
    (void)clear_form_fields(form, static_cast<int16_t>(row));
}

// The line in the buffer at the row. A total line stored without a print
// style shows the usual one (the style its next write stores), and nothing
// is written for showing it.
void show_line_in_buffer(int row) {
  clear_row(row);
  (void)show_form_values(kLineForm, static_cast<int16_t>(row));
  if (!is_total_line()) return;
  uint8_t style = 0;
  (void)get_field_value(kDataRecord, format_line_field::kTotalPrintStyle, &style, state.lines);
  if (style == 0) put_byte(format_line_field::kTotalPrintStyle, kUsualPrintStyle);
  (void)show_form_values(kTotalForm, static_cast<int16_t>(row));
  (void)show_form_values(kPrintStyleForm, static_cast<int16_t>(row));
}

void show_rows() {
  for (int r = 1; r <= kPageRows; ++r) {
    if (state.rows[r] != 0 && read_line(state.rows[r]) == kOk) {
      show_line_in_buffer(r);
    } else {
      clear_row(r);
    }
  }
}

// Shows the twelve lines from `start` (0: the chain's first, with no
// predecessor) and takes the line after row 12 as the next page's start.
void show_format_page(int32_t start, int32_t predecessor) {
  std::memset(state.rows, 0, sizeof state.rows);
  state.predecessor = start == 0 ? 0 : predecessor;
  state.next_start = 0;
  if (walk_chain(state.chain, start, state.rows + 1, kPageRows, &state.next_start) != kOk) state.rows[1] = 0;
  show_rows();
}

void show_first_page() { show_format_page(0, 0); }

// The page again from its first line, as the chain on file now holds it.
void show_page_again() { show_format_page(state.rows[1] != 0 ? state.rows[1] : 0, state.predecessor); }

void leave_account() {
  release_account();
  for (int r = 1; r <= kPageRows; ++r) clear_row(r);
  (void)clear_form_fields(kPositionForm, 0);
  (void)clear_form_fields(kRowEntry, 0);
}

// The account chosen (locked unless viewing), its chain chosen by the
// position letter, and its first page shown; 45 backed out.
int16_t choose_format_account(bool lock) {
  for (;;) {
    int32_t record = 0;
    if (choose_account_to_edit(state.choice, lock, &record) != kOk) return kBackedOut;
    state.locked = lock;
    state.chain.account = record;
    std::memcpy(state.chain.owner, state.choice.entry, kAccountNumberLength);
    (void)show_form_values(kAccountEntry, 0);
    (void)show_form_values(kPositionForm, 0);
    int16_t position = 0;
    if (edit_form(kPositionForm, 0, &position) != kOk) {
      leave_account();
      continue;
    }
    const bool after = state.position_letter[0] == 'A';
    state.chain.first_field = after ? account_field::kFirstLineAfter : account_field::kFirstLineBefore;
    state.chain.last_field = after ? account_field::kLastLineAfter : account_field::kLastLineBefore;
    state.chain.position = after ? 2 : 1;
    show_first_page();
    return kOk;
  }
}

// Form 4 variable 1 left empty.
constexpr int kBlankRow = -3;

// Form 4: a row number 1-12, kBlankRow, kNoRow for anything else, or 0 when
// the user backs out; "R" shows the next page, after the last page the
// first.
int enter_row() {
  for (;;) {
    (void)bind_variable_storage('S', kRowEntry, 1, state.row_entry);
    state.row_entry[0] = 0;
    int16_t position = 0;
    if (edit_form(-kRowEntry, 0, &position) != kOk) return 0;
    int row = read_row_entry(state.row_entry);
    if (row == kNextPage) {
      if (state.next_start != 0) {
        show_format_page(state.next_start, state.rows[kPageRows]);
      } else {
        show_first_page();
      }
      continue;
    }
    if (row == 0) return kBlankRow;
    return row >= 1 && row <= kPageRows ? row : kNoRow;
  }
}

// The line's fields at the row: form 5, then for a total line forms 6 and
// 10; the other lines carry no level, styles or print style. 45 when the
// user backs out of form 5.
int16_t edit_line_fields(int row, int16_t* position) {
  const auto r = static_cast<int16_t>(row);
  for (;;) {
    if (edit_form(kLineForm, r, position) != kOk) return kBackedOut;
    if (!is_total_line()) {
      put_byte(format_line_field::kTotalLevel, 0);
      put_byte(format_line_field::kAmountStyle, 0);
      put_byte(format_line_field::kTotalPrintStyle, 0);
      (void)clear_form_fields(kTotalForm, r);
      (void)clear_form_fields(kPrintStyleForm, r);
      return kOk;
    }
    int16_t at = 0;
    if (edit_form(kTotalForm, r, &at) != kOk) {
      *position = kLastField;
      continue;
    }
    at = 0;
    if (edit_form(kPrintStyleForm, r, &at) == kOk) return kOk;
    *position = kLastField;
  }
}

// The line before the one at the row: the predecessor for row 1.
int32_t line_before(int row) { return row == 1 ? state.predecessor : state.rows[row - 1]; }

void report_chain_status(int16_t status) {
  if (status == kChangedAtAnotherStation) show_message(0, status, lines_file_name());
}

// ---- Add -------------------------------------------------------------------

// The row a new line goes to: blank, the first empty row (a full page first
// scrolls so that its row 12 becomes row 1, and row 2 is taken); a row with
// a line, row 1, or the row after the last line. 0 when backed out.
int choose_insert_row() {
  for (;;) {
    int row = enter_row();
    if (row == 0) return 0;
    if (row == kBlankRow) {
      for (int r = 1; r <= kPageRows; ++r)
        if (state.rows[r] == 0) return r;
      show_format_page(state.rows[kPageRows], state.rows[kPageRows - 1]);
      return 2;
    }
    if (row > 0 && (state.rows[row] != 0 || row == 1 || state.rows[row - 1] != 0)) return row;
    show_message(0, kInvalidEntry, "");
  }
}

// The rows from `row` move one down on the screen, leaving it empty.
void open_row(int row) {
  if (state.rows[kPageRows] != 0) state.next_start = state.rows[kPageRows];
  for (int r = kPageRows; r > row; --r) state.rows[r] = state.rows[r - 1];
  state.rows[row] = 0;
  show_rows();
}

void insert_line(int row) {
  const int32_t before = line_before(row);
  open_row(row);
  (void)clear_record_fields(kDataRecord, state.lines);
  (void)put_field_value(kDataRecord, format_line_field::kAccount, state.chain.owner, state.lines);
  put_byte(format_line_field::kPosition, state.chain.position);
  put_byte(format_line_field::kTotalPrintStyle, kUsualPrintStyle);
  for (int16_t position = 0;;) {
    if (edit_line_fields(row, &position) != kOk) {
      show_page_again();
      return;
    }
    if (sure()) break;
    position = kLastField;
  }
  int32_t added = 0;
  if (access_record(kDataRecord, &added, state.lines, kAddRecord) != kOk) {
    show_page_again();
    return;
  }
  int16_t status = link_chain_record(state.chain, before, added);
  report_chain_status(status);
  // The account is written with its chain and let go after each line.
  release_account();
  if (status != kOk) {
    show_first_page();
    return;
  }
  state.rows[row] = added;
  if (row == 1) {
    show_format_page(added, before);
  } else {
    show_page_again();
  }
}

void add_lines() {
  while (choose_format_account(true) == kOk) {
    for (int row; (row = choose_insert_row()) != 0;) insert_line(row);
    leave_account();
  }
}

// ---- Change, Delete and View ----------------------------------------------------

// A row holding a line, or 0 when the user backs out.
int choose_line_row() {
  for (;;) {
    int row = enter_row();
    if (row == 0) return 0;
    if (row > 0 && state.rows[row] != 0) return row;
    show_message(0, kInvalidEntry, "");
  }
}

void change_line(int row) {
  const int32_t record = state.rows[row];
  if (lock_file_record(record, state.lines) != kOk) {
    show_message(0, kRecordLocked, lines_file_name());
    return;
  }
  if (read_line(record) == kOk) {
    for (int16_t position = 0;;) {
      if (edit_line_fields(row, &position) != kOk) break;
      if (!sure()) {
        position = kLastField;
        continue;
      }
      int32_t n = record;
      // A failed write has been shown; the row shows the line as it stands.
      (void)access_record(kDataRecord, &n, state.lines, kWriteRecord);
      break;
    }
  }
  (void)unlock_file_record(record, state.lines);
  show_page_again();
}

void delete_line(int row) {
  const int32_t record = state.rows[row];
  if (lock_file_record(record, state.lines) != kOk) {
    show_message(0, kRecordLocked, lines_file_name());
    return;
  }
  if (read_line(record) != kOk || !sure()) {
    (void)unlock_file_record(record, state.lines);
    return;
  }
  int16_t status = unlink_chain_record(state.chain, line_before(row), record);
  (void)unlock_file_record(record, state.lines);
  report_chain_status(status);
  // From row 1 again, or from row 2's line when row 1 was deleted.
  const int32_t start = status == kOk && row == 1 ? state.rows[2] : state.rows[1];
  if (start == 0) {
    show_first_page();
  } else {
    show_format_page(start, state.predecessor);
  }
}

void edit_lines(bool deleting) {
  while (choose_format_account(true) == kOk) {
    for (int row; (row = choose_line_row()) != 0;) {
      if (deleting) {
        delete_line(row);
      } else {
        change_line(row);
      }
    }
    leave_account();
  }
}

// Every entry at the row shows the next page; nothing is written.
void view_lines() {
  while (choose_format_account(false) == kOk) {
    for (;;) {
      (void)bind_variable_storage('S', kRowEntry, 1, state.row_entry);
      state.row_entry[0] = 0;
      int16_t position = 0;
      if (edit_form(-kRowEntry, 0, &position) != kOk) break;
      if (state.next_start != 0) {
        show_format_page(state.next_start, state.rows[kPageRows]);
      } else {
        show_first_page();
      }
    }
    leave_account();
  }
}

}  // namespace

int16_t run_financial_format_maintenance() {
  state = Format{};
  // Without its company, forms, files or position field the program cannot
  // work: the failure has been shown and the module menu takes over.
  if (begin_program({kLedgerModule, "03.00", 2, "Financial Format", open_list}) != kOk ||
      bind_variable_storage('S', kPositionForm, 1, state.position_letter) != kOk)
    chain_to_program("P00");
  state.choice = start_account_choice(kAccountEntry, state.accounts, state.index);
  state.chain.accounts = state.accounts;
  state.chain.records = state.lines;
  state.chain.next_field = format_line_field::kNext;
  state.chain.owner_field = format_line_field::kAccount;
  state.chain.position_field = format_line_field::kPosition;
  state.menu = start_maintenance_menu();
  run_maintenance_menu(state.menu, {.add = add_lines,
                                     .change = [] { edit_lines(false); },
                                     .remove = [] { edit_lines(true); },
                                     .view = view_lines});
}

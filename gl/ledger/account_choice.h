// The choice of an account by its number on a program's entry form, whose
// variable 1 takes the number typed: RTN on the empty field steps to the
// account after the one shown last (message 5 at the end of the chart, and
// the next step starts again from its first account); typed characters find
// the first account whose number begins with them (message 33 when none).
// The programs that keep records chained to an account choose it so.
#pragma once

#include <cstdint>

#include "gl/ledger/ledger_files.h"
#include "lib/program/key_choice.h"

struct AccountChoice {
  int16_t form = 0;  // the entry form
  char entry[kAccountNumberLength + 1] = {};
  KeyChoice key;     // the account index (QVGL 03) and the account shown last
};

// The choice on the entry form for the open accounts file and its index.
AccountChoice start_account_choice(int16_t form, int16_t accounts, int16_t index);

// Asks until an account is found: 0 with its record number, or 45 when the
// user backs out of the form.
[[nodiscard]] int16_t choose_account(AccountChoice& choice, int32_t* record);

// The account chosen as above, locked for this station when `lock` (a lock
// another station holds is shown with the file's name and the choice asked
// again) and read into the accounts buffer. 0 with its record number, or 45.
[[nodiscard]] int16_t choose_account_to_edit(AccountChoice& choice, bool lock, int32_t* record);

// What a row entry of a page asks for.
constexpr int kNextPage = -1;  // "R"
constexpr int kNoRow = -2;     // neither a row number nor "R"

// The row number typed (1 upwards), 0 for an empty entry, kNextPage or kNoRow.
int read_row_entry(const char* text);

// Account numbers: seven characters, the main account (3), the sub-account
// (2) and the department (2) run together.
#pragma once

#include <cstdint>

#include "gl/ledger/ledger_files.h"

// The number an add gives the account from the text typed: at least three
// characters, "0000" appended and the whole cut to seven, so 123 becomes
// 1230000 and 12345 becomes 1234500; seven characters stay as typed.
// Trailing blanks are not part of the text. A blank before or inside the
// number is refused too: every range of account numbers reads a blank as
// the number's end. Returns 0 with the number (8 bytes, zero-terminated) or
// 62 (an entry that is not valid).
[[nodiscard]] int16_t complete_account_number(const char* typed, char* number);

// True when the account's sub-account and department are "0000": a main
// account, which has no distribution percent of its own.
bool is_main_account(const char* number);

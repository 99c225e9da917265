// The chart of accounts, program QVGL01: accounts added, changed, deleted
// and shown, each with its twelve months.
#pragma once

#include <cstdint>

// The program entry; loops on its menu until Quit.
[[nodiscard]] int16_t run_account_maintenance();

// Asks for an account on form 3. RTN on the empty field steps to the account
// after the one shown last (message 5 at the end of the chart, and the next
// step starts again from its first account); a typed number finds the first
// account whose number begins with it (message 33 when there is none). 0
// with the account's record number, or 45 when the user backs out.
[[nodiscard]] int16_t find_account(int32_t* record);

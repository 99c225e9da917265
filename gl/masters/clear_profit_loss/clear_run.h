// The closing entries of a fiscal year: one posting per profit-and-loss
// account that clears its balance, and, when the year made a profit or a
// loss, one that clears the current-year profit account and one that moves
// it into retained earnings. The entries are ordinary postings not yet
// updated: the next update to masters posts them.
#pragma once

#include <cstdint>

struct ClearFiles {
  int16_t accounts = -1;       // QVGL 01, exclusive
  int16_t account_index = -1;  // QVGL 03, exclusive
  int16_t postings = -1;       // QVGL 05, exclusive
};

// What the clear will write, worked out before it asks to go on.
struct ClearPlan {
  char profit_account[8] = {};     // the current-year profit account
  char retained_earnings[8] = {};
  double profit = 0;               // r: the sum of the profit-and-loss balances
  double profit_balance = 0;       // the current-year profit account's balance
  int32_t entries = 0;             // the postings to write
  int32_t free_records = 0;        // of the postings file
};

// The sum and the count of the entries, then the checks, in this order:
// 117 the sum differs from the profit account's balance (compared in
// cents); 446 a posting not yet updated is in the postings file; 122 the
// postings file has fewer free records than entries. 0 when the clear may
// go on; the refusal shown.
[[nodiscard]] int16_t plan_clear(const ClearFiles& files, ClearPlan* plan);

// The accounts into GlControl 114 and 115, then the entries with their
// batch totals. 0, or the status shown.
[[nodiscard]] int16_t write_clearing_entries(const ClearFiles& files, const ClearPlan& plan, const char* reference,
                                             int32_t date);

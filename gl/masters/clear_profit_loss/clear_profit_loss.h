// QVGL24 "Clear YTD Profit & Loss" (executable QVGL0002): the closing
// entries of a fiscal year, written as postings not yet updated: one per
// profit-and-loss account that clears its balance, and the year's profit or
// loss moved from the current-year profit account into retained earnings.
//
// Forms: 2 the current-year profit account, 3 retained earnings, 4 the
// entries' reference and date, 5 the entries and the free records.
// Files: QVGL 01, 03 and 05 exclusive.
// Access codes: Clear (operation 100).
#pragma once

#include <cstdint>

// The program entry; loops on its menu until Quit.
int16_t run_clear_ytd_profit_loss();

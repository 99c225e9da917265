// The periods of an update to masters, worked in month indexes: month +
// 12 x year, the year counted from 1900 (the 2000s are 100-199), so that a
// fiscal year from 1999 into 2000 and the month ends of December 1999 and
// 2099 come out right. Pure rules: the run applies them to the records.
#pragma once

#include <cstdint>
#include <vector>

// The month index of a day number; 0 for a posting without a date.
int32_t month_index(int32_t days);

// The month 1-12 of a month index.
int month_of_index(int32_t index);

// The index of the last month of the fiscal year that holds the month:
// its year's fiscal month, or the next year's when the month lies after it.
int32_t fiscal_year_end_index(int32_t index, int fiscal_month);

// The day number of the last day of the month of that index (of that date).
int32_t month_end_of_index(int32_t index);
int32_t month_end_day(int32_t days);

// The months of one run, from its cut-off date and fiscal month.
struct RunPeriods {
  int32_t cut_off = 0;            // C, the month of the cut-off date
  int32_t year_end = 0;           // E, the end of the fiscal year holding C
  int32_t previous_year_end = 0;  // P = E - 12
};
RunPeriods run_periods(int32_t cut_off_days, int fiscal_month);

// What a posting of an earlier month (index n < C) changes in one account
// inside the window C-12 .. C-1: its own month's history when n lies in the
// window, the accumulated balances of the months walked, and its balance.
struct HistoryWalk {
  bool own_month = false;              // 13 + month of n
  std::vector<int32_t> accumulated;    // 37 + month of each index walked
  bool balance = false;                // field 11
};

// A balance-sheet account: every month from n to C-1, then the balance.
HistoryWalk balance_sheet_walk(int32_t n, const RunPeriods& periods);

// A profit-and-loss account (and the current-year profit account): the
// months from n to C-1, but for a posting of an earlier fiscal year (n <= P)
// only up to P, and the balance (year to date) only for the current year.
HistoryWalk profit_and_loss_walk(int32_t n, const RunPeriods& periods);

// The retained-earnings account for a posting of an earlier fiscal year:
// the accumulated balances of P+1 .. C-1 (then its balance).
std::vector<int32_t> retained_earnings_months(const RunPeriods& periods);

// A posting of an earlier month whose own month lies in the window takes a
// "Net Profit Adjustment" entry; one of an earlier fiscal year a year-end
// group of three entries.
bool takes_adjustment(int32_t n, const RunPeriods& periods);
bool in_earlier_fiscal_year(int32_t n, const RunPeriods& periods);

// The entries the profit option generates for one profit-and-loss posting of
// an earlier month posted into the history (0 for the others).
int generated_entries_for(int32_t n, const RunPeriods& periods);

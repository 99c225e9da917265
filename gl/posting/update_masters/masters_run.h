// The run of the update to masters, once its questions are answered: the
// month close, the postings not yet updated posted into the accounts, their
// months and the employees, the entries it generates for the current-year
// profit and retained earnings, and Clear Postings.
//
// Its files are open exclusive: the run has them to itself. Each posting is
// posted whole before the next: its employee, its account (and the profit
// and retained-earnings accounts for a late posting), then its mark (63/64
// 'Y') and the batch totals of record 0, so that a posting stopped by a
// missing account or employee changes nothing and waits for a later run.
#pragma once

#include <cstdint>
#include <vector>

#include "gl/posting/update_masters/period_rules.h"

struct UpdateFiles {
  int16_t accounts = -1;        // QVGL 01
  int16_t periods = -1;         // QVGL 02
  int16_t account_index = -1;   // QVGL 03
  int16_t postings = -1;        // QVGL 05
  int16_t employees = -1;       // QVGL 07
  int16_t employee_index = -1;  // QVGL 12
};

// The answers of the dialogue.
struct UpdateOptions {
  char history = 'N';          // copy the month into its history
  int16_t history_month = 0;   // 1-12, the month closed
  char clear = 'N';            // clear the current period
  int32_t cut_off = 0;         // postings dated on or before it
  int16_t fiscal_month = 12;   // the last month of the fiscal year
  bool earlier_months = false;  // 'H': late postings into the history
  bool profit = false;          // 'Y': generated entries for the current-year profit
  int32_t entry_date = 0;       // of the generated entries
  char reference[7] = {};       // of the generated entries
  char profit_account[8] = {};   // current-year profit (asked with the profit option)
  char retained_earnings[8] = {};  // asked with the earlier-months option
};

// Why a posting was left for a later run.
enum class Waits { kAccountMissing, kEmployeeMissing, kNoDate };

struct WaitingPosting {
  int32_t record = 0;
  Waits why = Waits::kAccountMissing;
};

struct UpdateResult {
  int16_t status = 0;   // 0; 119 no room for the generated entries; 120 the month was closed and cleared
  int posted = 0;
  int generated = 0;
  std::vector<WaitingPosting> waiting;
};

// The month index the close of that month (1-12) means for a cut-off month:
// the latest month of that number not after it.
int32_t closed_month_index(int32_t cut_off_index, int16_t month);

// The records the generated entries of a run need, counted before it posts.
int32_t count_records_needed(const UpdateFiles& files, const UpdateOptions& options, const RunPeriods& periods);

// The month close: for every account, history 'Y' copies the current period
// into the month's history and the balance into its accumulated balance;
// clear 'Y' sets the current period to 0. 0 or the status shown.
[[nodiscard]] int16_t close_month(const UpdateFiles& files, char history, char clear, int16_t month);

// Adds `amount` to one amount of the account in the buffers: month 0 the
// current period (kind 'M') or balance ('Y'); month 1-12 its history ('M')
// or accumulated balance ('Y'). Rounded; not written.
void add_to_account_amount(const UpdateFiles& files, char kind, int16_t month, double amount);

// The whole run. Checks first (room for the generated entries, a month
// closed and cleared already), then the close, the postings and the net
// profit entry.
[[nodiscard]] UpdateResult update_masters_run(const UpdateFiles& files, const UpdateOptions& options);

// Deletes the postings already updated and counts the others into new
// batch totals (129 'N'). 0 or the status shown.
[[nodiscard]] int16_t clear_updated_postings(const UpdateFiles& files);

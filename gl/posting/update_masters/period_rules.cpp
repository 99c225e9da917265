/*
 * Turns dates into running month numbers and works out from them which months and balances a late
 * posting changes. run_periods fixes the cut-off month and the fiscal-year ends, and the walks,
 * tests and entry counts compare a posting's index with those values. Nothing is stored between
 * calls, so a caller must pass the same RunPeriods to all of them for one run.
 */
#include "gl/posting/update_masters/period_rules.h"

#include "lib/text/dates.h"

namespace {

constexpr int kMonths = 12;
constexpr int32_t kWindow = 12;
constexpr int kFirstYear = 1900;  // month indexes count the years from it

// December has to stay in its own year: December 1999 is 1200, and 1199 / 12 gives 99 where 1200 /
// 12 would give 100.
int year_of_index(int32_t index) { return static_cast<int>((index - 1) / kMonths); }

}  // namespace

int32_t month_index(int32_t days) {
  int year = 0, month = 0, day = 0;
  if (!days_to_calendar_date(days, &year, &month, &day)) return 0;
  return month + kMonths * (year - kFirstYear);
}

int month_of_index(int32_t index) {
  int m = static_cast<int>(index % kMonths);
  return m == 0 ? kMonths : m;
}

int32_t fiscal_year_end_index(int32_t index, int fiscal_month) {
  // August 1995 is 1148; with fiscal month 6 this gives 1146, and as August lies after June the
  // end moves on to 1158, June 1996.
  int32_t end = kMonths * year_of_index(index) + fiscal_month;
  if (month_of_index(index) > fiscal_month) end += kMonths;
  return end;
}

int32_t month_end_of_index(int32_t index) {
  int year = kFirstYear + year_of_index(index);
  int month = month_of_index(index);
  return calendar_date_to_days(year, month, days_in_calendar_month(year, month));
}

int32_t month_end_day(int32_t days) { return month_end_of_index(month_index(days)); }

RunPeriods run_periods(int32_t cut_off_days, int fiscal_month) {
  RunPeriods p;
  p.cut_off = month_index(cut_off_days);
  p.year_end = fiscal_year_end_index(p.cut_off, fiscal_month);
  p.previous_year_end = p.year_end - kMonths;
  return p;
}

HistoryWalk balance_sheet_walk(int32_t n, const RunPeriods& periods) {
  HistoryWalk walk;
  int32_t first = periods.cut_off - kWindow;
  // A posting older than the window starts at the window's first month, so i never equals n and
  // own_month stays false. The cut-off month is left out.
  for (int32_t i = n < first ? first : n; i < periods.cut_off; ++i) {
    if (i == n) walk.own_month = true;
    walk.accumulated.push_back(i);
  }
  walk.balance = true;
  return walk;
}

HistoryWalk profit_and_loss_walk(int32_t n, const RunPeriods& periods) {
  HistoryWalk walk;
  int32_t first = periods.cut_off - kWindow;
  int32_t last = in_earlier_fiscal_year(n, periods) ? periods.previous_year_end : periods.cut_off - 1;
  for (int32_t i = n < first ? first : n; i <= last; ++i) {
    if (i == n) walk.own_month = true;
    walk.accumulated.push_back(i);
  }
  walk.balance = !in_earlier_fiscal_year(n, periods);
  return walk;
}

std::vector<int32_t> retained_earnings_months(const RunPeriods& periods) {
  std::vector<int32_t> months;
  for (int32_t i = periods.previous_year_end + 1; i < periods.cut_off; ++i) months.push_back(i);
  return months;
}

bool takes_adjustment(int32_t n, const RunPeriods& periods) { return n >= periods.cut_off - kWindow; }

bool in_earlier_fiscal_year(int32_t n, const RunPeriods& periods) { return n <= periods.previous_year_end; }

int generated_entries_for(int32_t n, const RunPeriods& periods) {
  // An undated posting has index 0 and would otherwise pass as one of an earlier fiscal year and
  // count three entries.
  if (n <= 0 || n >= periods.cut_off) return 0;
  return (takes_adjustment(n, periods) ? 1 : 0) + (in_earlier_fiscal_year(n, periods) ? 3 : 0);
}

// The update's periods as tables: month indexes, fiscal-year ends, month
// ends, and what a late posting changes in the history window.
#include "gl/posting/update_masters/period_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "lib/text/dates.h"

namespace {

// A day number from a year counted from 1900, month and day.
int32_t day(int year, int month, int d) { return calendar_date_to_days(1900 + year, month, d); }

// The months (1-12) of a list of month indexes.
std::vector<int> months(const std::vector<int32_t>& indexes) {
  // Drops the year from each index but keeps the order, so a walk across a year end reads 11, 12,
  // 1 in the tables below.
  std::vector<int> result;
  for (int32_t i : indexes) result.push_back(month_of_index(i));
  return result;
}

TEST(PeriodRulesTest, MonthIndexesCountFrom1900AndRunOnInto2000) {
  // The cases sit on both sides of a year end: December 1999 is 1200, a multiple of 12, and
  // January 2000 follows as 1201 with no gap.
  EXPECT_EQ(month_index(day(95, 6, 30)), 6 + 12 * 95);
  EXPECT_EQ(month_index(day(99, 12, 1)), 12 * 100);
  EXPECT_EQ(month_index(day(100, 1, 1)), 12 * 100 + 1);
  EXPECT_EQ(month_index(0), 0);  // an undated posting
  EXPECT_EQ(month_of_index(12 * 100), 12);
  EXPECT_EQ(month_of_index(12 * 100 + 1), 1);
}

TEST(PeriodRulesTest, MonthEndsTakeTheirYearFromTheMonth) {
  struct Case {
    int32_t date;
    int32_t end;
  };
  const Case cases[] = {
      {day(94, 12, 10), day(94, 12, 31)},  // December: from the first of the next year
      {day(99, 12, 10), day(99, 12, 31)},  // the next January is 01.01.00
      {day(199, 12, 10), day(199, 12, 31)},  // the last month of the calendar
      {day(100, 2, 3), day(100, 2, 28)},   // 2000 has no leap day here
      {day(96, 2, 3), day(96, 2, 29)},
      {day(95, 11, 15), day(95, 11, 30)},
  };
  // The date is added to the message because a failing row of the table could not be told from the
  // others by its day number.
  for (const Case& c : cases) EXPECT_EQ(month_end_day(c.date), c.end) << days_to_date_text(c.date);
}

// The rows put the cut-off before, in and after the fiscal month, and across the turn of the
// century.
TEST(PeriodRulesTest, TheRunsFiscalYearHoldsTheCutOffMonth) {
  struct Case {
    int32_t cut_off;
    int fiscal_month;
    int32_t year_end;  // the month end of E
  };
  const Case cases[] = {
      {day(95, 6, 30), 12, day(95, 12, 31)},
      {day(95, 6, 30), 6, day(95, 6, 30)},   // the fiscal month itself ends the year
      {day(95, 8, 31), 6, day(96, 6, 30)},   // after it: the next year's
      {day(99, 8, 31), 6, day(100, 6, 30)},  // 1999 into 2000
      {day(100, 3, 31), 6, day(100, 6, 30)},
      {day(99, 12, 31), 12, day(99, 12, 31)},
  };
  for (const Case& c : cases) {
    RunPeriods p = run_periods(c.cut_off, c.fiscal_month);
    EXPECT_EQ(month_end_of_index(p.year_end), c.year_end) << days_to_date_text(c.cut_off);
    EXPECT_EQ(p.previous_year_end, p.year_end - 12);
    // Together with the next check this holds for each row: the cut-off month lies after the
    // previous year end and no later than its own, so it belongs to exactly one fiscal year.
    EXPECT_LT(p.year_end - 12, p.cut_off);
    EXPECT_LE(p.cut_off, p.year_end);
  }
}

// One late posting with everything that follows from it; the dates of the generated entries are
// worked out in the test from the same rules.
struct WalkCase {
  const char* what;
  int32_t posting;
  int32_t cut_off;
  int fiscal_month;
  bool own_month;
  std::vector<int> walked;  // months of the accumulated balances
  bool balance;
  int entries;              // generated with the profit option
  int32_t adjustment_date;  // 0 = none
  int32_t year_end_date;    // 0 = no year-end group
  std::vector<int> retained;
};

TEST(PeriodRulesTest, AProfitAndLossPostingOfAnEarlierMonthWalksTheWindow) {
  // In the row for December 1999 the posting is 1200, the cut-off 1201 and the previous year end
  // 1200. The walk is that single month, and no month lies between the year end and the cut-off,
  // so the retained list is empty though the posting is of an earlier year.
  const WalkCase cases[] = {
      {"November of the previous fiscal year", day(94, 11, 15), day(95, 6, 30), 12, true, {11, 12}, false, 4,
       day(94, 11, 30), day(94, 12, 31), {1, 2, 3, 4, 5}},
      {"fiscal month 6: the year ending in June", day(94, 11, 15), day(95, 8, 31), 6, true,
       {11, 12, 1, 2, 3, 4, 5, 6}, false, 4, day(94, 11, 30), day(95, 6, 30), {7}},
      {"the current fiscal year", day(95, 3, 10), day(95, 6, 30), 12, true, {3, 4, 5}, true, 1, day(95, 3, 31), 0,
       {}},
      {"more than 12 months back", day(94, 3, 10), day(95, 6, 30), 12, false, {6, 7, 8, 9, 10, 11, 12}, false, 3, 0,
       day(94, 12, 31), {1, 2, 3, 4, 5}},
      {"December 1999 before a January cut-off", day(99, 12, 15), day(100, 1, 31), 12, true, {12}, false, 4,
       day(99, 12, 31), day(99, 12, 31), {}},
      {"1999 in a fiscal year ending in 2000", day(99, 11, 15), day(100, 3, 31), 6, true, {11, 12, 1, 2}, true, 1,
       day(99, 11, 30), 0, {}},
      {"1999 in the fiscal year ending June 1999", day(99, 5, 15), day(100, 3, 31), 6, true, {5, 6}, false, 4,
       day(99, 5, 31), day(99, 6, 30), {7, 8, 9, 10, 11, 12, 1, 2}},
      {"before the window of a cut-off in 2000", day(99, 2, 15), day(100, 3, 31), 6, false, {3, 4, 5, 6}, false, 3,
       0, day(99, 6, 30), {7, 8, 9, 10, 11, 12, 1, 2}},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.what);
    RunPeriods p = run_periods(c.cut_off, c.fiscal_month);
    // For 03/10/94 against 06/30/95 this is 1131, and the window starts at 1134. The walk
    // therefore runs from June to December without the posting's own month, and only the year-end
    // group of three is counted.
    int32_t n = month_index(c.posting);
    HistoryWalk walk = profit_and_loss_walk(n, p);
    EXPECT_EQ(walk.own_month, c.own_month);
    EXPECT_EQ(months(walk.accumulated), c.walked);
    EXPECT_EQ(walk.balance, c.balance);
    EXPECT_EQ(generated_entries_for(n, p), c.entries);
    // The adjustment is dated at the end of the posting's own month; 0 stands for no such entry.
    EXPECT_EQ(takes_adjustment(n, p) ? month_end_day(c.posting) : 0, c.adjustment_date);
    // The date comes from the fiscal year of the posting itself, not from that of the cut-off.
    EXPECT_EQ(in_earlier_fiscal_year(n, p) ? month_end_of_index(fiscal_year_end_index(n, c.fiscal_month)) : 0,
              c.year_end_date);
    // The function does not look at the posting, so the caller has to ask first whether it is of
    // an earlier fiscal year.
    EXPECT_EQ(in_earlier_fiscal_year(n, p) ? months(retained_earnings_months(p)) : std::vector<int>{}, c.retained);
  }
}

// Both postings are of the previous fiscal year, yet the walk passes December and the balance is
// changed, unlike for profit and loss.
TEST(PeriodRulesTest, ABalanceSheetPostingOfAnEarlierMonthRunsToTheCutOffAndItsBalance) {
  RunPeriods p = run_periods(day(95, 6, 30), 12);
  HistoryWalk inside = balance_sheet_walk(month_index(day(94, 11, 15)), p);
  EXPECT_TRUE(inside.own_month);
  EXPECT_EQ(months(inside.accumulated), (std::vector<int>{11, 12, 1, 2, 3, 4, 5}));
  EXPECT_TRUE(inside.balance);
  HistoryWalk outside = balance_sheet_walk(month_index(day(94, 3, 10)), p);
  EXPECT_FALSE(outside.own_month);
  // March 1994 is older than the window, so the walk covers the whole of it, June 1994 to May
  // 1995.
  EXPECT_EQ(outside.accumulated.size(), 12u);
  EXPECT_TRUE(outside.balance);
}

TEST(PeriodRulesTest, PostingsOfTheCutOffMonthGenerateNothing) {
  RunPeriods p = run_periods(day(95, 6, 30), 12);
  // The first of June has the same index as the cut-off date, since only months are compared.
  EXPECT_EQ(generated_entries_for(month_index(day(95, 6, 1)), p), 0);
  EXPECT_EQ(generated_entries_for(0, p), 0);
}

}  // namespace

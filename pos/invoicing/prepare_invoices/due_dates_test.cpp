#include "pos/invoicing/prepare_invoices/due_dates.h"

#include <gtest/gtest.h>

#include <string>

#include "lib/run/settings.h"
#include "lib/text/dates.h"

namespace {

struct DateOrder {
  explicit DateOrder(int order) : saved(g_system.active_date_order) { g_system.active_date_order = order; }
  ~DateOrder() { g_system.active_date_order = saved; }
  int saved;
};

struct Case {
  const char* working;  // in the order given
  int order;            // 2 day first
  int16_t days;
  char next_month;
  const char* due;
};

TEST(DueDates, TermsOnTheWorkingDate) {
  const Case cases[] = {
      {"12/15/98", 1, 10, 'Y', "01/10/99"},  // December + next month: January of the next year
      {"12.15.05", 1, 10, 'Y', "01.10.06"},  // a date of the 2000s stays there
      {"12/15/99", 1, 10, 'Y', "01.10.00"},  // into the next century
      {"01.20.05", 1, 31, 'Y', "02.28.05"},  // day 31 into February
      {"01.20.04", 1, 31, 'Y', "02.29.04"},  // a leap February
      {"20.01.05", 2, 10, 'Y', "10.02.05"},  // day-first order
      {"15.12.05", 2, 30, 'N', "14.01.06"},  // days after, day-first order
      {"03/01/98", 1, 30, 'N', "03/31/98"},
      {"12/15/99", 1, 30, 'N', "01.14.00"},
      {"03.10.05", 1, 0, 'Y', "04.01.05"},   // day 0 of next month: its first
  };
  for (const Case& c : cases) {
    DateOrder order(c.order);
    int32_t working = date_text_to_days(c.working);
    ASSERT_GT(working, 0) << c.working;
    EXPECT_EQ(days_to_date_text(due_date_of(working, c.days, c.next_month)), std::string(c.due)) << c.working;
  }
}

TEST(DueDates, NoWorkingDateGivesNoDueDate) {
  EXPECT_EQ(due_date_of(0, 10, 'Y'), 0);
  EXPECT_EQ(due_date_of(kLastDayNumber, 10, 'N'), 0);
}

}  // namespace

/*
 * Turns a customer's terms into a due day number, either by plain addition or by clamping a day
 * into the following month.
 */
#include "pos/invoicing/prepare_invoices/due_dates.h"

#include "lib/text/dates.h"

int32_t due_date_of(int32_t working_date, int16_t days, char next_month) {
  int year, month, day;
  if (!days_to_calendar_date(working_date, &year, &month, &day)) return 0;
  if (next_month != 'Y') {
    int32_t due = working_date + days;
    return due > 0 && due <= kLastDayNumber ? due : 0;
  }
  if (++month > 12) {
    month = 1;
    ++year;
  }
  int last = days_in_calendar_month(year, month);
  // Day 31 in a 30-day month gives 30.
  int d = days < 1 ? 1 : days > last ? last : days;
  return calendar_date_to_days(year, month, d);
}

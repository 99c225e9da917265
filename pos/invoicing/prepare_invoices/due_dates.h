// Due dates of a charge sale from the customer's terms: a number of days
// after the invoice date, or a day of the next month.
#pragma once

#include <cstdint>

// The due date (day number) of terms (days, next_month) on the working
// date. With next_month ('Y') the date is that day of the month after the
// working date's (December's next month is January of the next year; a day
// past the month's end is the month's last day, a day of 0 or less its
// first); otherwise the working date plus the days. 0 when the working date
// is no date or the result lies outside the calendar.
int32_t due_date_of(int32_t working_date, int16_t days, char next_month);

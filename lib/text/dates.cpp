#include "lib/text/dates.h"

#include <cstring>
#include <utility>

#include "lib/run/settings.h"
#include "lib/text/bytes.h"
#include "lib/text/format.h"
#include "platform/process.h"

namespace {

constexpr char kNoDate[] = "00/00/00";

constexpr int kDaysBeforeMonth[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr int kDaysInMonth[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The days between the eras: 12/31/99 is day 36525, 01.01.00 day 36526.
constexpr int32_t kDaysBefore2000 = 36525;

bool day_first() { return g_system.active_date_order == 2; }

int32_t days_of(int month, int day, int two_digit_year, bool dot);

// Two digits at text[i], or -1 when either is not a digit.
int two_digits(const char* text, int i) {
  if (!is_digit(text[i]) || !is_digit(text[i + 1])) return -1;
  return (text[i] - '0') * 10 + (text[i + 1] - '0');
}

// February has 29 days in a year whose two digits divide by 4, except 2000
// (year 00 of the 2000s).
int days_in_month(int month, int year, bool dot) {
  if (month == 2) return year % 4 == 0 && !(year == 0 && dot) ? 29 : 28;
  return kDaysInMonth[month];
}

void write_date_text(char* buffer, std::size_t capacity, int month, int day, int year, bool dot) {
  char divider = dot ? '.' : '/';
  if (day_first())
    format_string(buffer, capacity, "%02d%c%02d%c%02d", day, divider, month, divider, year);
  else
    format_string(buffer, capacity, "%02d%c%02d%c%02d", month, divider, day, divider, year);
}

}  // namespace

void normalize_date(char* t, std::size_t capacity, const char* working) {
  if (t[0] == '.') format_string(t, capacity, "%.8s", g_today_text);

  // The working date (always month first) lends its year and century to the
  // short forms.
  bool working_dot = working[2] == '.';
  int working_year = two_digits(working, 6);

  int a = -1;
  int b = -1;
  int year = -1;
  bool dot = false;
  switch (bounded_length(t, capacity)) {
    case 4:  // MMDD
      a = two_digits(t, 0);
      b = two_digits(t, 2);
      year = working_year;
      dot = working_dot;
      break;
    case 5:  // MM/DD or MM.DD
      a = two_digits(t, 0);
      b = two_digits(t, 3);
      year = working_year;
      dot = t[2] == '.';
      break;
    case 6:  // MMDDYY
      a = two_digits(t, 0);
      b = two_digits(t, 2);
      year = two_digits(t, 4);
      dot = working_dot;
      break;
    case 8:  // MM/DD/YY
      a = two_digits(t, 0);
      b = two_digits(t, 3);
      year = two_digits(t, 6);
      dot = t[2] == '.';
      break;
    default:
      break;
  }
  int month = day_first() ? b : a;
  int day = day_first() ? a : b;
  bool valid = year >= 0 && month >= 1 && month <= 12 && day >= 1 &&
               day <= days_in_month(month, year, dot);
  if (valid) write_date_text(t, capacity, month, day, year, dot);
  else format_string(t, capacity, "%s", kNoDate);
}

int32_t date_text_to_days(const char* text) {
  if (!text || bounded_length(text, 8) < 8) return 0;
  int m = two_digits(text, 0);
  int d = two_digits(text, 3);
  int y = two_digits(text, 6);
  if (day_first()) std::swap(m, d);
  if (m < 1 || m > 12 || d < 0 || y < 0) return 0;
  return days_of(m, d, y, text[2] == '.');
}

int32_t calendar_date_to_days(int year, int month, int day) {
  if (year < 1900 || year > 2099 || month < 1 || month > 12 || day < 1) return 0;
  bool dot = year >= 2000;
  int y = year % 100;
  if (day > days_in_month(month, y, dot)) return 0;
  return days_of(month, day, y, dot);
}

namespace {

int32_t days_of(int m, int d, int y, bool dot) {
  int32_t v = 365 * y + y / 4 + kDaysBeforeMonth[m] + d;
  // y / 4 counts a leap day for every fourth year up to this one: a leap
  // year's own day is not yet passed before March, and in the 2000s year 00
  // has none.
  if ((y % 4 == 0 && m <= 2) || (v > 59 && dot)) {
    if (dot && y % 4 == 0 && y >= 4 && m <= 2) v -= 2;
    else v -= 1;
  }
  return v + 1 + (dot ? kDaysBefore2000 : 0);
}

}  // namespace

int days_in_calendar_month(int year, int month) {
  if (month < 1 || month > 12) return 0;
  return days_in_month(month, year % 100, year >= 2000);
}

bool days_to_calendar_date(int32_t days, int* year, int* month, int* day) {
  if (days <= 0 || days > kLastDayNumber) return false;
  bool dot = days > kDaysBefore2000;
  int32_t n = dot ? days - kDaysBefore2000 : days;
  int y = 0;
  for (;;) {
    int32_t length = days_in_month(2, y, dot) == 29 ? 366 : 365;
    if (n <= length) break;
    n -= length;
    ++y;
  }
  int m = 1;
  while (n > days_in_month(m, y, dot)) {
    n -= days_in_month(m, y, dot);
    ++m;
  }
  *year = (dot ? 2000 : 1900) + y;
  *month = m;
  *day = static_cast<int>(n);
  return true;
}

std::string days_to_date_text(int32_t days) {
  // Beyond 12.31.99 the two-digit year has no room: no date, rather than a
  // wrong one.
  int year, month, day;
  if (!days_to_calendar_date(days, &year, &month, &day)) return kNoDate;
  char text[9];
  write_date_text(text, sizeof text, month, day, year % 100, year >= 2000);
  return text;
}

int16_t format_date_time_of(int year, int month, int day, int hour, int minute, char* date_buffer,
                            char* time_buffer) {
  int16_t status = 0;
  if (year >= 1900 && year <= 2099 && month >= 1 && month <= 12) {
    write_date_text(date_buffer, 9, month, day, year % 100, year >= 2000);
  } else {
    // Outside the calendar's two centuries: no date, never a wrong one.
    format_string(date_buffer, 9, "%s", kNoDate);
    status = -1;
  }
  format_string(time_buffer, 6, "%02d:%02d", hour, minute);
  return status;
}

int16_t format_current_date_time(char* date_buffer, char* time_buffer) {
  platform::LocalTime t = platform::local_time();
  return format_date_time_of(t.year, t.month, t.day, t.hour, t.minute, date_buffer, time_buffer);
}

void format_time_12_hour_of(int hour, int minute, char* buffer) {
  int shown = hour % 12 == 0 ? 12 : hour % 12;
  format_string(buffer, 9, "%2d:%02d %s", shown, minute, hour < 12 ? "AM" : "PM");
}

void format_current_time_12_hour(char* buffer) {
  platform::LocalTime t = platform::local_time();
  format_time_12_hour_of(t.hour, t.minute, buffer);
}

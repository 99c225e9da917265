// Dates of this calendar: texts MM/DD/YY or DD/MM/YY ('/' for 1900-1999, '.'
// for 2000-2099) and 32-bit day numbers (day 1 = 01/01/1900, day 73049 =
// 12.31.99, 0 or less = no date).
//
// The calendar has its own leap rule, and every day number on file rests on
// it, so it is kept exactly: a year of the 1900s is a leap year when its two
// digits divide by 4, 1900 included (02/29/00 is day 60); a year of the 2000s
// when its two digits divide by 4 and are not 00, so 2000 has 365 days
// (02.29.00 is no date) and 2004 is a leap year.
//
// The conversions read the active date order (g_system.active_date_order:
// 2 day first, anything else month first); callers copy the configured order
// into it while they show or read a date for the user.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr int32_t kLastDayNumber = 73049;  // 12.31.99, 31 December 2099

// Checks and completes a typed date text in place (a buffer of capacity
// bytes): afterwards it holds a valid date or "00/00/00". "." (any text
// beginning with '.') is today; 4 digits MMDD and 5 characters MM/DD take the
// year of the working date (8 characters, month first), 6 digits MMDDYY its
// century. normalize_date_text (lib/console/date_entry.h) does it on the
// console's shared text buffer.
void normalize_date(char* text, std::size_t capacity, const char* working_date);

// Day number of an eight-character date text in the active order; 0 for a
// text that is no date ("00/00/00", a month outside 1-12, not digits).
int32_t date_text_to_days(const char* text);

// The calendar date (year in four digits) of a day number; false for a day
// number of 0 or less or beyond 12.31.99. Neither reads the date order.
bool days_to_calendar_date(int32_t days, int* year, int* month, int* day);
// The day number of a calendar date of 1900-2099; 0 when it is no date.
int32_t calendar_date_to_days(int year, int month, int day);
// The days of the month in this calendar (0 for a month outside 1-12).
int days_in_calendar_month(int year, int month);

// Date text of a day number in the active order; "00/00/00" for a day number
// of 0 or less or beyond 12.31.99.
std::string days_to_date_text(int32_t days);

// The clock's date as a date text in the active order (9 bytes) and its time
// as "%02d:%02d" (6 bytes). Returns 0, or -1 when the clock's year lies
// outside 1900-2099 (the date text is then "00/00/00").
int16_t format_current_date_time(char* date_buffer, char* time_buffer);

// The same for a given date and time (year in four digits, month 1-12).
int16_t format_date_time_of(int year, int month, int day, int hour, int minute, char* date_buffer,
                            char* time_buffer);

// The time as " 9:05 AM" / "12:30 PM" (9 bytes): hour 0 is 12 AM, 12 is
// 12 PM, 13-23 are 1-11 PM.
void format_current_time_12_hour(char* buffer);
void format_time_12_hour_of(int hour, int minute, char* buffer);

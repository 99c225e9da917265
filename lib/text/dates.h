// Dates of this calendar: texts MM/DD/YY or DD/MM/YY ('/' for 1900-1999, '.'
// for 2000-2099) and 32-bit day numbers (day 1 = 01/01/1900).
#pragma once

#include <cstdint>
#include <string>

// Checks and completes the date text typed into the console's shared text
// buffer, in place: afterwards it holds a valid date or "00/00/00". Returns 0.
int16_t normalize_date_text();

// Day number of an eight-character date text in the active order.
int32_t date_text_to_days(const char* text);

// Date text of a day number in the active order.
std::string days_to_date_text(int32_t days);

// Today's date as a date text in the active order (9 bytes) and the time as
// "%02d:%02d" (6 bytes).
void format_current_date_time(char* date_buffer, char* time_buffer);

// The time as " 9:05 AM" / "12:30 PM" (9 bytes).
void format_current_time_12_hour(char* buffer);

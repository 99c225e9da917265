#include "lib/text/dates.h"

#include <cstdio>
#include <cstring>

#include "lib/console/screen.h"
#include "platform/process.h"

int16_t normalize_date_text() { return 0; }

int32_t date_text_to_days(const char*) { return 0; }

std::string days_to_date_text(int32_t) { return "00/00/00"; }

void format_current_date_time(char* date_buffer, char* time_buffer) {
  platform::LocalTime t = platform::local_time();
  char text[32];
  std::snprintf(text, sizeof text, "%02d%c%02d%c%02d", t.month, t.year >= 2000 ? '.' : '/', t.day,
                t.year >= 2000 ? '.' : '/', t.year % 100);
  std::memcpy(date_buffer, text, 9);
  std::snprintf(text, sizeof text, "%02d:%02d", t.hour, t.minute);
  std::memcpy(time_buffer, text, 6);
}

void format_current_time_12_hour(char* buffer) {
  platform::LocalTime t = platform::local_time();
  int h = t.hour % 12 == 0 ? 12 : t.hour % 12;
  char text[32];
  std::snprintf(text, sizeof text, "%2d:%02d %s", h, t.minute, t.hour < 12 ? "AM" : "PM");
  std::memcpy(buffer, text, 9);
}

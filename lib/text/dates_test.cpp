/*
 * Checks the conversions between date texts and day numbers, the completion of typed dates, and
 * the clock texts. The code under test reads its date order, working date and today's date from
 * globals, so the fixture sets the two dates before each test and restores the month-first order
 * after it. Two sweeps cover each day number and each year, while tables of fixed cases pin the
 * leap rule and the short forms.
 */
#include "lib/text/dates.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lib/console/date_entry.h"
#include "lib/console/screen.h"
#include "lib/run/settings.h"
#include "lib/system/system_tables.h"

namespace {

class DatesTest : public ::testing::Test {
 protected:
  // Both dates lie in the 1900s; a test that needs the other century calls set_working_date
  // itself.
  void SetUp() override { set_working_date("03/15/95", "06/30/95"); }
  // The order is a global that outlives the fixture. Left at 2, it would make a later test read
  // 01/02/95 as 1 February.
  void TearDown() override { g_system.active_date_order = 0; }

  static void set_working_date(const char* working, const char* today) {
    // Nine bytes are eight characters and the zero byte, so both arguments must be full
    // eight-character dates.
    std::memcpy(g_station_record + kStationWorkingDate, working, 9);
    std::memcpy(g_today_text, today, 9);
  }

  static std::string normalized(const char* typed) {
    // Nonzero filler, so that code running past the typed text's zero byte meets x and not a lucky
    // zero.
    std::memset(g_console.text_buffer, 'x', sizeof g_console.text_buffer);
    std::strcpy(g_console.text_buffer, typed);
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_EQ(normalize_date_text(), 0);
    return g_console.text_buffer;
  }
};

// Every day number of the calendar gives a valid text that reads back to it,
// in both orders.
TEST_F(DatesTest, EveryDayNumberRoundTrips) {
  for (uint8_t order : {0, 2}) {
    g_system.active_date_order = order;
    std::string previous;
    for (int32_t n = 1; n <= kLastDayNumber; ++n) {
      std::string text = days_to_date_text(n);
      // ASSERT ends the test at the first bad day; a systematic error would otherwise be reported
      // tens of thousands of times.
      ASSERT_EQ(text.size(), 8u) << n;
      ASSERT_EQ(date_text_to_days(text.c_str()), n) << text;
      // A full eight-character date carries its own year and century, so the working date plays no
      // part and the text must come back unchanged.
      ASSERT_EQ(normalized(text.c_str()), text) << "not valid: " << text;
      ASSERT_NE(text, previous);
      previous = text;
    }
  }
}

// The calendar's leap rule, year by year: 1900 is a leap year, 2000 is not.
TEST_F(DatesTest, YearLengthsFollowTheCalendarsLeapRule) {
  for (char divider : {'/', '.'}) {
    for (int y = 0; y <= 99; ++y) {
      char first[9];
      char last[9];
      std::snprintf(first, sizeof first, "01%c01%c%02d", divider, divider, y);
      std::snprintf(last, sizeof last, "12%c31%c%02d", divider, divider, y);
      bool leap = y % 4 == 0 && !(divider == '.' && y == 0);
      // The difference leaves out the first day, hence the + 1. For 1900 it is 366 - 1 + 1 = 366;
      // for 2000 it is 36890 - 36526 + 1 = 365.
      EXPECT_EQ(date_text_to_days(last) - date_text_to_days(first) + 1, leap ? 366 : 365) << first;
    }
  }
}

TEST_F(DatesTest, FixedPointsOfTheCalendar) {
  struct Case {
    int32_t days;
    const char* month_first;
    const char* day_first;
  };
  // 02.28.00 and 03.01.00 are neighbours, 36584 and 36585, because 2000 has no 29 February.
  // 02.29.04 is 365 * 4 + 1 + 31 + 29 = 1521, less 2 for the leap days not counted yet, plus 1 and
  // 36525, which gives 38045.
  const Case cases[] = {
      {1, "01/01/00", "01/01/00"},        {60, "02/29/00", "29/02/00"},
      {61, "03/01/00", "01/03/00"},       {36525, "12/31/99", "31/12/99"},
      {36526, "01.01.00", "01.01.00"},    {36526 + 58, "02.28.00", "28.02.00"},
      {36526 + 59, "03.01.00", "01.03.00"}, {38045, "02.29.04", "29.02.04"},
      {kLastDayNumber, "12.31.99", "31.12.99"},
      {0, "00/00/00", "00/00/00"},        {-7, "00/00/00", "00/00/00"},
      {kLastDayNumber + 1, "00/00/00", "00/00/00"},  // no year 2100: no date
  };
  for (const Case& c : cases) {
    g_system.active_date_order = 0;
    EXPECT_EQ(days_to_date_text(c.days), c.month_first) << c.days;
    g_system.active_date_order = 2;
    EXPECT_EQ(days_to_date_text(c.days), c.day_first) << c.days;
  }
}

TEST_F(DatesTest, TextsThatAreNoDateGiveDayZero) {
  // 13/01/95 fails only because the order is month first. 01/01/9 is one character short and is
  // turned away before its digits are read.
  for (const char* text : {"00/00/00", "13/01/95", "1a/01/95", "01/01/9", "", "01-01-95"}) {
    int32_t days = date_text_to_days(text);
    // The divider is not checked: anything but '.' in the third place means the 1900s, so dashes
    // read like slashes.
    if (std::strcmp(text, "01-01-95") == 0) EXPECT_EQ(days, date_text_to_days("01/01/95"));
    else EXPECT_EQ(days, 0) << text;
  }
  EXPECT_EQ(date_text_to_days(nullptr), 0);
}

TEST_F(DatesTest, NormalizeCompletesAndChecksTypedDates) {
  struct Case {
    uint8_t order;
    const char* working;
    const char* today;
    const char* typed;
    const char* expected;
  };
  // The length of the typed text picks the form it is read as. 3/5/95 has six characters and is
  // taken as MMDDYY, where "3/" is no number; 0315x has five and is taken as MM/DD, where "5x" is
  // none. In order 2, 0102 is 1 February.
  const Case cases[] = {
      {0, "03/15/95", "06/30/95", ".", "06/30/95"},
      {0, "01.10.07", "01.10.07", ".", "01.10.07"},
      {0, "03/15/95", "06/30/95", "0315", "03/15/95"},
      {0, "03/15/95", "06/30/95", "03.15", "03.15.95"},   // the divider gives the century
      {0, "03/15/95", "06/30/95", "031507", "03/15/07"},
      {0, "01.10.07", "01.10.07", "031506", "03.15.06"},  // the working date's century
      {0, "01.10.07", "01.10.07", "0315", "03.15.07"},
      {0, "01.10.07", "01.10.07", "03/15", "03/15/07"},
      {0, "03/15/95", "06/30/95", "02.29.00", "00/00/00"},  // 2000 is no leap year
      {0, "03/15/95", "06/30/95", "02/29/00", "02/29/00"},  // 1900 is one
      {0, "03/15/95", "06/30/95", "02.29.04", "02.29.04"},
      {0, "03/15/95", "06/30/95", "02/29/01", "00/00/00"},
      {0, "03/15/95", "06/30/95", "04/31/95", "00/00/00"},
      {0, "03/15/95", "06/30/95", "13/01/95", "00/00/00"},
      {2, "03/15/95", "06/30/95", "31/01/95", "31/01/95"},
      {2, "03/15/95", "06/30/95", "0102", "01/02/95"},
      {2, "03/15/95", "06/30/95", "31/02/95", "00/00/00"},
      {0, "03/15/95", "06/30/95", "12/31/99", "12/31/99"},
      {0, "03/15/95", "06/30/95", "1a/05/95", "00/00/00"},  // not digits
      {0, "03/15/95", "06/30/95", "3/5/95", "00/00/00"},
      {0, "03/15/95", "06/30/95", "0315x", "00/00/00"},
      {0, "03/15/95", "06/30/95", "", "00/00/00"},
      {0, "03/15/95", "06/30/95", "031595 ", "00/00/00"},  // length 7
      {0, "03/15/95", "06/30/95", "00/00/00", "00/00/00"},
  };
  for (const Case& c : cases) {
    g_system.active_date_order = c.order;
    // The working date stays month first even in the cases with order 2.
    set_working_date(c.working, c.today);
    EXPECT_EQ(normalized(c.typed), c.expected) << "typed \"" << c.typed << "\" order " << int(c.order);
  }
}

TEST_F(DatesTest, ClockTexts) {
  // The sizes are exact: eight and five characters, each with a zero byte.
  char date[9];
  char time[6];
  EXPECT_EQ(format_date_time_of(2007, 3, 15, 9, 5, date, time), 0);
  EXPECT_STREQ(date, "03.15.07");
  EXPECT_STREQ(time, "09:05");
  EXPECT_EQ(format_date_time_of(1999, 12, 31, 23, 59, date, time), 0);
  EXPECT_STREQ(date, "12/31/99");
  EXPECT_STREQ(time, "23:59");
  g_system.active_date_order = 2;
  EXPECT_EQ(format_date_time_of(2026, 12, 26, 0, 0, date, time), 0);
  EXPECT_STREQ(date, "26.12.26");
  // Beyond the calendar's two centuries: no date.
  EXPECT_EQ(format_date_time_of(2100, 1, 1, 0, 0, date, time), -1);
  // The refused call still writes the date, replacing the 26.12.26 left by the call before.
  EXPECT_STREQ(date, "00/00/00");
  EXPECT_EQ(format_date_time_of(1899, 12, 31, 0, 0, date, time), -1);
  EXPECT_STREQ(date, "00/00/00");
}

TEST_F(DatesTest, TwelveHourClock) {
  struct Case {
    int hour;
    int minute;
    const char* expected;
  };
  // Hours 0 and 12 both leave remainder 0 and show as 12, so only AM or PM tells them apart. 13
  // leaves 1, padded with a blank to keep the width of eight.
  const Case cases[] = {{0, 15, "12:15 AM"}, {0, 5, "12:05 AM"},  {9, 5, " 9:05 AM"},
                        {11, 59, "11:59 AM"}, {12, 0, "12:00 PM"}, {12, 30, "12:30 PM"},
                        {13, 5, " 1:05 PM"},  {23, 59, "11:59 PM"}};
  for (const Case& c : cases) {
    char text[9];
    format_time_12_hour_of(c.hour, c.minute, text);
    EXPECT_STREQ(text, c.expected) << c.hour << ":" << c.minute;
  }
}

}  // namespace

// The working date and the date order, changed on station 2 with typed keys,
// each case in a child process. Eight rub-outs (byte 8) empty the date field
// first, one the order field.
#include "lib/dialogues/date_change.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>

#include "lib/console/station_start.h"
#include "lib/dispatch/start_up.h"
#include "lib/run/program.h"
#include "lib/run/settings.h"
#include "lib/system/system_tables.h"
#include "tests/support/child_process.h"
#include "tests/support/message_fixtures.h"
#include "tests/support/system_fixtures.h"
#include "tests/support/test_env.h"

namespace {

using qvtest::ChildOptions;
using qvtest::ChildResult;
using qvtest::TempDir;

// Record 0 of the configuration file belongs to the system, so station 2 has record 3, which
// starts at byte 3 * 810 = 2430.
constexpr int kStation = 2;
const std::string kEmptyDate(8, '\b');

struct DateCase {
  const char* title;
  uint8_t order;      // in the system record
  std::string keys;
  int16_t status;
  const char* stored_date;  // the working date on file afterwards
  uint8_t stored_order;     // byte 50 on file afterwards
  const char* shown;        // on the screen, or ""
};

void PrintTo(const DateCase& c, std::ostream* os) { *os << c.title; }

class ChangeDate : public testing::TestWithParam<DateCase> {};

TEST_P(ChangeDate, StoresTheDateAndOrder) {
  const DateCase& c = GetParam();
  TempDir user;
  // The date order goes into the system record, shared by the installation, while the working date
  // 03/15/95 belongs to the station and is month first on file.
  qvtest::write_config(user.path(), {{kStation, qvtest::terminal_station_record("OFFICE", "03/15/95")}}, c.order);
  qvtest::write_message_file(user.path(), {{62, {'E', 0, 1, "Entry Is Not Valid"}}});
  ChildOptions o;
  o.input = c.keys;
  o.environment = {{"TUSER", user.path()}, {"TFILES", user.path()}, {"TERMNO", std::to_string(kStation)}};
  std::string file = user.file("result");
  ChildResult run = qvtest::run_in_child(
      [&] {
        (void)init_station();
        (void)check_station_config();
        set_program_identity("QVGL", "03.00", 0, "General Ledger");
        int16_t status = change_date();
        // The last number is the active date order, expected to be 0 in every case: change_date
        // must return to month first even when the user backs out or the configured order is 2.
        qvtest::write_file(file, std::to_string(status) + " " +
                                     reinterpret_cast<char*>(g_station_record + kStationWorkingDate) + " " +
                                     std::to_string(g_system.active_date_order));
      },
      o);
  std::string config = qvtest::read_file(user.file("UTCONFIG.DAT"));
  // The text ends at the zero after the eight characters of the date, so the ninth byte is checked
  // as well.
  std::string on_file(config.c_str() + 810 * (kStation + 1) + kStationWorkingDate);
  // The date in memory and the date on file are compared with the same value, so a change that
  // reaches only one of them fails.
  EXPECT_EQ(qvtest::read_file(file), std::to_string(c.status) + " " + c.stored_date + " 0") << run.output;
  EXPECT_EQ(on_file, c.stored_date);
  // Record 0 starts the file, so the offset within the system record is also the offset in the
  // file.
  EXPECT_EQ(static_cast<uint8_t>(config[kSystemDateOrder]), c.stored_order);
  if (*c.shown) {
    EXPECT_NE(run.output.find(c.shown), std::string::npos) << run.output;
  }
}

const std::string kDate0401 = kEmptyDate + "04/01/95\r";
// The first rub-out removes the proposed 1. The date is then read day first, 20 April, and stored
// as 04/20/95; the 2004 in the name is this day and month, not a year.
const std::string kOrder2Date2004 = "\b2\r" + kEmptyDate + "20/04/95\r";
// The first date has no month 13 or day 45 and is refused with message 62; the field then shows
// the working date again, so it has to be emptied a second time.
const std::string kInvalidThenValid = kEmptyDate + "13/45/95\r" + kEmptyDate + "04/01/95\r";

// The last case accepts the proposed 1 with \r, goes up from an invalid date to the order field
// and backs out there. The order was chosen but never written, so byte 50 must still be 0. In the
// case with order 3, \b3\r is refused and 1 is proposed again, which is why another rub-out
// follows.
INSTANTIATE_TEST_SUITE_P(
    Date, ChangeDate,
    testing::Values(
        DateCase{"month first", 1, kDate0401, 0, "04/01/95", 1, "Enter New Date"},
        DateCase{"day first is shown and typed day first, stored month first", 2,
                 kEmptyDate + "20/04/95\r", 0, "04/20/95", 2, "15/03/95"},
        DateCase{"order not chosen is asked, proposing 1", 0, kOrder2Date2004, 0, "04/20/95", 2,
                 "Enter Date Format   (1=MM/DD/YY,2=DD/MM/YY)  New Date"},
        DateCase{"order 3 is asked as well", 3, kOrder2Date2004, 0, "04/20/95", 2, ""},
        DateCase{"order other than 1 or 2 is refused", 0, "\b3\r\b1\r" + kDate0401, 0, "04/01/95", 1,
                 "QVGL00:03.00:0/62E-Entry Is Not Valid"},
        DateCase{"backed out of the order", 0, "\b\t", 45, "03/15/95", 0, ""},
        DateCase{"invalid date is refused and asked again", 1, kInvalidThenValid, 0, "04/01/95", 1,
                 "QVGL00:03.00:9/62E-Entry Is Not Valid"},
        DateCase{"a date of the 2000s", 1, kEmptyDate + "02.28.04\r", 0, "02.28.04", 1, ""},
        // Up leaves the date field: a valid date is still stored; an invalid
        // one keeps the working date, or goes back to the order when it was asked.
        DateCase{"up on a valid date stores it", 1, "04/01/95\x1b[A", 0, "04/01/95", 1, ""},
        DateCase{"up on an invalid date keeps the working date", 1, "99/99/99\x1b[A", 0, "03/15/95", 1, ""},
        DateCase{"up on an invalid date goes back to the order", 0, "\r99/99/99\x1b[A\t", 45, "03/15/95", 0, ""}),
    [](const testing::TestParamInfo<DateCase>& info) { return "case_" + std::to_string(info.index); });

// The date is written into the station's record as it is on file, not from
// the copy in memory: what another program stored since, and what the
// start-up changed only in memory, stay as they are.
TEST(Date, OnlyTheWorkingDateOfTheStationRecordIsWritten) {
  TempDir user;
  qvtest::write_config(user.path(), {{kStation, qvtest::terminal_station_record("OFFICE", "03/15/95")}}, 1);
  ChildOptions o;
  o.input = kDate0401;
  o.environment = {{"TUSER", user.path()}, {"TFILES", user.path()}, {"TERMNO", std::to_string(kStation)}};
  qvtest::run_in_child(
      [&] {
        (void)init_station();
        (void)check_station_config();
        set_program_identity("QVGL", "03.00", 0, "General Ledger");
        // These two changes exist only in memory. Writing the whole record from memory would carry
        // them into the file and fail the comparison at the end.
        g_station_record[kStationWriter] = 3;
        std::memcpy(g_station_record + kStationCompany, "ZZ", 3);
        // The station utility renames the station meanwhile.
        std::string config = qvtest::read_file(user.file("UTCONFIG.DAT"));
        // COUNTER and its zero fill exactly eight bytes, so the file keeps its length. The
        // explicit length is needed because the string would otherwise end before the zero.
        config.replace(810 * (kStation + 1), 8, std::string("COUNTER\0", 8));
        qvtest::write_file(user.file("UTCONFIG.DAT"), config);
        (void)change_date();
      },
      o);
  std::string config = qvtest::read_file(user.file("UTCONFIG.DAT"));
  std::string expected = qvtest::terminal_station_record("COUNTER", "04/01/95");
  // All 810 bytes are compared: the new name and the new date must both be there, and nothing else
  // may differ from a fresh record.
  EXPECT_EQ(config.substr(810 * (kStation + 1), 810), expected);
}

TEST(Date, StationNotSetUp) {
  TempDir user;
  ChildOptions o;
  o.environment = {{"TUSER", user.path()}, {"TERMNO", "0"}};
  std::string file = user.file("result");
  // The station start-up is left out on purpose of this child, so change_date returns 62 before it
  // opens a file or asks for a key.
  qvtest::run_in_child([&] { qvtest::write_file(file, std::to_string(change_date())); }, o);
  EXPECT_EQ(qvtest::read_file(file), "62");
}

TEST(Date, TodaysTextIsInTheConfiguredOrderAndLeavesItActive) {
  TempDir user;
  qvtest::write_config(user.path(), {{0, qvtest::terminal_station_record("OFFICE", "03/15/95")}}, 2);
  ChildOptions o;
  o.environment = {{"TUSER", user.path()}, {"TERMNO", "0"}};
  std::string file = user.file("result");
  qvtest::run_in_child(
      [&] {
        (void)init_station();
        (void)check_station_config();
        char text[9];
        // 03/15/95 is read month first and written day first as 15/03/95. Called on its own, the
        // function leaves order 2 active; the return to month first belongs to change_date.
        format_today_text(text);
        qvtest::write_file(file, std::string(text) + " " + std::to_string(g_system.active_date_order));
      },
      o);
  EXPECT_EQ(qvtest::read_file(file), "15/03/95 2");
}

}  // namespace

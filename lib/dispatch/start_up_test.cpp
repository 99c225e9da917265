// The common start of a program entry: the working date, the station's
// company and the hand-over of a station that is not set up.
#include "lib/dispatch/start_up.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "lib/console/station_start.h"
#include "lib/dispatch/dispatcher.h"
#include "lib/run/settings.h"
#include "lib/system/system_tables.h"
#include "lib/text/dates.h"
#include "tests/support/child_process.h"
#include "tests/support/console_stub.h"
#include "tests/support/system_fixtures.h"
#include "tests/support/test_env.h"

namespace {

using qvtest::ChildOptions;
using qvtest::TempDir;

// A table entry takes no arguments, so start() passes the module and program number to
// start_and_record through these two globals, set inside the child.
const char* g_module = "QVGL";
uint8_t g_number = 5;

// A program entry that starts and records its company.
int16_t start_and_record() {
  // The identity comes first because start_program works for the program named here; the company
  // it settles on is what the next lines record.
  set_program_identity(g_module, "03.00", g_number, "Test");
  (void)start_program();
  // This line is reached only when start_program returns. A start that hands over to another
  // program leaves the result file as empty as start() made it.
  qvtest::write_file(std::string(getenv("QV_RESULT")), g_program.company);
  return 0;
}

// The one entry serves every case. The module under test comes from g_module, so the QVRG case
// also runs under the name QVGL05.
const ProgramTableEntry kTable[] = {{"QVGL05", start_and_record, "00"}, {nullptr, nullptr, nullptr}};

struct StartResult {
  std::string company;  // "" when the program never got past its start
  std::string next;
};

// Runs one program start in a child with its own environment and program globals. What the child
// finds out comes back through two files in the user directory, read after it has ended.
StartResult start(const TempDir& user, const char* module, uint8_t number) {
  ChildOptions o;
  o.environment = {{"TUSER", user.path()}, {"TFILES", user.path()}, {"TPROGS", user.path()},
                   {"TERMNO", "0"}, {"OSTYPE", ""}, {"QV_RESULT", user.file("result")}};
  std::string next_file = user.file("next");
  // Created empty beforehand, so that a program that never records its company reads back as an
  // empty text.
  qvtest::write_file(user.file("result"), "");
  qvtest::run_in_child(
      [&] {
        g_module = module;
        g_number = number;
        install_program_table(kTable, "QVGL0002.OVR");
        (void)init_station();
        // No message is shown: a message window would wait for a key.
        g_system.message_showing = 1;
        // The same global names the program to run and, afterwards, its successor. That is why it
        // is written to the next file only when run_program is back.
        std::strcpy(g_next_program, "QVGL0502.OVR");
        int16_t status = 0;
        qvtest::KeysWhenWaiting keys({"\r"});  // for a message that waits for a key
        run_program(g_next_program, &status);
        qvtest::write_file(next_file, g_next_program);
      },
      o);
  return {qvtest::read_file(user.file("result")), qvtest::read_file(next_file)};
}

struct CompanyCase {
  const char* title;
  const char* module;
  const char* table_company;  // "" = no application table
  const char* company;
};

// Lets a failing case print its title instead of the raw bytes of the structure.
void PrintTo(const CompanyCase& c, std::ostream* os) { *os << c.title; }

class StartCompany : public testing::TestWithParam<CompanyCase> {};

TEST_P(StartCompany, ComesFromTheApplicationTable) {
  const CompanyCase& c = GetParam();
  TempDir user;
  qvtest::write_config(user.path(), {{0, qvtest::station_record("DESK", 0, "03/15/07")}});
  // The row of another module with company 77 stands first, so a lookup that took the first row
  // instead of the module's own would show 77 and fail.
  if (*c.table_company) qvtest::write_application_table(user.path(), {{"QVPS", "77"}, {c.module, c.table_company}});
  // The company's descriptor: without it the program's access code cannot be read.
  if (*c.table_company) qvtest::write_descriptor(user.path(), c.module, c.table_company, "Company", {});
  EXPECT_EQ(start(user, c.module, 5).company, c.company);
}

// QVRG has company 01 in its table and still expects 00, unlike QVGL with the same row. The tests
// are named by index because the titles hold blanks and punctuation, which GoogleTest does not
// allow in names.
INSTANTIATE_TEST_SUITE_P(
    StartProgram, StartCompany,
    testing::Values(CompanyCase{"the station's company", "QVGL", "01", "01"},
                    CompanyCase{"letters", "QVGL", "AB", "AB"},
                    CompanyCase{"outside module works in 00", "QVRG", "01", "00"},
                    CompanyCase{"no table: company 00", "QVGL", "", "00"},
                    // A code that is no company would become part of file names.
                    CompanyCase{"not letters or digits", "QVGL", "A/", "00"},
                    CompanyCase{"blank", "QVGL", "  ", "00"}),
    [](const testing::TestParamInfo<CompanyCase>& info) { return "case_" + std::to_string(info.index); });

// The empty company shows that nothing after start_program ran, and the next name shows where the
// station was sent.
TEST(StartProgram, StationNotSetUpGoesToTheStationUtility) {
  TempDir user;
  qvtest::write_config(user.path(), {{0, qvtest::station_record("UNDEFINED")}});
  StartResult r = start(user, "QVGL", 5);
  EXPECT_EQ(r.company, "");
  EXPECT_EQ(r.next, "UTIL0202.OVR");
}

std::string working_dates_of_station_0(const TempDir& user) {
  std::string file = qvtest::read_file(user.file("UTCONFIG.DAT"));
  // Station 0 has the second record of the file, so its offset is one record length.
  std::string record = file.substr(kConfigRecordLength, kConfigRecordLength);
  return record.substr(kStationWorkingDate, 8) + " " + record.substr(kStationLastDate, 8);
}

// 00/00/00 has the form of a date but names no day. Both the working date and the last date in the
// station's record must then hold today's date, and the start itself must still succeed with
// company 01.
TEST(StartProgram, WorkingDateThatIsNoDateBecomesToday) {
  TempDir user;
  qvtest::write_config(user.path(), {{0, qvtest::station_record("DESK", 0, "00/00/00")}});
  qvtest::write_application_table(user.path(), {{"QVGL", "01"}});
  qvtest::write_descriptor(user.path(), "QVGL", "01", "Company", {});
  EXPECT_EQ(start(user, "QVGL", 5).company, "01");
  // Room for the eight characters of a date and its zero byte.
  char today[9] = {};
  char time_text[6] = {};
  format_current_date_time(today, time_text);
  EXPECT_EQ(working_dates_of_station_0(user), std::string(today) + " " + today);
}

// The whole file is compared, so a start that rewrites even one byte of a record with a valid date
// fails here.
TEST(StartProgram, ValidWorkingDateIsKept) {
  TempDir user;
  qvtest::write_config(user.path(), {{0, qvtest::station_record("DESK", 0, "12.24.26")}});
  std::string before = qvtest::read_file(user.file("UTCONFIG.DAT"));
  start(user, "QVGL", 5);
  EXPECT_EQ(qvtest::read_file(user.file("UTCONFIG.DAT")), before);
}

// Order 2 puts the day first, so 03/15/07 in the record shows as 15/03/07. The 0 behind it proves
// that the active order is back at its former value after the text was made. No program is run;
// the child calls the station check directly.
TEST(StartProgram, TodayIsShownInTheConfiguredOrder) {
  TempDir user;
  qvtest::write_config(user.path(), {{0, qvtest::station_record("DESK", 0, "03/15/07")}}, 2);
  ChildOptions o;
  o.environment = {{"TUSER", user.path()}, {"TFILES", user.path()}, {"TPROGS", ""}, {"TERMNO", "0"}};
  std::string out = user.file("today");
  qvtest::run_in_child(
      [&] {
        (void)init_station();
        (void)check_station_config();
        qvtest::write_file(out, std::string(g_today_text) + " " + std::to_string(g_system.active_date_order));
      },
      o);
  EXPECT_EQ(qvtest::read_file(out), "15/03/07 0");
}

}  // namespace

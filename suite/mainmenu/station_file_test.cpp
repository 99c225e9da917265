// The station set-up's file work: a new UTCONFIG.DAT, and the settings
// written into the station's record as it is on file.
#include "suite/mainmenu/station_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lib/console/station_start.h"
#include "suite/mainmenu/terminal_defaults.h"
#include "tests/support/child_process.h"
#include "tests/support/system_fixtures.h"
#include "tests/support/test_env.h"

namespace {

using qvtest::TempDir;

// The child finds its file and its station number through these variables, so they must be set
// before init_station runs in it.
qvtest::ChildOptions station(const TempDir& user, int number) {
  qvtest::ChildOptions o;
  o.environment = {{"TUSER", user.path()}, {"TERMNO", std::to_string(number)}, {"OSTYPE", ""}};
  return o;
}

TEST(StationFile, MissingFileIsCreatedWithEveryStationUndefined) {
  TempDir user;
  // The child's memory is not shared with the test, so its findings come back through a file.
  std::string result = user.file("result");
  qvtest::run_in_child(
      [&] {
        init_station();
        uint8_t system[810];
        uint8_t record[810];
        // The name is the first field of the record, so reading the record as text gives the name
        // up to its end zero. The leading 0 is the status.
        qvtest::write_file(result, std::to_string(read_station_setup(system, record)) + " " +
                                       reinterpret_cast<char*>(record));
      },
      station(user, 4));
  EXPECT_EQ(qvtest::read_file(result), "0 UNDEFINED");
  std::string file = qvtest::read_file(user.file("UTCONFIG.DAT"));
  // The system record, 32 stations and printers 0 to 5 (plain DOS).
  ASSERT_EQ(file.size(), 810u * (1 + 32 + 6));
  // An all-zero system record means that no date order has been chosen.
  EXPECT_EQ(file.substr(0, 810), std::string(810, '\0'));
  for (int s = 0; s < 32; ++s) EXPECT_EQ(file.substr(810 * (s + 1), 810), qvtest::station_record("UNDEFINED")) << s;
}

TEST(StationFile, AFileOfAnotherStationIsKept) {
  TempDir user;
  qvtest::write_config(user.path(), {{1, qvtest::station_record("DESK")}});
  std::string before = qvtest::read_file(user.file("UTCONFIG.DAT"));
  // create_config_file is called directly, on a file that already exists, which it must report as
  // success without writing.
  qvtest::run_in_child([] { init_station(); create_config_file(); }, station(user, 1));
  EXPECT_EQ(qvtest::read_file(user.file("UTCONFIG.DAT")), before);
}

TEST(StationFile, SettingsGoIntoTheRecordOnFile) {
  TempDir user;
  std::string desk = qvtest::terminal_station_record("DESK", "03/15/95");
  desk[808] = 'k';  // a byte of the suite's other tools
  qvtest::write_config(user.path(), {{2, desk}, {3, qvtest::station_record("OTHER")}});
  qvtest::run_in_child(
      [] {
        init_station();
        StationSettings s;
        std::strcpy(s.name, "FRONT COUNTER");
        std::strcpy(s.working_date, "04/01/95");
        std::strcpy(s.aux_start, "\x1b[5i");
        uint8_t record[810];
        // The record is filled by the call and needs no content beforehand.
        write_station_setup(s, record);
      },
      station(user, 2));
  std::string file = qvtest::read_file(user.file("UTCONFIG.DAT"));
  // The expected record is built from the old one's defaults plus the changed fields. As all 810
  // bytes are compared, any other change shows up, including a lost byte 808.
  std::string expected = qvtest::terminal_station_record("FRONT COUNTER", "04/01/95");
  expected[808] = 'k';
  expected.replace(225, 4, "\x1b[5i");
  // Station 2 is record 3; its neighbour, station 3 in record 4, must be untouched.
  EXPECT_EQ(file.substr(810 * 3, 810), expected);
  EXPECT_EQ(file.substr(810 * 4, 810), qvtest::station_record("OTHER"));
}

TEST(StationFile, ANewStationGetsTheTerminalsSequences) {
  // An all-zero record has neither a clear-screen string nor a cursor prefix, which is what makes
  // the defaults apply.
  uint8_t record[810] = {};
  StationSettings s;
  std::strcpy(s.name, "NEW");
  apply_station_settings(s, record);
  StationRecord r;
  unpack_station_record(record, &r);
  EXPECT_TRUE(has_terminal_sequences(r));
  // Index 4 because the four arrow keys come first.
  EXPECT_STREQ(r.keys[4], "\x1bOP");  // function key 1
  EXPECT_STREQ(r.attributes[1], "\x1b[0;1m");
  EXPECT_EQ(r.horizontal, 0xC4);
}

// Uses one record twice. The first call turns the new station's sequences into bytes; the second
// finds bytes with writer 0 and must turn them back into sequences.
TEST(StationFile, VideoWritersGetAttributeBytes) {
  uint8_t record[810] = {};
  StationSettings s;
  std::strcpy(s.name, "NEW");
  s.writer = 2;
  apply_station_settings(s, record);
  EXPECT_EQ(record[50], 0x07);   // normal
  EXPECT_EQ(record[75], 0x0F);   // highlight
  // The writer's own byte in the packed record.
  EXPECT_EQ(record[807], 2);
  s.writer = 0;
  apply_station_settings(s, record);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(record + 50)), "\x1b[0m");
}

}  // namespace

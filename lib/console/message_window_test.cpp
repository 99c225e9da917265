// Messages of the message file, shown by a test program of module QVGL
// (program 15, version 03.03) on a set-up terminal station, each case in a
// child process.
#include "lib/text/message.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "lib/console/message_window.h"
#include "lib/console/screen.h"
#include "lib/console/station_start.h"
#include "lib/dispatch/dispatcher.h"
#include "lib/dispatch/start_up.h"
#include "lib/run/program.h"
#include "lib/run/settings.h"
#include "tests/support/child_process.h"
#include "tests/support/console_station.h"
#include "tests/support/console_stub.h"
#include "tests/support/message_fixtures.h"
#include "tests/support/screen_dump.h"
#include "tests/support/system_fixtures.h"
#include "tests/support/test_env.h"

namespace {

using qvtest::ChildOptions;
using qvtest::ChildResult;
using qvtest::MessageFixture;
using qvtest::TempDir;

// The fixture file: a plain message, a window message with one continuation
// (record 7) for three lines, a fatal one, one with a stray "%d", and 62.
void write_fixture_messages(const std::string& dir) {
  // Each entry holds the record number, then the kind, the window mark, the line count, the text
  // and, for message 3, the next record of its chain. Only message 4 has kind 'F', so it alone
  // hands over after it is shown. The highest record is 62, which puts 950 beyond the file.
  qvtest::write_message_file(dir, {{1, {'E', 0, 1, "File %s Not Found"}},
                                   {3, {'E', 'W', 3, "Record %s Is Damaged", 7}},
                                   {4, {'F', 0, 1, "Index Of %s Is Damaged"}},
                                   {5, {'X', 0, 1, "%d Of %s Done 100%"}},
                                   {6, {'X', 0, 1, "Record Locked By Another Station"}},
                                   {7, {' ', 0, 0, "Rebuild The Index Of %s"}},
                                   {62, {'E', 0, 1, "Entry Is Not Valid"}}});
}

// The program the cases run in: the test's body, then back to the dispatcher.
std::function<void()> g_body;
int16_t run_test_body() {
  // The prefix "QVGL15:03.03:" and the footer that the tests look for are built from these values.
  set_program_identity("QVGL", "03.03", 15, "Test");
  // A body that hands over does not come back here; the next program's name is then found in
  // g_next_program.
  g_body();
  return 0;
}
const ProgramTableEntry kTable[] = {{"QVGL15", run_test_body, "00"}, {nullptr, nullptr, nullptr}};

struct ProgramRun {
  ChildResult child;
  std::string result;  // what the body wrote with note()
  std::string next;    // g_next_program after the program
};

// Points to a string that lives in the child during the run, so note() may be called only from a
// body.
std::string* g_notes = nullptr;
void note(const std::string& text) { *g_notes += text; }

// Runs body as program QVGL15 on station 0; set_up false leaves the station
// without its record (no full screen).
ProgramRun run_program_body(const TempDir& dir, const std::function<void()>& body, bool set_up = true,
                     const std::string& keys = "") {
  // Written before the child starts, for station 0, the number that TERMNO gives it.
  if (set_up) qvtest::write_config(dir.path(), {{0, qvtest::terminal_station_record("OFFICE", "03/15/95")}});
  ChildOptions o;
  o.input = keys;
  o.environment = {{"TUSER", dir.path()}, {"TFILES", dir.path()}, {"TPROGS", dir.path()},
                   {"TERMNO", "0"}, {"OSTYPE", ""}};
  std::string file = dir.file("result");
  ProgramRun run;
  // The child has its own memory, so the notes and the next program's name come back through a
  // file. If the run ends inside the body, the file is not written and both strings stay empty.
  run.child = qvtest::run_in_child(
      [&] {
        std::string notes;
        g_notes = &notes;
        g_body = [&] {
          if (set_up) (void)check_station_config();
          body();
        };
        install_program_table(kTable, "QVGL0002.OVR");
        (void)init_station();
        int16_t status = 0;
        std::strcpy(g_next_program, "QVGL1502.OVR");
        // Runs a single program: a hand-over only leaves its name in g_next_program, and the
        // program named is not started.
        run_program(g_next_program, &status);
        qvtest::write_file(file, notes + "\n" + g_next_program);
      },
      o);
  std::string text = qvtest::read_file(file);
  // Cut at the last newline, since a program name holds none while the notes might.
  std::size_t cut = text.rfind('\n');
  if (cut != std::string::npos) {
    run.result = text.substr(0, cut);
    run.next = text.substr(cut + 1);
  }
  return run;
}

// Searches everything the child sent, so it tells that a text was put out at some time, not that
// it is still on the screen.
bool shows(const ProgramRun& run, const std::string& text) { return run.child.output.find(text) != std::string::npos; }

TEST(Message, NumberZeroShowsNothing) {
  TempDir dir;
  write_fixture_messages(dir.path());
  ProgramRun run = run_program_body(dir, [] { note(std::to_string(show_message(58, 0, "X"))); });
  EXPECT_EQ(run.result, "0");
  // Both the line form and the window's footer contain this text, so its absence rules out either.
  EXPECT_FALSE(shows(run, "QVGL15:")) << run.child.output;
}

TEST(Message, LineFormOnRow23) {
  TempDir dir;
  write_fixture_messages(dir.path());
  ProgramRun run = run_program_body(dir, [] { note(std::to_string(show_message(58, 6, "ignored"))); });
  EXPECT_EQ(run.result, "6");
  char expected[128];
  // The bell, module and program, version, origin/number and kind, then the text padded with
  // blanks to 58 characters.
  std::snprintf(expected, sizeof expected, "\aQVGL15:03.03:58/6X-%-58.58s", "Record Locked By Another Station");
  EXPECT_TRUE(shows(run, expected)) << run.child.output;
}

TEST(Message, TextIsPutInLiterallyAndOtherPercentSignsStay) {
  TempDir dir;
  write_fixture_messages(dir.path());
  // The text itself holds "%s" and "%d". They must come out as typed, which shows that the text is
  // not used as a format again; the stored "%d" in front of the place stays as well.
  ProgramRun run = run_program_body(dir, [] { show_message(2, 5, "QVGL%s01.DAT %d"); });
  EXPECT_TRUE(shows(run, "QVGL15:03.03:2/5X-%d Of QVGL%s01.DAT %d Done 100%")) << run.child.output;
}

// The explanation is a window that waits for a key (the run ends there when
// the test's keyboard is exhausted), or row 23 while no window can be opened.
bool shows_explanation(const ProgramRun& run, const std::string& origin, const std::string& number) {
  // The footer pads origin and number to three places, while the line form on row 23 does not.
  char footer[64];
  std::snprintf(footer, sizeof footer, "Message Number:%3s/%3sR:   Program:QVGL15:    Version:03.03:", origin.c_str(),
                number.c_str());
  return shows(run, "Unable To Display Error Description") &&
         (shows(run, footer) || shows(run, "QVGL15:03.03:" + origin + "/" + number + "R-"));
}

TEST(Message, NumberBeyondTheFileShowsTheExplanation) {
  TempDir dir;
  write_fixture_messages(dir.path());
  ProgramRun run = run_program_body(dir, [] { note(std::to_string(show_message(58, 950, ""))); });
  // The result is empty when the run ended while the window waited for its key; only a run that
  // came back has a number to check.
  if (!run.result.empty()) {
    EXPECT_EQ(run.result, "950");
  }
  EXPECT_TRUE(shows_explanation(run, "58", "950")) << run.child.output;
}

TEST(Message, MissingFileShowsTheExplanationWhileTheCachedMessageStillShows) {
  TempDir dir;
  write_fixture_messages(dir.path());
  ProgramRun run = run_program_body(dir, [&] {
    // The cache has to be filled while the file still exists; message 62 is then shown from memory
    // after the file is removed.
    load_message_cache();
    std::remove(dir.file("UTMESSAG.DAT").c_str());
    show_message(0, 62, "");
    // Without this reset the second message would be held back, because the first still counts as
    // showing.
    g_system.message_showing = 0;
    show_message(0, 1, "X.DAT");
  });
  EXPECT_TRUE(shows(run, "QVGL15:03.03:0/62E-Entry Is Not Valid")) << run.child.output;
  EXPECT_TRUE(shows_explanation(run, "0", "1")) << run.child.output;
}

TEST(Message, CacheOfAMissingFileHoldsNothing) {
  TempDir dir;
  ProgramRun run = run_program_body(dir, [] {
    // Without a file the entry stays empty (number 0), yet the cache is marked as loaded, hence "0
    // 1".
    load_message_cache();
    note(std::to_string(g_message_cache[0].number) + " " + std::to_string(g_system.message_cache_loaded));
  });
  EXPECT_EQ(run.result, "0 1");
}

TEST(Message, OneMessageUntilTheUserAcknowledges) {
  TempDir dir;
  write_fixture_messages(dir.path());
  ProgramRun run = run_program_body(
      dir,
      [] {
        note(std::to_string(show_message(58, 1, "A.DAT")));
        // Message 6 returns its number but is not displayed, since message 1 has not been
        // acknowledged yet.
        note(" " + std::to_string(show_message(58, 6, "")));
        // Takes the "\r" given as input; after it the next message is shown again.
        wait_for_return();
        note(" " + std::to_string(show_message(58, 62, "")));
      },
      true, "\r");
  EXPECT_EQ(run.result, "1 6 62");
  EXPECT_TRUE(shows(run, "58/1E-File A.DAT Not Found")) << run.child.output;
  EXPECT_FALSE(shows(run, "58/6X-")) << run.child.output;
  EXPECT_TRUE(shows(run, "58/62E-Entry Is Not Valid")) << run.child.output;
}

TEST(Message, FatalMessageSendsTheUserToTheModuleMenu) {
  TempDir dir;
  write_fixture_messages(dir.path());
  ProgramRun run = run_program_body(dir, [] {
    show_message(36, 4, "QVGL0101.DAT");
    note("came back");
  });
  // An empty result means that "came back" was never noted: the fatal message does not return to
  // its caller. The next program's name shows that the run ended by a hand-over.
  EXPECT_EQ(run.result, "");
  EXPECT_EQ(run.next, "QVGL0002.OVR");
  EXPECT_TRUE(shows(run, "36/4F-Index Of QVGL0101.DAT Is Damaged")) << run.child.output;
}

TEST(Message, FatalMessageLeavesEvenWhileAnotherIsShowing) {
  TempDir dir;
  write_fixture_messages(dir.path());
  ProgramRun run = run_program_body(dir, [] {
    show_message(58, 1, "A.DAT");
    // Message 1 is still showing, so only the kind of message 4 is looked up. It is 'F', so the
    // program is left without the text being displayed.
    show_message(36, 4, "QVGL0101.DAT");
    note("came back");
  });
  EXPECT_EQ(run.result, "");
  EXPECT_EQ(run.next, "QVGL0002.OVR");
  EXPECT_FALSE(shows(run, "36/4F-")) << run.child.output;
}

TEST(Message, FatalMessageOfTheShellGoesToTheMainMenu) {
  TempDir dir;
  write_fixture_messages(dir.path());
  ProgramRun run = run_program_body(dir, [] {
    // Replaces the module that run_test_body has just set; the hand-over compares this name to
    // choose the main menu over the module menu.
    std::strcpy(g_program.module, "VORN");
    show_message(36, 4, "");
  });
  EXPECT_EQ(run.next, "QVORN.OVR");
}

TEST(Message, StationNotSetUpGetsTheConsoleForm) {
  TempDir dir;
  write_fixture_messages(dir.path());
  ProgramRun run = run_program_body(
      dir, [] { note(std::to_string(show_message(50, 1, "UTCONFIG.DAT")) + std::to_string(g_system.message_showing)); },
      false, "x");
  // Two values side by side: the message number 1 and message_showing 0. The console form waits
  // for its key at once and returns before that flag is set.
  EXPECT_EQ(run.result, "10");
  EXPECT_TRUE(shows(run, "\r\n\aQVGL15:03.03:50/1E-File UTCONFIG.DAT Not Found")) << run.child.output;
  EXPECT_TRUE(shows(run, "\r\nPress Press RTN To Continue:")) << run.child.output;
}

TEST(Message, OutOfMemoryEndsTheRun) {
  TempDir dir;
  // No message file is written here, so the text cannot come from one.
  ProgramRun run = run_program_body(dir, [] { fail_out_of_memory(7, 40000); });
  EXPECT_EQ(run.child.exit_status, 1);
  EXPECT_TRUE(shows(run, "\aQVGL15:03.03:7/26R Out Of Memory. Size Needed - 40000")) << run.child.output;
}

// The screen rows while a message window waits for its key, on an xterm
// station of this process's console: body runs as program QVGL15.
std::vector<std::string> window_rows(const TempDir& dir, const std::function<void()>& body) {
  ChildOptions o;
  o.environment = {{"TUSER", dir.path()}, {"TFILES", dir.path()}, {"TERMNO", "0"}};
  std::string file = dir.file("rows");
  qvtest::run_in_child(
      [&] {
        qvtest::ScreenDumpFile dump;
        qvtest::ConsoleStub console(qvtest::xterm_station_record());
        // The window throws away keys typed ahead before it waits, so the key that closes it has
        // to come later.
        console.type_later("x");
        set_program_identity("QVGL", "03.03", 15, "Test");
        // Called directly, without run_program around it, unlike the bodies of run_program_body.
        body();
        std::string rows;
        for (const std::string& row : dump.read().rows) rows += row + "\n";
        qvtest::write_file(file, rows);
      },
      o);
  std::vector<std::string> rows;
  std::string text = qvtest::read_file(file);
  // Takes only pieces that end in a newline, so the 24 rows written above give exactly 24 strings.
  for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
    rows.push_back(text.substr(at, end - at));
  return rows;
}

// The window's text on a row (inside its frame: columns 10 to 69).
std::string window_text(const std::vector<std::string>& rows, std::size_t row) {
  // A missing row reads like a blank one, which is why the tests check the number of rows first.
  if (row >= rows.size()) return "";
  std::string r = rows[row];
  // The frame characters are UTF-8; the text is ASCII between them.
  std::size_t first = r.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz%");
  // Skips the frame and blanks up to the first letter or '%'; a text that begins with a digit
  // would lose its start.
  return first == std::string::npos ? "" : r.substr(first);
}

TEST(Message, WindowFormWithItsContinuationsDividerAndFooter) {
  TempDir dir;
  write_fixture_messages(dir.path());
  std::vector<std::string> rows = window_rows(dir, [] { show_message(2, 3, "QVGL0101.DAT"); });
  ASSERT_EQ(rows.size(), 24u);
  // Three text lines (the chain holds one continuation), the divider and
  // the footer: h = 5, the window's top row 10 - 3.
  EXPECT_EQ(window_text(rows, 8).find("Record QVGL0101.DAT Is Damaged "), 0u) << rows[8];
  // Record 7, reached through the next number of message 3; the inserted text fills its "%s" too.
  EXPECT_EQ(window_text(rows, 9).find("Rebuild The Index Of QVGL0101.DAT "), 0u) << rows[9];
  // The line count is 3 but the chain ends after one continuation, so the third line stays blank.
  EXPECT_EQ(window_text(rows, 10), "");
  EXPECT_NE(rows[11].find("\u2500\u2500\u2500"), std::string::npos) << rows[11];
  // Origin 2 and number 3 are each padded to three places.
  EXPECT_NE(rows[12].find("Message Number:  2/  3E:   Program:QVGL15:    Version:03.03:"), std::string::npos)
      << rows[12];
  EXPECT_NE(rows[13].find("Touch any key to continue:"), std::string::npos) << rows[13];
}

// Message 1 has no window mark, so it is the open pop-up window alone that keeps it off row 23.
// One text line, the divider and the footer take rows 9 to 11.
TEST(Message, APlainMessageOpensAWindowOverAPopUpWindow) {
  TempDir dir;
  write_fixture_messages(dir.path());
  std::vector<std::string> rows = window_rows(dir, [] {
    open_window(2, 2, 5, 30, 0);
    show_message(58, 1, "A.DAT");
  });
  ASSERT_EQ(rows.size(), 24u);
  EXPECT_NE(rows[9].find("File A.DAT Not Found"), std::string::npos) << rows[9];
  EXPECT_NE(rows[11].find("Message Number: 58/  1E:"), std::string::npos) << rows[11];
}

struct FillCase {
  const char* stored;
  const char* text;
  const char* line;
};

// Writing a null char pointer to a stream is undefined, so the null text is printed as a word.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.stored << " / " << (c.text ? c.text : "null"); }

class MessageText : public testing::TestWithParam<FillCase> {};

TEST_P(MessageText, FillsTheFirstPlaceOnly) {
  // Sixty characters and the ending zero.
  char line[61];
  fill_message_text(GetParam().stored, GetParam().text, line);
  EXPECT_STREQ(line, GetParam().line);
}

const std::string kSixty(60, 'L');

// Only the first "%s" is a place: a second one, one inside the inserted text, "%d" and a lone '%'
// at the end all stay. A null text counts as empty, and the 70 digits are cut to 60.
INSTANTIATE_TEST_SUITE_P(
    Message, MessageText,
    testing::Values(FillCase{"File %s Not Found", "QVGL0101.DAT", "File QVGL0101.DAT Not Found"},
                    FillCase{"100% Of %s %d", "A%sB", "100% Of A%sB %d"},
                    FillCase{"%s And %s", "One", "One And %s"},
                    FillCase{"No Place", "ignored", "No Place"},
                    FillCase{"File %s", nullptr, "File "},
                    FillCase{"%s", "0123456789012345678901234567890123456789012345678901234567890123456789",
                             "012345678901234567890123456789012345678901234567890123456789"},
                    FillCase{"Ends With %", "x", "Ends With %"}));

TEST(Message, StoredTextIsCutToItsLineWithoutAnEndingZero) {
  // Kind, window mark and line count take bytes 0 to 2, the text bytes 3 to 63 and the next
  // record's number bytes 64 to 67. The fill leaves 61 text bytes without a zero.
  uint8_t bytes[68];
  std::memset(bytes, 'T', sizeof bytes);
  bytes[0] = 'E';
  bytes[1] = 'W';
  bytes[2] = 2;
  bytes[64] = 0;
  bytes[65] = 0;
  bytes[66] = 1;
  bytes[67] = 2;
  MessageRecord r;
  unpack_message_record(bytes, &r);
  EXPECT_EQ(std::string(r.text), std::string(60, 'T'));
  // The number is stored with its high byte first: 0, 0, 1, 2 is 1 * 256 + 2 = 258.
  EXPECT_EQ(r.next, 258);
  EXPECT_EQ(r.kind, 'E');
  EXPECT_EQ(r.window, 'W');
  EXPECT_EQ(r.line_count, 2);
  uint8_t packed[68];
  pack_message_record(r, packed);
  // Packing puts a zero in the last text byte, which also ends the string read by the next check.
  EXPECT_EQ(packed[63], 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(packed + 3)), std::string(60, 'T'));
}

}  // namespace

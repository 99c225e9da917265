// The line editor, driven by a terminal station's keys: what is stored, the
// result, and what the screen shows.
#include "lib/console/editor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "lib/console/screen.h"
#include "lib/run/settings.h"
#include "tests/support/console_station.h"
#include "tests/support/console_stub.h"
#include "tests/support/screen_dump.h"

namespace {

// Keys as the bytes a terminal sends. The multi-byte ones begin with ESC and must reach the editor
// as a single translated key.
const std::string kUp = "\x1b[A";
const std::string kDown = "\x1b[B";
const std::string kLeft = "\x1b[D";
const std::string kRight = "\x1b[C";
const std::string kF1 = "\x1bOP";
const std::string kF2 = "\x1bOQ";
const std::string kF6 = "\x1b[17~";
const std::string kF7 = "\x1b[18~";
const std::string kF8 = "\x1b[19~";
const std::string kF9 = "\x1b[20~";
const std::string kDel = "\x1b[3~";
const std::string kRub = "\x7f";
const std::string kRtn = "\r";
const std::string kTab = "\t";

std::string times(int n, const std::string& key) {
  std::string s;
  for (int i = 0; i < n; ++i) s += key;
  return s;
}

// One editing session. The row, column and length go to the editor unchanged, so their signs and a
// column of 80 or more select its variants. The text and the field must fit a buffer of 32 bytes
// with the terminator.
struct EditCase {
  const char* name;
  std::string text;       // the buffer before
  int16_t row, col, attributes, length;
  std::string typed;
  std::string stored;     // the buffer after
  int16_t result;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class LineEditor : public testing::TestWithParam<EditCase> {};

// The result is checked first because that call does the editing; the buffer and the unread keys
// are looked at afterwards. A key left unread means that the editor returned too early.
TEST_P(LineEditor, StoresAndAnswers) {
  const EditCase& c = GetParam();
  qvtest::ConsoleStub console(qvtest::xterm_station_record());
  char buffer[32] = {};
  std::strcpy(buffer, c.text.c_str());
  console.type(c.typed);
  EXPECT_EQ(edit_text_field(c.row, c.col, c.attributes, c.length, buffer), c.result);
  EXPECT_EQ(std::string(buffer), c.stored);
  EXPECT_EQ(console.unread(), "");
}

// Many scripts press F9 before RTN because change mode would cut the text at the cursor and hide
// the effect of the key under test. In "typing replaces", right moves to B, x and y overwrite B
// and C, and insert mode lets RTN keep "AxyDE". Down never cuts, so X over "ABC" is stored as
// "XBC" without F9. Column 90 is column 10 with a look-up. In the last case ESC is not printable,
// so only O and x of the failed sequence enter the text.
INSTANTIATE_TEST_SUITE_P(
    Fields, LineEditor,
    testing::Values(
        EditCase{"change mode RTN ends the text at the cursor", "ABCDE", 5, 10, 0, 10, times(2, kRight) + kRtn, "AB", 0},
        EditCase{"insert mode RTN keeps the text", "ABCDE", 5, 10, 0, 10, kF9 + times(2, kRight) + kRtn, "ABCDE", 0},
        EditCase{"RTN at the first position keeps the text", "ABCDE", 5, 10, 0, 10, kRtn, "ABCDE", 0},
        EditCase{"typing replaces in change mode", "ABCDE", 5, 10, 0, 10, kRight + "xy" + kF9 + kRtn, "AxyDE", 0},
        EditCase{"typing inserts in insert mode", "ABCDE", 5, 10, 0, 10, kF9 + kRight + "xy" + kRtn, "AxyBCDE", 0},
        EditCase{"typing grows the text at its end", "AB", 5, 10, 0, 5, times(2, kRight) + "CD" + kRtn, "ABCD", 0},
        EditCase{"a full field in insert mode refuses", "ABC", 5, 10, 0, 3, kF9 + "D" + kRtn, "ABC", 0},
        EditCase{"change mode stops at the field's end", "ABC", 5, 10, 0, 3, times(3, kRight) + "D" + kRtn, "ABC", 0},
        EditCase{"a field jump is stored whole with the cursor at its end", "", 5, 10, 0, 10,
                 std::string(";12") + kRtn, ";12", 0},
        EditCase{"a field jump is ended at the cursor", ";12", 5, 10, 0, 10, kF9 + kRight + kRtn, ";", 0},
        EditCase{"down without a change", "ABC", 5, 10, 0, 5, kDown, "ABC", -45},
        EditCase{"down with a change", "ABC", 5, 10, 0, 5, std::string("X") + kDown, "XBC", 0},
        EditCase{"upper case", "", 5, 10, 0x41, 5, std::string("ab1") + kRtn, "AB1", 0},
        EditCase{"a function key without a role changes nothing", "ABC", 5, 10, 0, 5,
                 kF2 + "\x1bOR" + kF6 + kRtn, "ABC", 0},
        EditCase{"rub-out at the first position", "ABC", 5, 10, 0, 5, kRub + kF9 + kRtn, "ABC", 0},
        EditCase{"rub-out at the end", "ABC", 5, 10, 0, 5, times(3, kRight) + kRub + kRtn, "AB", 0},
        EditCase{"rub-out inside", "ABCDE", 5, 10, 0, 10, kF9 + times(2, kRight) + kRub + kRtn, "ACDE", 0},
        EditCase{"delete at the cursor", "ABCDE", 5, 10, 0, 10, kF9 + kRight + kDel + kRtn, "ACDE", 0},
        EditCase{"delete at the end", "ABC", 5, 10, 0, 5, kF9 + times(3, kRight) + kDel + kRtn, "ABC", 0},
        EditCase{"left stops at the first position", "ABC", 5, 10, 0, 5, times(2, kLeft) + "X" + kF9 + kRtn, "XBC", 0},
        EditCase{"F7 clears to the end", "ABCDE", 5, 10, 0, 10, kF9 + times(2, kRight) + kF7 + kRtn, "AB", 0},
        EditCase{"F8 restores the text", "ABCDE", 5, 10, 0, 10, std::string("XY") + kF8 + kRtn, "ABCDE", 0},
        EditCase{"Tab at the first position backs out", "ABC", 5, 10, 0, 5, std::string("X") + kLeft + kTab, "ABC", 45},
        EditCase{"Tab elsewhere is ignored", "ABC", 5, 10, 0, 5, kRight + kTab + kF9 + kRtn, "ABC", 0},
        EditCase{"up stores and backs out", "ABC", 5, 10, 0, 5, std::string("X") + kUp, "XBC", 45},
        EditCase{"up does not store a field jump", "ABC", 5, 10, 0, 5, std::string(";") + kUp, "ABC", 45},
        EditCase{"a negative length starts empty", "OLD", 5, 10, 0, -5, kRtn, "", 0},
        EditCase{"a negative length takes the typed text", "OLD", 5, 10, 0, -5, std::string("N") + kRtn, "N", 0},
        EditCase{"a negative row ends at the cursor in insert mode", "ABCDE", -5, 10, 0, 10,
                 kF9 + times(2, kRight) + kRtn, "AB", 0},
        EditCase{"a negative row and RTN at the first position empty the field", "ABCDE", -5, 10, 0, 10, kRtn, "", 0},
        EditCase{"F1 drops the text", "ABC", 5, 10, 0, 5, std::string("X") + kF1, "ABC", -1},
        EditCase{"F1 in a look-up field stores it", "ABC", 5, 90, 0, 5, std::string("X") + kF1, "XBC", -1},
        EditCase{"F6 in a look-up field stores it", "", 5, 90, 0, 5, std::string("AB") + kF6, "AB", -6},
        EditCase{"Ctrl-Z away from the first position is ignored", "ABC", 5, 10, 0, 5,
                 kRight + "\x1a" + kF9 + kRtn, "ABC", 0},
        EditCase{"bytes of a failed sequence are typed", "", 5, 10, 0, 5, std::string("\x1bOx") + kRtn, "Ox", 0}),
    [](const testing::TestParamInfo<EditCase>& info) {
      std::string n = info.param.name;
      // Blanks, commas and hyphens become underscores, so two names that differ only in these
      // would clash.
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// The row is read after the return, when blanks have replaced the fill characters. In the cell
// value the low byte 0x41 is the letter A and the high byte 0x0F its attribute, without the edit
// mark. "Ins" is still there because leaving the field does not clear the mode.
TEST(LineEditorScreen, ShowsTheFieldWhileEditingAndInItsAttributesAfter) {
  qvtest::ConsoleStub console(qvtest::pc_station_record(2));
  char buffer[16] = "AB";
  console.type(kF9 + kRtn);
  EXPECT_EQ(edit_text_field(5, 10, 1, 6, buffer), 0);
  EXPECT_EQ(console.row(5).substr(10, 6), "AB    ");
  EXPECT_EQ(platform::video_memory().cell(5, 10), 0x0F41);
  EXPECT_EQ(console.row(21).substr(72, 3), "Ins");
}

// The dump comes from the wait for RTN, so it shows the field still being edited although the call
// has returned. One step right from column 10 puts the cursor at 11. RTN then cuts the buffer to
// "A", which does not matter here.
TEST(LineEditorScreen, TheFillCharacterMarksTheEmptyRestWhileEditing) {
  qvtest::ScreenDumpFile file;
  qvtest::ConsoleStub console(qvtest::pc_station_record(2));
  char buffer[16] = "AB";
  console.type(kRight + kRtn);
  (void)edit_text_field(5, 10, 0, 6, buffer);
  qvtest::ScreenDump dump = file.read();
  EXPECT_EQ(dump.rows[5].substr(10, 6), "AB....");
  EXPECT_EQ(dump.attributes[5][10], 0x70);  // attributes | 8: the field being edited
  EXPECT_EQ(dump.attributes[5][12], 0x70);
  EXPECT_EQ(dump.cursor_row, 5);
  EXPECT_EQ(dump.cursor_col, 11);
  EXPECT_EQ(dump.rows[21].substr(72, 3), "Chg");
}

// Column 90 makes this a look-up field at column 10. The offer "F6=Look-Up" is ten characters from
// column 17, and leaving draws ten line characters over exactly those.
TEST(LineEditorScreen, ALookUpFieldOffersF6AndPutsTheLineBack) {
  qvtest::ConsoleStub console(qvtest::pc_station_record(2));
  char buffer[16] = "";
  console.type(kRtn);
  (void)edit_text_field(5, 90, 0, 6, buffer);
  EXPECT_EQ(console.row(21).substr(17, 10), std::string(10, static_cast<char>(qvtest::kTestHorizontal)));
}

TEST(LineEditorScreen, LeavingTheFieldClearsTheMessageOnRow23) {
  qvtest::ConsoleStub console(qvtest::pc_station_record(2));
  print_at(23, 0, 1, "%s", "Wrong entry");
  // Set by hand, since the editor clears row 23 only when this flag is up and no window is
  // current.
  g_system.message_showing = 1;
  char buffer[16] = "";
  console.type("x" + kRtn);
  (void)edit_text_field(5, 10, 0, 6, buffer);
  EXPECT_EQ(console.row(23), std::string(80, ' '));
  EXPECT_EQ(g_system.message_showing, 0);
}

// Positions count from the window's corner: row 5 + 6 = 11, and column 10 + 30 - 7 = 33.
TEST(LineEditorScreen, InAPopUpTheModeShowsOnTheWindowsLastRow) {
  qvtest::ConsoleStub console(qvtest::pc_station_record(2));
  open_window(5, 10, 6, 30, 16);
  char buffer[16] = "";
  console.type(kRtn);
  (void)edit_text_field(2, 2, 0, 6, buffer);
  EXPECT_EQ(console.row(11).substr(33, 3), "Chg");
}

TEST(AbortExit, AbortGoesBackToTheField) {
  qvtest::ConsoleStub console(qvtest::pc_station_record(2));
  char buffer[16] = "AB";
  // The x is no valid answer, so the prompt rings and asks again; the a then returns to the same
  // field, where F9 and RTN are still waiting to be read.
  console.type(std::string("\x1a") + "xa");
  console.type(kF9 + kRtn);
  EXPECT_EQ(edit_text_field(5, 10, 0, 6, buffer), 0);
  EXPECT_EQ(std::string(buffer), "AB");
  EXPECT_EQ(console.row(23), std::string(80, ' '));
  EXPECT_EQ(console.unread(), "");
}

// The prompt is 44 characters long, so the fill character is at column 44, and the backspace
// returns the cursor to it. The A is needed for the call to return at all.
TEST(AbortExit, ThePromptOnRow23WithTheFillCharacter) {
  qvtest::ScreenDumpFile file;
  qvtest::ConsoleStub console(qvtest::pc_station_record(2));
  console.type("A");
  ask_abort_exit(1);
  qvtest::ScreenDump dump = file.read();
  EXPECT_EQ(dump.rows[23].substr(0, 45), "Abort exit, Quit, Product menu, Module menu:.");
  EXPECT_EQ(dump.cursor_row, 23);
  EXPECT_EQ(dump.cursor_col, 44);
}

// Quitting ends the process, so the statement runs in a child process of the death test. The
// console is made inside the block and so belongs to that child.
TEST(AbortExit, QuitEndsTheRun) {
  EXPECT_EXIT(
      {
        qvtest::ConsoleStub console(qvtest::xterm_station_record());
        console.type("q");
        ask_abort_exit(1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace

// Menus and the Y/N question, run as a program under the dispatcher so that
// jumps and Quit hand over as they do in the system: a hand-over shows as
// the next program's logical name.
#include "lib/console/menu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "lib/console/editor.h"
#include "lib/dispatch/dispatcher.h"
#include "lib/run/program.h"
#include "tests/support/console_station.h"
#include "tests/support/console_stub.h"
#include "tests/support/screen_dump.h"

namespace {

// Index 0 is null because entries count from 1; run_menu therefore passes the size less one as the
// count. The fifth entry is the one toggle_sure_prompt replaces.
const std::vector<const char*> kMaintenance = {nullptr, "Add", "Change", "Delete", "View", "Turn Sure Off"};
// "Print" competes with program jumps for answers that begin with 'P'.
const std::vector<const char*> kWithPrint = {nullptr, "Add", "Print", "Change"};
// The last entry begins with '#', so a typed number n comes back as 3 + n.
const std::vector<const char*> kNumbered = {nullptr, "Add", "Change", "# Of Line"};

// Lies outside what the menu (0 and up) and the yes/no question (0 or 1) return, so it can only
// mean that the call never came back.
constexpr int16_t kHandedOver = -999;

// Functions in the program table take no arguments, so a test passes its entries and mode in
// through these globals and reads the result from g_result.
const std::vector<const char*>* g_entries = nullptr;
int16_t g_mode = 0;
int16_t g_result = kHandedOver;

int16_t run_menu() {
  // The assignment happens only when the menu returns; after Quit to another menu or a jump,
  // g_result keeps the value set before the run.
  g_result = select_menu_entry(g_entries->data(), static_cast<int16_t>(g_entries->size() - 1), g_mode);
  return 0;
}

int16_t run_yes_no() {
  g_result = confirm_yes_no();
  return 0;
}

int16_t g_abort_flag = 1;
int16_t run_abort_exit() {
  g_result = ask_abort_exit(g_abort_flag);
  return 0;
}

// The null row ends the table. The tests reach a row by its logical name: "TEST0102.OVR" runs
// TEST01, the yes/no question.
const ProgramTableEntry kTable[] = {
    {"TEST00", run_menu, "00"},
    {"TEST01", run_yes_no, "00"},
    {"TEST02", run_abort_exit, "00"},
    {nullptr, nullptr, nullptr},
};

// Runs one program of the table as the dispatcher does; the next program's
// name after a hand-over, "" when the program returned.
std::string run(const char* name) {
  install_program_table(kTable, "TEST0002.OVR");
  set_program_identity("TEST", "01.00", 0, "Menu Test");
  // Both this name and g_result outlive a run, so they are reset here; a value left by the case
  // before would look like a hand-over or an answer.
  g_next_program[0] = 0;
  g_result = kHandedOver;
  // Starts at a value other than the expected 0, so the check below also shows that run_program
  // stored a status.
  int16_t status = -1;
  run_program(name, &status);
  EXPECT_EQ(status, 0);
  return g_next_program;
}

struct MenuCase {
  const char* name;
  const std::vector<const char*>* entries;
  int16_t mode;
  std::string typed;   // '|': the keys after it come once the program waits (a message's window)
  int16_t result;      // kHandedOver when the menu hands over
  std::string next;    // the next program then
};

// Makes a failing case print its name instead of the bytes of the struct.
void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }

class Menu : public testing::TestWithParam<MenuCase> {};

TEST_P(Menu, ChoosesAnEntryOrHandsOver) {
  const MenuCase& c = GetParam();
  qvtest::ConsoleStub console(qvtest::xterm_station_record());
  console.type_in_bursts(c.typed);
  g_entries = c.entries;
  g_mode = c.mode;
  std::string next = run("TEST0002.OVR");
  EXPECT_EQ(g_result, c.result);
  EXPECT_EQ(next, c.next);
  // Keys left over would mean that the menu returned too early, for instance on the refused "CX"
  // before it read the "V" behind it.
  EXPECT_EQ(console.unread(), "");
}

const std::vector<const char*>* const M = &kMaintenance;
const std::vector<const char*>* const P = &kWithPrint;
const std::vector<const char*>* const N = &kNumbered;

// A refused answer is followed by a good one, mostly "A", so the result 1 shows that the menu
// asked again. "PAB1" fails by its length, while "PAB1D" has a valid length but a digit in the
// module's third place. In mode 3 the jump brings up a message, which the lone "\r" between the
// bars acknowledges. Mode 5 is none of the four menu modes, so Quit prints its line and the loop
// goes on.
INSTANTIATE_TEST_SUITE_P(
    Answers, Menu,
    testing::Values(
        MenuCase{"a leading part", M, 1, "C\r", 2, ""}, MenuCase{"a longer leading part", M, 1, "CH\r", 2, ""},
        MenuCase{"the first of two", M, 1, "T\r", 5, ""},
        MenuCase{"no entry asks again", M, 1, "CX\rV\r", 4, ""},
        MenuCase{"lower case counts as upper", M, 1, "d\r", 3, ""},
        MenuCase{"an empty answer asks again", M, 1, "\rA\r", 1, ""},
        MenuCase{"F1 shows help and asks again", M, 1, "\x1bOP|x|A\r", 1, ""},
        MenuCase{"P takes the Print entry", P, 1, "P\r", 2, ""},
        MenuCase{"PR takes the Print entry", P, 1, "PR\r", 2, ""},
        MenuCase{"P05 jumps to program 5", P, 1, "P05\r", kHandedOver, "TEST0502.OVR"},
        MenuCase{"P7 jumps to program 7", P, 1, "P7\r", kHandedOver, "TEST0702.OVR"},
        MenuCase{"P07 jumps to program 7", P, 1, "P07\r", kHandedOver, "TEST0702.OVR"},
        MenuCase{"a module alone names its program 0", M, 1, "PABCD\r", kHandedOver, "ABCD0002.OVR"},
        MenuCase{"a module and a number", M, 1, "PA1CD12\r", kHandedOver, "A1CD1202.OVR"},
        MenuCase{"a number above 99 is refused", M, 1, "P123\rA\r", 1, ""},
        MenuCase{"a module of three characters is refused", M, 1, "PAB1\rA\r", 1, ""},
        MenuCase{"a digit in the module's third place is refused", M, 1, "PAB1D\rA\r", 1, ""},
        MenuCase{"mode 3 refuses jumps", M, 3, "P05\r|\r|A\r", 1, ""},
        MenuCase{"a number in a numbered menu", N, 1, "12\r", 15, ""},
        MenuCase{"number 0", N, 1, "0\r", 3, ""},
        MenuCase{"a number above 99 asks again", N, 1, "100\rA\r", 1, ""},
        MenuCase{"a number in a menu without a number entry", M, 1, "12\rA\r", 1, ""},
        MenuCase{"a hash asks for a number", N, 1, "#\rA\r", 1, ""},
        MenuCase{"Quit in mode 1", M, 1, "Q\r", 0, ""}, MenuCase{"Quit in mode 3", M, 3, "Q\r", 0, ""},
        MenuCase{"Quit in mode 0 goes to the module menu", M, 0, "Q\r", kHandedOver, "TEST0002.OVR"},
        MenuCase{"Quit in mode 2 goes to the main menu", M, 2, "Q\r", kHandedOver, "QVORN.OVR"},
        MenuCase{"Quit in another mode asks again", M, 5, "Q\rA\r", 1, ""}),
    [](const testing::TestParamInfo<MenuCase>& info) {
      // Test names may hold only letters, digits and underscores, so "a leading part" becomes
      // "a_leading_part". Names must still differ after this change.
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(MenuScreen, TheLineOnRow22AndTheAnswerShownAfter) {
  qvtest::ScreenDumpFile file;
  qvtest::ConsoleStub console(qvtest::xterm_station_record());
  console.type("CH");
  g_entries = &kMaintenance;
  g_mode = 1;
  // The dump of the wait for the last key shows the line and the answer so far.
  console.type("\r");
  run("TEST0002.OVR");
  qvtest::ScreenDump dump = file.read();
  // The line takes 50 columns, the field 15 ("CH" and 13 dots), and one blank follows, 66 in all.
  EXPECT_EQ(dump.rows[22].substr(0, 66), "Select- Quit,Add,Change,Delete,View,Turn Sure Off:CH............. ");
  // Column 50 is the first one of the answer field, right behind the colon.
  EXPECT_EQ(dump.attributes[22][50], 1 | 8);
  // The blank after the text shows that the longer menu line was cleared first.
  EXPECT_EQ(console.row(22).substr(0, 17), "Change Selected. ");
}

TEST(MenuScreen, QuitAndTheNumberMessageAreShownHighlighted) {
  qvtest::ScreenDumpFile file;
  qvtest::ConsoleStub console(qvtest::xterm_station_record());
  console.type("#\rQ\r");
  g_entries = &kNumbered;
  g_mode = 1;
  run("TEST0002.OVR");
  // The dump dates from the wait for the second answer, when the message still stood on row 23;
  // the console checks below look at the screen after the menu has returned.
  EXPECT_EQ(file.read().rows[23].substr(0, 40), "Please Enter A Number From The Above Men");
  EXPECT_EQ(console.row(22).substr(0, 15), "Quit Selected. ");
  EXPECT_EQ(console.attribute(22, 0), 1);
  // The answer's field cleared the message when it was left.
  EXPECT_EQ(console.row(23), std::string(80, ' '));
}

struct YesNoCase {
  const char* name;
  std::string typed;  // '|': the keys after it come once the program waits (a message's window)
  int16_t result;
  bool message;  // a wrong answer was answered with a message
};

void PrintTo(const YesNoCase& c, std::ostream* os) { *os << c.name; }

class YesNo : public testing::TestWithParam<YesNoCase> {};

TEST_P(YesNo, AnswersOneForYAndZeroForN) {
  qvtest::ScreenDumpFile file;
  qvtest::ConsoleStub console(qvtest::xterm_station_record());
  console.type_in_bursts(GetParam().typed);
  run("TEST0102.OVR");
  EXPECT_EQ(g_result, GetParam().result);
  EXPECT_EQ(console.unread(), "");
  qvtest::ScreenDump dump = file.read();
  // The answer is read inside the question, at column 73.
  EXPECT_EQ(dump.rows[22].substr(60, 13), "ARE YOU SURE ");
  // Column 73 holds the answer, so the two comparisons leave it out.
  EXPECT_EQ(dump.rows[22].substr(74, 6), " (Y/N)");
  // A wrong answer is answered with message 62 of origin 44.
  EXPECT_EQ(console.output().find("44/ 62") != std::string::npos, GetParam().message);
  // The question is gone after the final answer, whichever it was.
  EXPECT_EQ(console.row(22).substr(60, 20), std::string(20, ' '));
}

// "x" is accepted by the field but is neither Y nor N, and Tab leaves the field with another
// result; both end in the message, which the "\r" between the bars acknowledges. F1 shows help
// instead, closed by the "x", and the question comes back without a message.
INSTANTIATE_TEST_SUITE_P(Answers, YesNo,
                         testing::Values(YesNoCase{"y", "y\r", 1, false}, YesNoCase{"N", "N\r", 0, false},
                                         YesNoCase{"x_then_y", "x\r|\r|y\r", 1, true},
                                         YesNoCase{"F1_then_n", "\x1bOP|x|n\r", 0, false},
                                         YesNoCase{"Tab_then_Y", "\t|\r|Y\r", 1, true}),
                         [](const testing::TestParamInfo<YesNoCase>& info) { return std::string(info.param.name); });

struct AbortCase {
  const char* name;
  const char* module;
  std::string typed;
  int16_t result;
  std::string next;
};

void PrintTo(const AbortCase& c, std::ostream* os) { *os << c.name; }

class AbortExitChoice : public testing::TestWithParam<AbortCase> {};

TEST_P(AbortExitChoice, ReturnsOrHandsOver) {
  const AbortCase& c = GetParam();
  qvtest::ConsoleStub console(qvtest::xterm_station_record());
  console.type(c.typed);
  g_abort_flag = 1;
  // Repeats the steps of run() because the module differs from case to case, and the module menu's
  // name is made from it.
  install_program_table(kTable, "TEST0002.OVR");
  set_program_identity(c.module, "01.00", 3, "Abort Test");
  g_next_program[0] = 0;
  g_result = kHandedOver;
  int16_t status = -1;
  run_program("TEST0202.OVR", &status);
  EXPECT_EQ(g_result, c.result);
  EXPECT_EQ(std::string(g_next_program), c.next);
  EXPECT_EQ(console.unread(), "");
}

// The product menu is "QVORN.OVR", while the module menu follows the current module: TEST gives
// "TEST0002.OVR", and VORN gives the product menu again. In "xA" the first key is no choice, so
// only the second one ends the question.
INSTANTIATE_TEST_SUITE_P(Choices, AbortExitChoice,
                         testing::Values(AbortCase{"abort", "TEST", "a", 0, ""},
                                         AbortCase{"another key rings and asks again", "TEST", "xA", 0, ""},
                                         AbortCase{"product menu", "TEST", "p", kHandedOver, "QVORN.OVR"},
                                         AbortCase{"module menu", "TEST", "M", kHandedOver, "TEST0002.OVR"},
                                         AbortCase{"module menu of the shell", "VORN", "m", kHandedOver,
                                                   "QVORN.OVR"}),
                         [](const testing::TestParamInfo<AbortCase>& info) {
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

// Called directly and not through the program table, since the abort choice returns to its caller.
// The argument 0 selects the console text; the cases above pass 1.
TEST(AbortExitText, AsConsoleTextThePromptIsWipedWithBlanks) {
  qvtest::ConsoleStub console(qvtest::xterm_station_record());
  console.type("a");
  EXPECT_EQ(ask_abort_exit(0), 0);
  // The dot marks the place of the answer, and the backspace puts the cursor back on it.
  EXPECT_NE(console.output().find("\r\nAbort exit, Quit, Product menu, Module menu:.\b"), std::string::npos);
  // A carriage return, 70 blanks and another carriage return overwrite the prompt and leave the
  // cursor at the start of the line.
  EXPECT_NE(console.output().find("\r" + std::string(70, ' ') + "\r"), std::string::npos);
}

TEST(SurePrompt, SwitchesTheFlagAndTheFifthEntry) {
  // A copy, because the switch writes a new pointer into element 5 and kMaintenance is shared by
  // the other tests.
  std::vector<const char*> menu = kMaintenance;
  char sure = 'Y';
  toggle_sure_prompt(&sure, menu.data());
  EXPECT_EQ(sure, 'N');
  EXPECT_STREQ(menu[5], "Turn Sure On");
  toggle_sure_prompt(&sure, menu.data());
  EXPECT_EQ(sure, 'Y');
  EXPECT_STREQ(menu[5], "Turn Sure Off");
  // A flag that was never set counts as off, so the first switch turns it to 'Y'.
  sure = 0;
  toggle_sure_prompt(&sure, menu.data());
  EXPECT_EQ(sure, 'Y');
}

// Position 0 is not looked at. "PQV-L" fails at the dash in position 3, and "P05" fails there too,
// on its ending zero.
TEST(ProgramCode, LettersOrDigitsAtPositionsOneToFour) {
  EXPECT_EQ(is_program_code("PQVGL05"), 1);
  EXPECT_EQ(is_program_code("P1A2B"), 1);
  EXPECT_EQ(is_program_code("PQV-L"), 0);
  EXPECT_EQ(is_program_code("P05"), 0);
}

}  // namespace

// Help texts on an xterm station: the key's text in a window, the general
// and the module's file, THELP's key window, short files, the program help
// of the module menus and a field's help from the form editor.
#include "lib/console/help.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "lib/console/text_window.h"
#include "lib/forms/form_editor.h"
#include "lib/forms/variables.h"
#include "lib/run/settings.h"
#include "tests/support/form_fixtures.h"
#include "tests/support/screen_dump.h"
#include "tests/support/system_fixtures.h"

namespace {

// ESC O P is F1 on an xterm. The station's escape key is two ESC bytes, so one alone would not
// close a window.
const char kF1[] = "\x1bOP";
const char kEscape[] = "\x1b\x1b";

// A key line gives program, section, letter and number; the lines after it that start with '|' are
// that key's text.
std::string module_help() {
  std::string s =
      "help QVGL\n"
      "key 5 1 D 10\n"
      "|FIELD TEN\n"
      "|The code of the record.\n"
      "key 5 2 V 3\n"
      "|VARIABLE THREE\n"
      "key 0 5 X 0\n"
      "|PROGRAM FIVE\n"
      "key 0 0 O 0\n"
      "|MENU HELP\n"
      "key 5 1 D 11\n";
  // Forty lines are more than one window holds, which ALongTextPages relies on.
  for (int i = 1; i <= 40; ++i) s += "|Line " + std::to_string(i) + "\n";
  return s;
}

const char kUtilHelp[] =
    "help UTIL\n"
    "key 0 0 X 0\n"
    "|STANDARD KEYS\n"
    "key 0 0 W 0\n"
    "|LOOK-UP LIST\n";

// Program 5, form 2 and variable 3 together make the help key (5, 2, 'V', 3), the text VARIABLE
// THREE above.
const char kForms[] =
    "screens QVGL 5\n"
    "form 2 area 2,0 20,79\n"
    "field 2,10 var 3 I4 entry=I show=D\n";

class HelpTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(session_.ready()) << session_.errors(); }
  // The environment outlives a test, so a THELP left set would turn later show_help calls into key
  // windows.
  void TearDown() override { unsetenv("THELP"); }
  // Shows the help with the keys; the screen at the last key wait.
  qvtest::ScreenDump show(int16_t program, int16_t section, char letter, int16_t number,
                          const std::vector<std::string>& keys, int16_t* result) {
    // The keys are queued before the call because show_help returns only after its window has been
    // closed by one.
    qvtest::ScreenDumpFile dump;
    for (const std::string& k : keys) session_.console().type_later(k);
    *result = show_help(program, section, letter, number);
    return dump.read();
  }
  static bool shows(const qvtest::ScreenDump& d, int row, const std::string& text) {
    return d.rows[row].find(text) != std::string::npos;
  }

  qvtest::FormSession session_{{{"h.def", module_help()}, {"u.def", kUtilHelp}, {"s.def", kForms}}};
};

TEST_F(HelpTest, TheKeysTextInAWindow) {
  // show_help gives 0 or -1 here, so starting from -9 the check cannot pass on an untouched value.
  int16_t result = -9;
  qvtest::ScreenDump d = show(5, 1, 'D', 10, {"x"}, &result);
  EXPECT_EQ(result, 0);
  // Two lines: the window's top row is 10 - (2 + 1) / 2.
  EXPECT_TRUE(shows(d, 10, "FIELD TEN")) << d.rows[10];
  EXPECT_TRUE(shows(d, 11, "The code of the record.")) << d.rows[11];
  EXPECT_TRUE(shows(d, 12, "Touch any key to continue:")) << d.rows[12];
  EXPECT_TRUE(shows(d, 13, "F1=Standard Keys")) << d.rows[13];
  // Nothing left unread means the window did take the key that closed it.
  EXPECT_EQ(session_.console().unread(), "");
}

TEST_F(HelpTest, AMissingTextShowsNothing) {
  int16_t result = 0;
  // No key is queued, since no window should open to wait for one. The output is searched as well,
  // to show that none was drawn.
  show(5, 1, 'D', 99, {}, &result);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(session_.console().output().find("Touch any key"), std::string::npos);
}

// Both keys have program, section and number 0; the letter alone decides the file.
TEST_F(HelpTest, GeneralKeysAreReadFromTheGeneralFileAndMenuHelpFromTheModules) {
  int16_t result = -9;
  EXPECT_TRUE(shows(show(0, 0, 'W', 0, {"x"}, &result), 10, "LOOK-UP LIST"));
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(shows(show(0, 0, 'O', 0, {"x"}, &result), 10, "MENU HELP"));
  EXPECT_EQ(result, 0);
  // The standard keys' own window offers no standard keys.
  qvtest::ScreenDump d = show(0, 0, 'X', 0, {"x"}, &result);
  EXPECT_TRUE(shows(d, 10, "STANDARD KEYS"));
  EXPECT_FALSE(shows(d, 12, "F1=Standard Keys"));
}

TEST_F(HelpTest, FunctionKeyOneInAHelpWindowShowsTheStandardKeys) {
  int16_t result = -9;
  qvtest::ScreenDump d = show(5, 1, 'D', 10, {kF1, "x", "x"}, &result);
  EXPECT_EQ(result, 0);
  // The standard keys' window took the first x, the text's window the second.
  EXPECT_EQ(session_.console().unread(), "");
  // Both texts put their first line on row 10, so FIELD TEN there at the last key wait shows that
  // the text's window came back after the standard keys closed.
  EXPECT_TRUE(shows(d, 10, "FIELD TEN"));
}

TEST_F(HelpTest, ALongTextPages) {
  int16_t result = -9;
  qvtest::ScreenDump d = show(5, 1, 'D', 11, {"\x1b[B", "x"}, &result);
  EXPECT_TRUE(shows(d, 2, "Line 19")) << d.rows[2];
  EXPECT_TRUE(shows(d, 20, "Up/Dn Arrows to see more.")) << d.rows[20];
}

TEST_F(HelpTest, WithTHELPTheKeyIsShownUntilEscape) {
  setenv("THELP", "yes", 1);
  int16_t result = -9;
  qvtest::ScreenDump d = show(5, 2, 'V', 3, {"x", kEscape}, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(session_.console().unread(), "");  // x did not close it: escape did
  // The window is opened at row 8, so its own row 1 is screen row 9.
  EXPECT_TRUE(shows(d, 9, "Help for application:QVGL:")) << d.rows[9];
  EXPECT_TRUE(shows(d, 10, "         Program:5:"));
  EXPECT_TRUE(shows(d, 11, "         Section:2:"));
  EXPECT_TRUE(shows(d, 12, "   Data or Value:V:"));
  EXPECT_TRUE(shows(d, 13, "     Data Number:3:"));
  EXPECT_TRUE(shows(d, 14, "<ESC>=Quit"));
}

TEST_F(HelpTest, AFieldsHelpFromTheFormEditor) {
  int16_t number = 0;
  ASSERT_EQ(bind_variable_storage('S', 2, 3, number), 0);
  qvtest::ScreenDumpFile dump;
  // F1 opens the field's help, x closes it, and only then does "5" with return fill the field;
  // number == 5 shows that the help keys did not end up in it.
  session_.console().type_later(kF1);
  session_.console().type_later("x");
  session_.console().type_later("5\r");
  int16_t position = 0;
  EXPECT_EQ(edit_form(2, 1, &position), 0);
  EXPECT_EQ(number, 5);
  // The whole output is searched because the help window is gone again by the last key wait.
  EXPECT_EQ(session_.console().output().find("VARIABLE THREE") != std::string::npos, true);
}

// A help file written record by record: a text whose count says 3 lines
// has one, and the next record is another text's.
std::string help_record(uint8_t program, uint8_t section, char letter, int number, uint8_t line, uint8_t count,
                        const std::string& text) {
  // Starts as 70 zero bytes, so byte 3 and the two after the text stay 0.
  std::string r(70, '\0');
  r[0] = static_cast<char>(program);
  r[1] = static_cast<char>(section);
  r[2] = letter;
  r.replace(4, 2, qvtest::be16(number));
  r[6] = static_cast<char>(line);
  r[7] = static_cast<char>(count);
  std::string padded = text;
  // Pads a short text with blanks and cuts a long one, so the record keeps its length.
  padded.resize(60, ' ');
  r.replace(8, 60, padded);
  return r;
}

TEST_F(HelpTest, ATextShorterThanItsCountShowsBlankLines) {
  std::vector<std::string> records = {help_record(5, 1, 'D', 1, 1, 3, "ONLY LINE"),
                                      help_record(5, 1, 'D', 2, 1, 1, "ANOTHER TEXT"),
                                      help_record(5, 1, 'D', 3, 1, 0, "COUNT ZERO")};
  // The header takes a full record's 70 bytes, which puts record 1 at byte 70.
  std::string bytes = qvtest::be32(4) + qvtest::be32(3) + qvtest::be32(3) + qvtest::be32(3);
  bytes.resize(70, '\0');
  for (const std::string& r : records) bytes += r;
  // This is the path show_help opens for module QVGL, so these records stand in for the fixture's
  // module file.
  qvtest::write_file(session_.path() + "files/QVGLHELP.DAT", bytes);
  int16_t result = -9;
  qvtest::ScreenDump d = show(5, 1, 'D', 1, {"x"}, &result);
  EXPECT_EQ(result, 0);
  // The count of 3 sets the height: the top row is 10 - (3 + 1) / 2 = 8, the text is on row 9,
  // rows 10 and 11 are blank and the footer is on row 12.
  EXPECT_TRUE(shows(d, 9, "ONLY LINE")) << d.rows[9];
  // The next record has number 2 in its key, so reading stops there instead of showing it as a
  // second line.
  EXPECT_FALSE(shows(d, 10, "ANOTHER TEXT"));
  EXPECT_TRUE(shows(d, 12, "Touch any key")) << d.rows[12];
  d = show(5, 1, 'D', 3, {"x"}, &result);
  EXPECT_EQ(result, 0);
  // A count of 0 is taken as 1: the top row is 10 - (1 + 1) / 2 = 9, with the text on row 10.
  EXPECT_TRUE(shows(d, 10, "COUNT ZERO")) << d.rows[10];
}

TEST_F(HelpTest, TextWindowsOfFewerThanTwoLines) {
  // One line that begins like a message window's footer is no footer.
  char line[61] = "Message of one line";
  qvtest::ScreenDumpFile dump;
  session_.console().type_later("x");
  EXPECT_EQ(show_text_window(1, 16, line), 0);
  qvtest::ScreenDump d = dump.read();
  EXPECT_TRUE(shows(d, 10, "Message of one line")) << d.rows[10];
  EXPECT_TRUE(shows(d, 11, "Touch any key to continue:")) << d.rows[11];
  session_.console().type_later("x");
  // With no lines the top row is 10 - (0 + 1) / 2 = 10, so the footer is on row 11, the same as
  // for one line.
  EXPECT_EQ(show_text_window(0, 16, nullptr), 0);
  EXPECT_TRUE(shows(dump.read(), 11, "Touch any key to continue:")) << dump.read().rows[11];
  EXPECT_EQ(session_.console().unread(), "");
}

TEST_F(HelpTest, TheModuleMenusProgramHelp) {
  qvtest::write_descriptor(session_.path() + "user/", "QVGL", "01", "Demo", {{5, 1}});
  qvtest::ScreenDumpFile dump;
  // F1 asks for the index text 'I', which the general file lacks, so no window opens and no key is
  // used up. 7 has no entry in the descriptor and gives message 62, 5 shows its help, and x closes
  // that window.
  for (const char* k : {kF1, "7\r", "5\r", "x"}) session_.console().type_later(k);
  EXPECT_EQ(select_program_for_help(), 0);
  EXPECT_EQ(session_.times_shown(0, 62), 1);
  qvtest::ScreenDump d = dump.read();
  EXPECT_TRUE(shows(d, 10, "PROGRAM FIVE")) << d.rows[10];
  // Tab backs out of the prompt, which ends the loop without showing help.
  session_.console().type_later("\t");
  EXPECT_EQ(select_program_for_help(), 45);
}

TEST_F(HelpTest, TheModuleMenusProgramHelpWithoutADescriptor) {
  g_system.message_showing = 1;
  // With no descriptor written, opening it fails and the result is whatever show_message returns.
  EXPECT_EQ(select_program_for_help(), 1);
}

}  // namespace

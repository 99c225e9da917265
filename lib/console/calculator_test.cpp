// The calculator driven by key scripts on a colour station: the display,
// the accumulator, the memory, the tape and what is sent into the field.
#include "lib/console/calculator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "lib/console/editor.h"
#include "lib/console/screen.h"
#include "tests/support/console_station.h"
#include "tests/support/console_stub.h"
#include "tests/support/screen_dump.h"

namespace {

// The calculator's window is at row 4, column 12 of the screen.
constexpr int kTop = 4;
constexpr int kLeft = 12;

// The outcome of one scripted run: the dump is a snapshot from before the last key is handled,
// while sent and output show the state after the calculator has closed.
struct CalculatorRun {
  qvtest::ScreenDump dump;  // at the wait for the last key
  std::string sent;         // the field's buffer afterwards
  std::string output;       // what went to the terminal
  int16_t returned;

  std::string display() const { return dump.text(kTop + 3, kLeft + 7, 17); }
  std::string memory() const { return dump.text(kTop + 1, kLeft + 7, 17); }
  std::string error() const { return dump.text(kTop + 3, kLeft + 2, 5); }
  // Tape view row 1-13: the text and the line number.
  std::string tape(int row) const { return dump.text(kTop + row, kLeft + 28, 21); }
  std::string tape_number(int row) const { return dump.text(kTop + row, kLeft + 50, 4); }
  int bells() const { return static_cast<int>(std::count(output.begin(), output.end(), '\a')); }
};

// Runs one script on a fresh console. The script must end with a key that closes the calculator
// and hold nothing after it: a leftover key fails the unread check, and a window still open fails
// the last one. g_calculator is global, so tests read its state after this returns.
CalculatorRun calculate(const std::string& keys, int16_t length = 10) {
  qvtest::ScreenDumpFile file;
  qvtest::ConsoleStub console(qvtest::pc_station_record(2));
  console.type(keys);
  char field[64] = {};
  CalculatorRun run;
  run.returned = run_calculator(field, length);
  run.dump = file.read();
  run.sent = field;
  run.output = console.output();
  EXPECT_EQ(console.unread(), "") << keys;
  EXPECT_EQ(g_console.current_window, 0);
  return run;
}

// Right-aligns the expected number as the display does: the 6 characters of "5.0000" get 11 blanks
// in front. More than 17 characters would wrap the unsigned subtraction.
std::string shown(const std::string& number) { return std::string(17 - number.size(), ' ') + number; }

struct ScriptCase {
  const char* name;
  std::string keys;  // ending with the key that leaves
  std::string display;
  double accumulator;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class CalculatorScript : public testing::TestWithParam<ScriptCase> {};

// The accumulator is compared as well as the display, since the two differ while an entry is
// unfinished: 200+10% shows 20 and still holds 200.
TEST_P(CalculatorScript, ShowsAndKeeps) {
  const ScriptCase& c = GetParam();
  CalculatorRun run = calculate(c.keys);
  EXPECT_EQ(run.display(), shown(c.display));
  EXPECT_DOUBLE_EQ(g_calculator.accumulator, c.accumulator);
}

// Equals repeats the last operation with its operand: 2+3 gives 5, then 8, then 11. Rubbing out
// 12.34 three times gives 12.3, 12 and 1. 2/3 is rounded in the accumulator too, not just on the
// display. A key that follows \x7f in a literal must not be a hex digit, or the escape would take
// it in.
INSTANTIATE_TEST_SUITE_P(
    Keys, CalculatorScript,
    testing::Values(ScriptCase{"nothing typed", "Q", "0.0000", 0},
                    ScriptCase{"two plus three", "2+3=Q", "5.0000", 5},
                    ScriptCase{"RTN is equals", "2+3\rQ", "5.0000", 5},
                    ScriptCase{"equals again repeats", "2+3==Q", "8.0000", 8},
                    ScriptCase{"and again", "2+3===Q", "11.0000", 11},
                    ScriptCase{"x counts as 0 after an operator", "5+=Q", "5.0000", 5},
                    ScriptCase{"percent of the accumulator", "200+10%Q", "20.0000", 200},
                    ScriptCase{"percent then equals", "200+10%=Q", "220.0000", 220},
                    ScriptCase{"an operator shows the running result", "7*6-Q", "42.0000", 42},
                    ScriptCase{"an operator after an operator replaces it", "5+-3=Q", "2.0000", 2},
                    ScriptCase{"after equals an operator starts over", "2+3=*4=Q", "20.0000", 20},
                    ScriptCase{"thousands are grouped", "1234567.5Q", "1,234,567.5000", 0},
                    ScriptCase{"N changes the sign", "5NQ", "-5.0000", 0},
                    ScriptCase{"a negative entry grows downwards", "5N3Q", "-53.0000", 0},
                    ScriptCase{"a fifth decimal is refused", "1.23456Q", "1.2345", 0},
                    ScriptCase{"a second point is refused", "1.2.3Q", "1.2300", 0},
                    ScriptCase{"rub-out takes the last decimal", "12.34\x7fQ", "12.3000", 0},
                    ScriptCase{"then the integer digits", "12.34\x7f\x7f\x7fQ", "1.0000", 0},
                    ScriptCase{"ten digits keep nine", "1234567890Q", "123,456,789.0000", 0},
                    ScriptCase{"C clears", "2+3=CQ", "0.0000", 0},
                    ScriptCase{"lower case keys", "5m+cq", "0.0000", 0},
                    ScriptCase{"division", "1/8=Q", "0.1250", 0.125},
                    ScriptCase{"results round to four decimals", "2/3=Q", "0.6667", 0.6667}),
    [](const testing::TestParamInfo<ScriptCase>& info) {
      std::string n = info.param.name;
      // GoogleTest wants letters, digits and underscores here, and the names must stay distinct
      // after the change. The cast is needed because isalnum is undefined for negative char
      // values.
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(Calculator, DivisionByZeroShowsErrorAndClears) {
  CalculatorRun run = calculate("10/0=Q");
  EXPECT_EQ(run.error(), "Error");
  EXPECT_EQ(g_calculator.accumulator, 0);
  EXPECT_EQ(g_calculator.pending, 0);
  EXPECT_GE(run.bells(), 1);
}

TEST(Calculator, TheErrorGoesAtTheNextKey) {
  CalculatorRun run = calculate("10/0=1Q");
  EXPECT_EQ(run.error(), "     ");
  EXPECT_EQ(run.display(), shown("1.0000"));
}

TEST(Calculator, MemoryAddSubtractRecallAndClear) {
  CalculatorRun run = calculate("5M+3M+2M-Q");
  EXPECT_DOUBLE_EQ(g_calculator.memory, 6);
  EXPECT_EQ(run.memory(), shown("6.0000"));
  run = calculate("5M+M+Q");
  EXPECT_DOUBLE_EQ(g_calculator.memory, 10);  // the entry both times
  // MC brings the stored 5 to the display in place of the typed 7 while it empties the memory.
  run = calculate("5M+7MCQ");
  EXPECT_DOUBLE_EQ(g_calculator.memory, 0);
  EXPECT_EQ(run.display(), shown("5.0000"));
  run = calculate("5M+7MRQ");
  EXPECT_DOUBLE_EQ(g_calculator.memory, 5);
  EXPECT_EQ(run.display(), shown("5.0000"));
  // After an operator the memory takes the accumulator.
  run = calculate("4+5+M+Q");
  EXPECT_DOUBLE_EQ(g_calculator.memory, 9);
  // M and another key: the bell.
  run = calculate("MXQ");
  EXPECT_GE(run.bells(), 1);
}

TEST(Calculator, AMemoryBeyondTheRangeShowsErrorAndIsCleared) {
  // An entry holds nine digits at most, and adding 999,999,999 twice makes 1,999,999,998. The
  // error takes the six columns of the label, which the next key brings back.
  CalculatorRun run = calculate("999999999M+M+Q");
  EXPECT_EQ(g_calculator.memory, 0);
  EXPECT_EQ(run.dump.text(kTop + 1, kLeft + 1, 6), " Error");
  run = calculate("999999999M+M+1Q");
  EXPECT_EQ(run.dump.text(kTop + 1, kLeft + 1, 6), "Memory");
}

TEST(Calculator, TheTapeKeepsTheSums) {
  CalculatorRun run = calculate("2+3=Q");
  // A row is the 17-column number, two blanks and a two-column sign, 21 in all. The blank fourth
  // line already has its number and is counted, which makes count 4.
  EXPECT_EQ(run.tape(1), shown("2.0000") + "  + ");
  EXPECT_EQ(run.tape(2), shown("3.0000") + "  = ");
  EXPECT_EQ(run.tape(3), shown("5.0000") + "    ");
  EXPECT_EQ(run.tape(4), std::string(21, ' '));
  EXPECT_EQ(run.tape_number(1), "   1");
  EXPECT_EQ(run.tape_number(4), "   4");
  EXPECT_EQ(g_calculator.count, 4);
}

TEST(Calculator, TheTapeShowsAReplacedOperatorAloneAndTheMemoryKeys) {
  CalculatorRun run = calculate("5+-M+MCQ");
  EXPECT_EQ(run.tape(1), shown("5.0000") + "  + ");
  EXPECT_EQ(run.tape(2), std::string(19, ' ') + "- ");
  EXPECT_EQ(run.tape(3), shown("5.0000") + "  M+");
}

TEST(Calculator, TClearsTheTape) {
  CalculatorRun run = calculate("2+3=TQ");
  EXPECT_EQ(g_calculator.count, 0);
  EXPECT_EQ(run.tape(1), std::string(21, ' '));
}

TEST(Calculator, TheTapeRingDropsTheOldestLinesAndTheViewStopsWithABell) {
  std::string keys;
  // Each "1+" makes one line. With 13 rows in view, 140 lines put the first row at index 127,
  // counted from 0.
  for (int i = 0; i < 140; ++i) keys += "1+";
  CalculatorRun run = calculate(keys + "Q");
  EXPECT_EQ(g_calculator.count, 140);
  EXPECT_EQ(g_calculator.first_shown, 127);
  EXPECT_EQ(run.tape_number(13), " 140");
  EXPECT_EQ(run.bells(), 0);
  std::string up;
  // From index 127 up to index 10 there are 117 steps, so the last 3 of the 120 presses ring the
  // bell.
  for (int i = 0; i < 120; ++i) up += "\x1b[A";
  run = calculate(keys + up + "Q");
  EXPECT_EQ(g_calculator.first_shown, 10);  // line 11, the oldest of 130 kept
  EXPECT_EQ(run.tape_number(1), "  11");
  EXPECT_EQ(run.bells(), 3);
  run = calculate("1+\x1b[BQ");
  EXPECT_EQ(run.bells(), 1);
}

// A refused S leaves the calculator open, which is why those scripts go on to Q; an S that
// succeeds closes it, and a further key would be left unread.
struct SendCase {
  const char* name;
  std::string keys;
  int16_t length;
  std::string sent;
};

void PrintTo(const SendCase& c, std::ostream* os) { *os << c.name; }

class CalculatorSend : public testing::TestWithParam<SendCase> {};

TEST_P(CalculatorSend, WritesWhatFitsTheField) {
  const SendCase& c = GetParam();
  CalculatorRun run = calculate(c.keys, c.length);
  EXPECT_EQ(run.sent, c.sent);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, CalculatorSend,
    testing::Values(SendCase{"four decimals when they fit", "1234.5S", 10, "1234.5000"},
                    SendCase{"cut to the field", "1234.5S", 6, "1234.5"},
                    SendCase{"decimals dropped and rounded", "2/3=S", 4, "0.67"},
                    SendCase{"the integer part alone, rounded", "1234.5NS", 6, "-1235"},
                    SendCase{"integer digits that do not fit are refused", "1234567.5SQ", 6, ""},
                    SendCase{"a rounding carry that does not fit is refused", "999.6SQ", 3, ""},
                    SendCase{"quit sends nothing", "12Q", 6, ""},
                    SendCase{"escape sends nothing", "12\x1b", 6, ""}),
    [](const testing::TestParamInfo<SendCase>& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(Calculator, RefusingToSendRingsTheBell) {
  CalculatorRun run = calculate("1234567.5SQ", 6);
  EXPECT_GE(run.bells(), 1);
}

TEST(Calculator, TheWindowAndItsKeypad) {
  CalculatorRun run = calculate("Q");
  const qvtest::ScreenDump& d = run.dump;
  EXPECT_EQ(d.text(kTop, kLeft + 18, 16), "Calculator-03.00");
  EXPECT_EQ(d.text(kTop + 1, kLeft + 1, 6), "Memory");
  EXPECT_EQ(d.text(kTop + 5, kLeft + 2, 22), "MC    7    8    9    *");
  EXPECT_EQ(d.text(kTop + 13, kLeft + 3, 21), "S   Q   C   N   T   %");
  EXPECT_EQ(d.text(kTop + 14, kLeft + 5, 7), "F1=Help");
  EXPECT_EQ(d.attributes[kTop + 5][kLeft + 2], 0x30);
  // The same rule stands on either side of the 21 tape columns, 28 to 48; the line numbers begin
  // after the second one, at column 50.
  EXPECT_EQ(d.text(kTop + 2, kLeft + 26, 1), "\xe2\x94\x82");
  EXPECT_EQ(d.text(kTop + 2, kLeft + 49, 1), "\xe2\x94\x82");
  EXPECT_EQ(d.cursor_row, kTop + 3);
  // "0.0000" takes the last 6 of the 17 display columns, so the cursor is on its integer digit: 7
  // + 11 = 18.
  EXPECT_EQ(d.cursor_col, kLeft + 18);
}

TEST(Calculator, NoFreeWindowNoCalculator) {
  qvtest::ConsoleStub console(qvtest::pc_station_record(2));
  for (int i = 0; i < 9; ++i) open_window(1, 1, 3, 3, 0);
  char field[8] = {};
  EXPECT_EQ(run_calculator(field, 6), -1);
}

TEST(CalculatorFromAField, CtrlCAtTheFirstPositionSendsIntoTheField) {
  qvtest::ConsoleStub console(qvtest::pc_station_record(2));
  char field[16] = {};
  // The literal is split so that the hex escape does not take in the digits 1 and 2. After S the
  // cursor stands behind the sent text, so RTN in change mode cuts nothing off.
  console.type("\x03" "12*3=S\r");
  EXPECT_EQ(edit_text_field(10, 20, 0, 8, field), 0);
  EXPECT_STREQ(field, "36.0000");
  EXPECT_EQ(console.row(10).substr(20, 8), "36.0000 ");
  EXPECT_FALSE(g_calculator_active);
}

TEST(CalculatorFromAField, NotAwayFromTheFirstPositionNorFromInsideItself) {
  qvtest::ConsoleStub console(qvtest::pc_station_record(2));
  char field[16] = "AB";
  // The cursor stands on B when Ctrl-C arrives, so it is ignored. F9 then turns on insert mode,
  // without which RTN would cut the text to "A".
  console.type("\x1b[C\x03\x1b[20~\r");
  EXPECT_EQ(edit_text_field(10, 20, 0, 8, field), 0);
  EXPECT_STREQ(field, "AB");
  // Inside the calculator Ctrl-C is just a key that rings the bell.
  console.type("\x03\x03Q\r");
  (void)edit_text_field(10, 20, 0, 8, field);
  EXPECT_EQ(g_console.current_window, 0);
}

}  // namespace

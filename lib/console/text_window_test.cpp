// Text windows on an xterm station: the lines, the pages and the footer,
// read from the screen as it is while the window waits for its last key.
#include "lib/console/text_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/console/screen.h"
#include "tests/support/console_station.h"
#include "tests/support/console_stub.h"
#include "tests/support/screen_dump.h"

namespace {

const char kDown[] = "\x1b[B";
const char kUp[] = "\x1b[A";

// count lines "Line 1", "Line 2", ...; the last two the footer of a message
// window when `footer`.
std::vector<char> numbered_lines(int count, bool footer) {
  std::vector<char> lines(static_cast<std::size_t>(count) * 61, 0);
  for (int i = 0; i < count; ++i) {
    std::string text = "Line " + std::to_string(i + 1);
    if (footer && i == count - 2) text = std::string(60, '-');
    if (footer && i == count - 1) text = "Message Number:  2/  3E:   Program:QVGL15:    Version:03.03:";
    text.copy(lines.data() + 61 * i, 60);
  }
  return lines;
}

struct Shown {
  int16_t result;
  qvtest::ScreenDump screen;  // at the last key the window waited for
};

Shown show(int16_t count, const std::vector<char>& lines, const std::vector<std::string>& keys) {
  qvtest::ScreenDumpFile dump;
  qvtest::ConsoleStub console(qvtest::xterm_station_record());
  for (const std::string& k : keys) console.type_later(k);
  Shown s;
  s.result = show_text_window(count, 16, lines.data());
  s.screen = dump.read();
  return s;
}

// The text inside the window's frame on a screen row.
std::string inside(const qvtest::ScreenDump& d, int row) { return d.rows[row].substr(0, 200); }

bool on_row(const qvtest::ScreenDump& d, int row, const std::string& text) {
  return d.rows[row].find(text) != std::string::npos;
}

TEST(TextWindow, ShortTextInOnePage) {
  Shown s = show(3, numbered_lines(3, false), {"x"});
  EXPECT_EQ(s.result, 0);
  // Three lines and the prompt row: the window's top row is 10 - (3 + 1) / 2.
  EXPECT_TRUE(on_row(s.screen, 9, "Line 1")) << inside(s.screen, 9);
  EXPECT_TRUE(on_row(s.screen, 11, "Line 3")) << inside(s.screen, 11);
  EXPECT_TRUE(on_row(s.screen, 12, "Touch any key to continue:")) << inside(s.screen, 12);
  EXPECT_FALSE(on_row(s.screen, 12, "Up/Dn Arrows"));
  EXPECT_TRUE(on_row(s.screen, 13, "F1=Standard Keys")) << inside(s.screen, 13);
}

TEST(TextWindow, NegativeCountHasNoStandardKeys) {
  Shown s = show(-3, numbered_lines(3, false), {"x"});
  EXPECT_FALSE(on_row(s.screen, 13, "F1=Standard Keys")) << inside(s.screen, 13);
}

TEST(TextWindow, LongTextPagesByEighteenLines) {
  Shown s = show(-40, numbered_lines(40, false), {kDown, "x"});
  EXPECT_TRUE(on_row(s.screen, 2, "Line 19")) << inside(s.screen, 2);
  EXPECT_TRUE(on_row(s.screen, 19, "Line 36")) << inside(s.screen, 19);
  EXPECT_TRUE(on_row(s.screen, 20, "Up/Dn Arrows to see more.")) << inside(s.screen, 20);
  EXPECT_TRUE(on_row(s.screen, 20, "Touch any key to continue:")) << inside(s.screen, 20);
}

TEST(TextWindow, DownOnTheLastPageStaysThere) {
  Shown s = show(-40, numbered_lines(40, false), {kDown, kDown, kDown, "x"});
  EXPECT_TRUE(on_row(s.screen, 2, "Line 37")) << inside(s.screen, 2);
  EXPECT_TRUE(on_row(s.screen, 5, "Line 40")) << inside(s.screen, 5);
  EXPECT_FALSE(on_row(s.screen, 6, "Line")) << inside(s.screen, 6);
}

TEST(TextWindow, UpOnTheFirstPageStaysThere) {
  Shown s = show(-40, numbered_lines(40, false), {kDown, kUp, kUp, "x"});
  EXPECT_TRUE(on_row(s.screen, 2, "Line 1 ")) << inside(s.screen, 2);
}

TEST(TextWindow, MessageFooterStaysUnderEveryPage) {
  Shown s = show(32, numbered_lines(32, true), {kDown, "x"});
  // Pages of 16 body lines, then the divider and the footer.
  EXPECT_TRUE(on_row(s.screen, 2, "Line 17")) << inside(s.screen, 2);
  EXPECT_TRUE(on_row(s.screen, 15, "Line 30")) << inside(s.screen, 15);
  EXPECT_TRUE(on_row(s.screen, 18, "------")) << inside(s.screen, 18);
  EXPECT_TRUE(on_row(s.screen, 19, "Message Number:  2/  3E:")) << inside(s.screen, 19);
  EXPECT_TRUE(on_row(s.screen, 20, "Up/Dn Arrows to see more.")) << inside(s.screen, 20);
}

TEST(TextWindow, TheWindowClosesAndTheScreenComesBack) {
  qvtest::ConsoleStub console(qvtest::xterm_station_record());
  print_at(9, 20, 0, "UNDER THE WINDOW");
  console.type_later("x");
  std::vector<char> lines = numbered_lines(3, false);
  EXPECT_EQ(show_text_window(3, 16, lines.data()), 0);
  EXPECT_NE(console.row(9).find("UNDER THE WINDOW"), std::string::npos) << console.row(9);
  EXPECT_FALSE(is_pop_up_window_open());
}

}  // namespace

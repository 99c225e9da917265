// The screen's cells, cursor, attributes, windows and heading, on the
// emulated video memory and on the stream a terminal station receives.
#include "lib/console/screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include "lib/run/program.h"
#include "lib/run/settings.h"
#include "lib/system/company.h"
#include "lib/system/system_tables.h"
#include "lib/text/dates.h"
#include "platform/terminal.h"
#include "tests/support/console_station.h"
#include "tests/support/console_stub.h"
#include "tests/support/screen_dump.h"
#include "tests/support/test_env.h"

namespace {

using qvtest::ConsoleStub;

// A video word holds the attribute in its high byte and the character in its low byte, so 0x0742
// is 'B' in 07. The words kept in window cells are the other way round.
uint16_t vram(int r, int c) { return platform::video_memory().cell(r, c); }

// The cast keeps characters above 0x7F from reaching put_screen_char as negative numbers.
void put_text(const std::string& text) {
  for (char c : text) put_screen_char(static_cast<unsigned char>(c));
}

// put_screen_char on the direct path: (start row, start col, characters) →
// the cursor and one cell that must hold a character.
struct DirectCase {
  const char* name;
  int row, col;
  std::string text;
  // The expected cursor column may be 80: a character in column 79 leaves the cursor past the edge
  // until the next one arrives.
  int end_row, end_col;
  int cell_row, cell_col;
  // A zero here skips the cell check and leaves only the cursor checks.
  char cell;
};

// Makes a failing case print its name instead of the raw bytes of the struct.
void PrintTo(const DirectCase& c, std::ostream* os) { *os << c.name; }

class DirectPath : public testing::TestWithParam<DirectCase> {};

TEST_P(DirectPath, MovesTheCursorAndWritesTheCells) {
  ConsoleStub console(qvtest::pc_station_record(2));
  const DirectCase& c = GetParam();
  // A marker below the scrolled rows; the last check of the test shows that it never moved.
  platform::video_memory().put_cell(24, 0, 0x0721);  // row 24 is never scrolled
  platform::video_memory().put_cell(0, 0, 0x0730);
  set_cursor_position(static_cast<int16_t>(c.row), static_cast<int16_t>(c.col));
  put_text(c.text);
  EXPECT_EQ(g_console.cursor_row, c.end_row);
  EXPECT_EQ(g_console.cursor_col, c.end_col);
  if (c.cell) {
    // The cell must carry the normal attribute, 07. The cast stops a character above 0x7F from
    // spreading its sign into the attribute byte.
    EXPECT_EQ(vram(c.cell_row, c.cell_col), 0x0700 | static_cast<uint8_t>(c.cell));
  }
  EXPECT_EQ(vram(24, 0), 0x0721);
}

// In the wrap case 'A' fills column 79 of row 5, and 'B' first moves to row 6, column 0, leaving
// the cursor in column 1. On row 23 the same step scrolls instead, so 'A' is found on row 22 and
// 'B' stays on row 23.
INSTANTIATE_TEST_SUITE_P(
    Cells, DirectPath,
    testing::Values(DirectCase{"plain", 2, 3, "AB", 2, 5, 2, 4, 'B'},
                    DirectCase{"wraps after column 79", 5, 79, "AB", 6, 1, 6, 0, 'B'},
                    DirectCase{"column 80 waits for the next character", 5, 79, "A", 5, 80, 5, 79, 'A'},
                    DirectCase{"scrolls rows 0-23 at row 23", 23, 79, "AB", 23, 1, 22, 79, 'A'},
                    DirectCase{"the scroll moves the screen up", 23, 0, "\n", 23, 0, 23, 0, ' '},
                    DirectCase{"line feed returns to column 0", 3, 5, "\nX", 4, 1, 4, 0, 'X'},
                    DirectCase{"carriage return", 3, 5, "\rX", 3, 1, 3, 0, 'X'},
                    DirectCase{"backspace", 3, 5, "\bX", 3, 5, 3, 4, 'X'},
                    DirectCase{"backspace stops at column 0", 3, 0, "\b\bX", 3, 1, 3, 0, 'X'},
                    DirectCase{"other controls are dropped", 3, 0, "\x01\x1b" "X", 3, 1, 3, 0, 'X'}),
    [](const testing::TestParamInfo<DirectCase>& info) {
      // Googletest accepts only letters, digits and underscores in a parameter name, so "wraps
      // after column 79" becomes "wraps_after_column_79". Names must still differ after the
      // replacement.
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(DirectPathTest, ScrollUsesTheCurrentAttributeAndTheBellGoesToTheTerminal) {
  ConsoleStub console(qvtest::pc_station_record(2));
  set_display_attributes(16);  // table entry 5: 1F
  set_cursor_position(23, 0);
  put_text("\n\a");
  // The row scrolled in is blank in the current attribute, 1F, while the rows that moved up keep
  // their own 07.
  EXPECT_EQ(vram(23, 40), 0x1F20);
  EXPECT_EQ(vram(0, 0), 0x0720);
  // The bell was put before this clear and is still found after the flush, so it waits in the
  // buffer like other output.
  console.clear_output();
  flush_screen_output();
  EXPECT_NE(console.output().find('\a'), std::string::npos);
}

TEST(TerminalPath, SendsTheCharactersAsTheyComeAndRecordsThem) {
  ConsoleStub console(qvtest::xterm_station_record());
  // Starts two columns before the edge, so "AB" fills columns 78 and 79 and the line feed puts 'C'
  // on row 5. The cursor string is flushed and dropped first, which leaves only the characters to
  // compare.
  set_cursor_position(4, 78);
  flush_screen_output();
  console.clear_output();
  put_text("AB\nC\a");
  EXPECT_EQ(console.output(), "");  // gathered until a flush
  flush_screen_output();
  EXPECT_EQ(console.output(), "AB\nC\a");
  // The recording wraps at the window's last column and keeps rows apart.
  EXPECT_EQ(console.row(4).substr(78), "AB");
  // The bell is sent but takes no cell: the column after 'C' is still blank.
  EXPECT_EQ(console.row(5).substr(0, 2), "C ");
}

TEST(TerminalPath, EightyCharactersGoOutBeforeTheNext) {
  ConsoleStub console(qvtest::xterm_station_record());
  console.clear_output();
  // No flush is called. The 81st character pushes out the 80 before it and stays in the buffer
  // itself.
  put_text(std::string(81, 'x'));
  EXPECT_EQ(console.output(), std::string(80, 'x'));
}

TEST(TerminalPath, PcCharactersAreShownAsUnicode) {
  ConsoleStub console(qvtest::xterm_station_record());
  console.clear_output();
  // The two PC line characters, C4 and B3, leave as three UTF-8 bytes each. The output is read
  // without a flush, so print_at sends its own text.
  print_at(0, 0, 0, "%c%c", static_cast<char>(0xC4), static_cast<char>(0xB3));
  EXPECT_NE(console.output().find("\xe2\x94\x80\xe2\x94\x82"), std::string::npos);
}

// Cursor addressing: (encoding, row first, offsets, position) → the bytes.
struct CursorCase {
  // As the cases show, 3 sends three decimal digits, 2 and 0 send two, and 1 sends the coordinate
  // as a single raw byte.
  uint8_t encoding;
  // 'Y' sends the row before the column, 'N' the column before the row.
  char row_first;
  // Added to the zero-based position before it is encoded.
  uint8_t row_offset, col_offset;
  int16_t row, col;
  std::string sent;
};

void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.sent; }

class CursorAddress : public testing::TestWithParam<CursorCase> {};

TEST_P(CursorAddress, SendsPrefixCoordinatesMiddleAndSuffix) {
  std::string record = qvtest::xterm_station_record();
  const CursorCase& c = GetParam();
  // Each replace below writes one byte, so the rest of the old strings must be zeroed or it would
  // be sent after the new character.
  std::memset(record.data() + kStationCursorPrefix, 0, 75);
  record.replace(kStationCursorPrefix, 1, "<");
  record.replace(kStationCursorMiddle, 1, ",");
  record.replace(kStationCursorSuffix, 1, ">");
  record[kStationEncoding] = static_cast<char>(c.encoding);
  record[kStationRowFirst] = c.row_first;
  record[kStationRowOffset] = static_cast<char>(c.row_offset);
  record[kStationColumnOffset] = static_cast<char>(c.col_offset);
  ConsoleStub console(record);
  console.clear_output();
  set_cursor_position(c.row, c.col);
  flush_screen_output();
  EXPECT_EQ(console.output(), c.sent);
}

// With encoding 3 and offsets of 32, row 5 becomes 037 and column 10 becomes 042. Encoding 1 sends
// the same sums, 37 and 42, as the characters '%' and '*'. With 'N', row 23 and column 79 go out
// as 079,023.
INSTANTIATE_TEST_SUITE_P(Encodings, CursorAddress,
                         testing::Values(CursorCase{3, 'Y', 32, 32, 5, 10, "<037,042>"},
                                         CursorCase{3, 'N', 0, 0, 23, 79, "<079,023>"},
                                         CursorCase{2, 'Y', 1, 1, 5, 10, "<06,11>"},
                                         CursorCase{0, 'N', 1, 1, 5, 10, "<11,06>"},
                                         CursorCase{1, 'Y', 32, 32, 5, 10, "<%,*>"}));

TEST(Attributes, OnAVideoStationOnlyTheHighestBitShows) {
  ConsoleStub console(qvtest::pc_station_record(2));
  // 0x05 sets bits 0 and 2. The higher one picks the colour, and bit n uses table entry n + 1.
  set_display_attributes(0x05);
  EXPECT_EQ(g_console.attribute_word, 0x0B00);  // entry 3, for bit 2
  set_display_attributes(0x21);
  EXPECT_EQ(g_console.attribute_word, 0x3000);  // entry 6, for bit 5
  // Bit 6 is masked off, so 0x41 is kept as 0x01 and shows as 0F.
  set_display_attributes(0x41);                 // bit 6 is not an attribute
  EXPECT_EQ(g_console.attribute_word, 0x0F00);
  EXPECT_EQ(g_console.attribute_bits, 0x01);
  set_display_attributes(0);
  EXPECT_EQ(g_console.attribute_word, 0x0700);
}

TEST(Attributes, OnATerminalTheHighlightOrNormalStringThenOnePerBit) {
  ConsoleStub console(qvtest::xterm_station_record());
  console.clear_output();
  set_display_attributes(0x05);
  // Bit 0 chooses the highlight string, which replaces the normal one, and bit 2 then adds its
  // own.
  EXPECT_EQ(console.output(), "\x1b[0;1m\x1b[36m");
  console.clear_output();
  use_display_attributes(0x45);  // the same bits: nothing sent
  EXPECT_EQ(console.output(), "");
  // Bits 3 and 4 without bit 0: the normal string comes first, then one string for each bit in
  // rising order.
  set_display_attributes(0x18);
  EXPECT_EQ(console.output(), "\x1b[0m\x1b[4m\x1b[44m");
}

TEST(StationTexts, ASlotWithoutItsZeroByteEndsAtTheSlot) {
  std::string record = qvtest::xterm_station_record();
  // Fills the whole slot and leaves no zero byte to stop at.
  record.replace(kStationClearScreen, kStringSlot, std::string(kStringSlot, 'X'));
  ConsoleStub console(record);
  console.clear_output();
  show_screen_heading(-1);
  const std::string& out = console.output();
  ASSERT_GE(out.size(), 25u);
  // The two checks work together: the output ends in 25 X's, and no run of 26 exists, so the
  // reading stopped exactly at the slot's end.
  EXPECT_EQ(out.substr(out.size() - 25), std::string(25, 'X'));
  EXPECT_EQ(out.find(std::string(26, 'X')), std::string::npos);
}

TEST(ClearScreenLine, EightyBlanksSeventyNineOnRow23AndTheWindowWidthInAPopUp) {
  ConsoleStub console(qvtest::xterm_station_record());
  // Clears the output before each call, so the count covers one line only; the call must also
  // return the row it was given.
  auto blanks_sent = [&](int16_t row) {
    console.clear_output();
    EXPECT_EQ(clear_screen_line(row), row);
    const std::string& out = console.output();
    return static_cast<int>(std::count(out.begin(), out.end(), ' '));
  };
  EXPECT_EQ(blanks_sent(5), 80);
  EXPECT_EQ(blanks_sent(23), 79);
  // A last column of 30 makes the window 31 cells wide. Clearing sends 30 blanks, and window row 3
  // is screen row 5.
  open_window(2, 10, 6, 30, 16);
  EXPECT_EQ(blanks_sent(3), 30);
  // It starts at window column 0, over the left frame, and leaves the right one.
  EXPECT_EQ(console.row(5).substr(10, 31), std::string(30, ' ') + static_cast<char>(qvtest::kTestVertical));
}

TEST(Windows, NineNestOneMoreIsRefusedAndClosingStopsAtTheScreen) {
  ConsoleStub console(qvtest::pc_station_record(2));
  // Slot 0 is the screen itself, so nine of the ten descriptors are left for windows.
  for (int i = 1; i <= 9; ++i) {
    EXPECT_EQ(open_window(static_cast<int16_t>(i), static_cast<int16_t>(i), 5, 10, 16), 0);
    EXPECT_EQ(g_console.current_window, i);
  }
  // The refused call must leave the ninth window current; a changed index would upset the closing
  // loop below.
  EXPECT_EQ(open_window(1, 1, 5, 10, 16), -1);
  EXPECT_EQ(g_console.current_window, 9);
  for (int i = 9; i >= 1; --i) EXPECT_EQ(close_window(), 0);
  EXPECT_EQ(g_console.current_window, 0);
  // With only the screen left there is nothing to close, and the answer is -1.
  EXPECT_EQ(close_window(), -1);
}

TEST(Windows, FramesAreClippedToTheScreen) {
  ConsoleStub console(qvtest::pc_station_record(2));
  // Ten rows from row 20 are cut to last row 23 - 20 = 3, and twenty columns from column 70 to 79
  // - 70 = 9. That gives 4 rows of 10 cells at 2 bytes each.
  ASSERT_EQ(open_window(20, 70, 10, 20, 16), 0);
  const WindowDescriptor& w = g_windows[1];
  EXPECT_EQ(w.last_row, 3);
  EXPECT_EQ(w.last_col, 9);
  EXPECT_EQ(w.buffer_size, 4 * 10 * 2);
  EXPECT_EQ(vram(20, 70), 0x1F00 | qvtest::kTestTopLeft);
  EXPECT_EQ(vram(20, 75), 0x1F00 | qvtest::kTestHorizontal);
  EXPECT_EQ(vram(21, 79), 0x1F00 | qvtest::kTestVertical);
  EXPECT_EQ(vram(23, 79), 0x1F00 | qvtest::kTestBottomRight);
  EXPECT_EQ(vram(23, 70), 0x1F00 | qvtest::kTestBottomLeft);
  // Positions beyond the window are clipped to its last row and column.
  print_at(2, 30, 0, "Z");
  // Column 30 is cut to 9, so the 'Z' lands on the right frame at screen column 70 + 9 = 79.
  EXPECT_EQ(vram(22, 79), 0x0700 | 'Z');
}

TEST(Windows, ClosingRepaintsEachCellFromTheTopmostWindowUnderItWithItsOwnAttributes) {
  ConsoleStub console(qvtest::pc_station_record(2));
  // Starts from zeroed screen cells, which the check of the unwritten cell at row 4 relies on.
  show_screen_heading(-1);
  print_at(5, 0, 0, "%s", std::string(80, 'a').c_str());
  print_at(6, 0, 1, "%s", std::string(80, 'b').c_str());
  open_window(3, 10, 5, 20, 16);  // rows 3-8, columns 10-30
  // Window row 2, column 2 is screen row 5, column 12, so the 'N' of "ONE" falls in column 20,
  // under window two.
  print_at(2, 2, 4, "%s", "WINDOW ONE");
  open_window(4, 20, 4, 30, 0);  // rows 4-8, columns 20-50
  print_at(2, 1, 32, "%s", "WINDOW TWO COVERS");
  // Shows that window two really covers the cell before it is closed; otherwise the checks after
  // closing would prove nothing.
  ASSERT_EQ(vram(6, 21), 0x3000 | 'W');
  ASSERT_EQ(close_window(), 0);
  EXPECT_EQ(g_console.current_window, 1);
  // From window one: its text, its frame, its interior blanks.
  EXPECT_EQ(vram(5, 20), 0x0B00 | 'N');
  // Column 30 is window one's right frame, 10 + 20. One column further, only the screen's own
  // cells lie beneath window two.
  EXPECT_EQ(vram(5, 30), 0x1F00 | qvtest::kTestVertical);
  EXPECT_EQ(vram(6, 25), 0x1F20);
  // From the screen's own cells, with their attributes.
  EXPECT_EQ(vram(5, 31), 0x0700 | 'a');
  EXPECT_EQ(vram(6, 45), 0x0F00 | 'b');
  EXPECT_EQ(vram(4, 40), 0x0720);  // nothing was written there
  ASSERT_EQ(close_window(), 0);
  // With window one gone as well, the 'a' under its left frame comes back in the normal attribute.
  EXPECT_EQ(vram(5, 10), 0x0700 | 'a');
  EXPECT_EQ(vram(3, 10), 0x0720);
}

TEST(Windows, RedrawShowsTheWindowsOwnCellsInOneAttribute) {
  ConsoleStub console(qvtest::pc_station_record(2));
  open_window(2, 2, 6, 20, 0);
  print_at(2, 1, 0, "%s", "LINE");
  // Column 40 is cut to the window's last column, 20, which is screen column 22. The text was
  // written in attribute 07 and is now shown in 30.
  EXPECT_EQ(redraw_window_area(2, 1, 2, 40, 32), 0);
  EXPECT_EQ(vram(4, 3), 0x3000 | 'L');
  EXPECT_EQ(vram(4, 22), 0x3000 | qvtest::kTestVertical);  // clipped to the last column
  // A descriptor without cells has nothing to redraw from, so the call must answer -1.
  g_windows[0] = WindowDescriptor{};
  g_console.current_window = 0;
  EXPECT_EQ(redraw_window_area(0, 0, 1, 1, 0), -1);
}

// A station whose heading text and company name hold '%': shown as text.
void set_heading_program() {
  set_program_identity("QVGL", "03.01", 3, "Chart Of Accounts");
  std::strcpy(g_program.company, "AB");
  std::memset(g_company_record, 0, sizeof g_company_record);
  // The three trailing blanks must be trimmed, or the company text would be centred too far to the
  // left.
  std::strcpy(reinterpret_cast<char*>(g_company_record + kCompanyName), "Demo %s Co.   ");
  std::strcpy(reinterpret_cast<char*>(g_company_record + kCompanyHeading), "Ledger 100%d");
  g_system.configured_date_order = 1;
}

// Follows the same steps as the heading's own date, so the tests check where the date stands and
// in which order, not the date conversion itself.
std::string expected_date() {
  uint8_t saved = g_system.active_date_order;
  g_system.active_date_order = 0;
  int32_t days = date_text_to_days(qvtest::kTestWorkingDate);
  g_system.active_date_order = g_system.configured_date_order;
  std::string date = days_to_date_text(days);
  g_system.active_date_order = saved;
  return date;
}

TEST(Heading, RowZeroIsEightyCharactersWithTheTitleAndCompanyCentred) {
  ConsoleStub console(qvtest::pc_station_record(2));
  set_heading_program();
  // Must be gone at the end of the test, because mode 0 clears before it draws.
  print_at(10, 0, 0, "%s", "old text");
  show_screen_heading(0);
  // 25 + 2 + 23 + 5 + 17 + 8 characters make 80. The title is then laid over the blanks, as the
  // heading itself does.
  std::string row0 = "Ledger 100%d" + std::string(13, ' ') + "  " + std::string(23, ' ') + "     Ver.QVGL03:03.01 " +
                     expected_date();
  ASSERT_EQ(row0.size(), 80u);
  row0.replace(32, 17, "Chart Of Accounts");  // column 40 - 17 / 2
  EXPECT_EQ(console.row(0), row0);
  EXPECT_EQ(vram(0, 32), 0x0F00 | 'C');  // the title in attributes 1
  EXPECT_EQ(vram(0, 0), 0x0B00 | 'L');   // the rest in attributes 4
  std::string company = " AB-Demo %s Co. ";
  std::string row1(80, static_cast<char>(qvtest::kTestHorizontal));
  // The 16 characters start at column 40 - 8 = 32.
  row1.replace(40 - company.size() / 2, company.size(), company);
  EXPECT_EQ(console.row(1), row1);
  std::string row21(80, static_cast<char>(qvtest::kTestHorizontal));
  row21.replace(5, 7, "F1=Help");
  EXPECT_EQ(console.row(21), row21);
  EXPECT_EQ(console.row(10), std::string(80, ' '));
}

TEST(Heading, TheSuiteModulesShowTheirProductAndTheConsoleNumber) {
  ConsoleStub console(qvtest::pc_station_record(2));
  set_heading_program();
  std::strcpy(g_program.module, "UTIL");
  // "00" counts as no company, so columns 30 to 33 of row 1 must still show the plain line.
  std::strcpy(g_program.company, "00");
  g_system.station_number = 7;
  show_screen_heading(0);
  EXPECT_EQ(console.row(0).substr(0, 16), "Quorvan+ Altemis");
  EXPECT_EQ(console.row(1).substr(58, 10), "Console:07");
  EXPECT_EQ(console.row(1).substr(30, 4), std::string(4, static_cast<char>(qvtest::kTestHorizontal)));
}

TEST(Heading, MinusOneClearsOnlyAndMinusTwoDrawsOverTheScreen) {
  ConsoleStub console(qvtest::pc_station_record(2));
  set_heading_program();
  // Opened so that the clear has a window to drop: the current window must be 0 again and the
  // cells pointer null.
  open_window(5, 5, 5, 5, 16);
  show_screen_heading(-1);
  EXPECT_EQ(g_console.current_window, 0);
  EXPECT_EQ(g_windows[1].cells, nullptr);
  EXPECT_EQ(console.row(0), std::string(80, ' '));
  EXPECT_EQ(console.row(5), std::string(80, ' '));
  print_at(10, 0, 0, "%s", "kept");
  // -2 skips the clear, so the text on row 10 stays while the heading appears around it.
  show_screen_heading(-2);
  EXPECT_EQ(console.row(10).substr(0, 4), "kept");
  EXPECT_EQ(console.row(21).substr(5, 7), "F1=Help");
}

bool test_form_area(int16_t form, FormArea* area) {
  // Returning false leaves the area unfilled; the caller must not read it then.
  if (form != 3) return false;
  *area = FormArea{5, 10, 7, 20};
  return true;
}

TEST(Heading, AFormNumberBlanksTheFormsArea) {
  ConsoleStub console(qvtest::pc_station_record(2));
  for (int16_t r = 4; r <= 8; ++r) print_at(r, 0, 0, "%s", std::string(40, 'x').c_str());
  set_form_area_finder(test_form_area);
  show_screen_heading(4);  // no such form: nothing
  EXPECT_EQ(console.row(5).substr(0, 40), std::string(40, 'x'));
  show_screen_heading(3);
  // The finder is a global that outlives this test, so it is taken out again before the checks.
  set_form_area_finder(nullptr);
  EXPECT_EQ(console.row(4).substr(0, 40), std::string(40, 'x'));
  // Both edges belong to the area: columns 10 to 20 are 11 blanks, with 10 characters kept before
  // them and 19 after.
  EXPECT_EQ(console.row(5).substr(0, 40), std::string(10, 'x') + std::string(11, ' ') + std::string(19, 'x'));
  EXPECT_EQ(console.row(7).substr(9, 13), "x" + std::string(11, ' ') + "x");
  EXPECT_EQ(console.row(8).substr(0, 40), std::string(40, 'x'));
}

TEST(GetKey, APeekHoldsTheKeyForTheNextRead) {
  ConsoleStub console(qvtest::xterm_station_record());
  // With nothing typed, a peek answers 0 at once instead of waiting.
  EXPECT_EQ(get_key(-1), 0);
  console.type("x");
  EXPECT_EQ(get_key(-1), 'x');
  EXPECT_EQ(get_key(-1), 'x');
  // The read takes the held key, so the next peek finds nothing.
  EXPECT_EQ(get_key(0), 'x');
  EXPECT_EQ(get_key(-1), 0);
  // Key 0 is held as the 0xFF mark and read back as 0.
  console.type(std::string("\0y", 2));
  // The answer 0 looks the same as no key at all; only the mark in pushed_key tells them apart.
  EXPECT_EQ(get_key(-1), 0);
  EXPECT_EQ(g_console.pushed_key, 0xFF);
  EXPECT_EQ(get_key(0), 0);
  EXPECT_EQ(get_key(0), 'y');
}

TEST(GetKey, EchoShowsTheKey) {
  ConsoleStub console(qvtest::pc_station_record(2));
  set_cursor_position(3, 3);
  console.type("Q");
  EXPECT_EQ(get_key(1), 'Q');
  EXPECT_EQ(vram(3, 3), 0x0700 | 'Q');
}

TEST(GetKey, WritesTheScreenDumpAtEachWait) {
  qvtest::ScreenDumpFile file;
  ConsoleStub console(qvtest::pc_station_record(2));
  print_at(2, 4, 16, "%s", "Hi");
  print_at(3, 0, 0, "%c", static_cast<char>(qvtest::kTestHorizontal));
  set_cursor_position(2, 6);
  // One key for each of the two reads, so neither meets the end of the input.
  console.type("ab");
  get_key(0);
  qvtest::ScreenDump dump = file.read();
  EXPECT_EQ(dump.writer, 2);
  EXPECT_EQ(dump.cursor_row, 2);
  EXPECT_EQ(dump.cursor_col, 6);
  EXPECT_EQ(dump.rows[2].substr(0, 8), "    Hi  ");
  // The line character is one cell but three bytes in UTF-8, hence a substring of 3.
  EXPECT_EQ(dump.rows[3].substr(0, 3), "\xe2\x94\x80");
  // The dump holds the video attribute, 1F for attribute 16, and the untouched column 6 keeps 07.
  EXPECT_EQ(dump.attributes[2][4], 0x1F);
  EXPECT_EQ(dump.attributes[2][6], 0x07);
  get_key(0);
  EXPECT_EQ(file.read().count, dump.count + 1);
}

TEST(GetKey, ATerminalThatWentAwayEndsTheRunAsAHangUp) {
  // The statement runs in a child process, so the exit with 255 does not end the test program. No
  // key is typed, so the read meets the end of the input.
  EXPECT_EXIT(
      {
        ConsoleStub console(qvtest::xterm_station_record());
        get_key(0);
      },
      testing::ExitedWithCode(255), "");
}

TEST(Probes, TheEmulatedAdapterAnswers) {
  ConsoleStub console(qvtest::pc_station_record(2));
  // The probes overwrite this very word, so finding it unchanged shows that both put it back.
  platform::video_memory().put_cell(0, 0, 0x1234);
  EXPECT_EQ(probe_mono_memory(), 1);
  EXPECT_EQ(probe_color_memory(), 1);
  EXPECT_EQ(vram(0, 0), 0x1234);
}

TEST(ComposedScreen, ATerminalStationShowsTheRecordedWindowsOnTop) {
  ConsoleStub console(qvtest::xterm_station_record());
  print_at(3, 0, 0, "%s", "under the window");
  open_window(2, 4, 3, 8, 16);
  print_at(1, 1, 0, "%s", "top");
  // The window covers columns 4 to 12. "unde" stays on its left, and on its right the text resumes
  // at column 13 with "dow".
  EXPECT_EQ(console.row(3).substr(0, 16),
            std::string("unde") + static_cast<char>(qvtest::kTestVertical) + "top    " +
                static_cast<char>(qvtest::kTestVertical) + "dow");
  // On a terminal station the recorded value is the attribute number itself, 16 for the frame, not
  // a video colour.
  EXPECT_EQ(console.attribute(3, 4), 16);
  EXPECT_EQ(console.attribute(3, 5), 0);
}

}  // namespace

// Reports end to end through the library: layouts compiled by the suite's
// compiler, printed to a report file and to a printer whose sink is a file,
// and compared byte by byte with what the page must hold.
#include "lib/print/report.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lib/console/screen.h"
#include "lib/forms/layout_control.h"
#include "lib/forms/screen_format.h"
#include "lib/forms/variables.h"
#include "lib/print/layout_choice.h"
#include "lib/print/print_layout.h"
#include "lib/print/print_test_fixture.h"
#include "lib/print/report_file.h"
#include "lib/run/program.h"
#include "lib/text/heap.h"
#include "lib/text/numbers.h"
#include "platform/sink.h"
#include "tests/support/console_station.h"
#include "tests/support/child_process.h"
#include "tests/support/console_stub.h"
#include <filesystem>
#include <vector>

namespace {

const char kLayouts[] = R"(layouts QVGL 00 15
layout 1 "Test Report" page=10 width=40 foot=2
section 1 lines=3
draw
 1|HEADING   ____
 3|==========
end
field 1,11 var 3 T4
section 2 lines=1
draw
 1|_______ __________
end
field 1,1 var 1 T7
field 1,9 var 2 D10.2 style=D
section 3 repeated lines=1 across=0,13,26
draw
 1|___ ______
end
field 1,1 var 1 T3
field 1,5 var 2 D6.2 style=D
section 4 lines=2
draw
 2|END OF REPORT
end
section 5 lines=1
draw
 1|__________ ___
end
field 1,1 var 1 D10.2 style=D
field 1,12 var 2 D3
layout 2 "Second" page=66 width=80
section 1 lines=1
draw
 1|SECOND
end
)";

std::string pad(const std::string& text, std::size_t width = 40) {
  return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

// The amount text of a 'D'-styled field of `width` under style 0.
std::string amount(double value, int width, int decimals) {
  char text[64];
  format_double_field(value, text, width - 1, static_cast<int16_t>(decimals), 'N');
  return text;
}

class ReportTest : public printtest::PrintFixture, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    compile({{"layouts.def", kLayouts}});
    set_program_identity("QVGL", "03.01", 15, "Test");
    std::strcpy(g_program.company, "AB");
    reset_memory();
    force_layout_file_mode(GetParam());
  }
  void TearDown() override {
    force_layout_file_mode(false);
    release_print_layouts();
    PrintFixture::TearDown();
  }

  void load(uint8_t layout) {
    g_print_state.layout_number = layout;
    ASSERT_EQ(load_print_layout_file(), kOk);
  }

  // The destination chosen as select_print_destination leaves it.
  void choose_file(const char* name) {
    int handle = -1;
    ASSERT_EQ(open_report_file(name, ReportFileOpen::kCreate, &handle), kOk);
    platform::close_sink(handle);
    std::strcpy(g_print_state.output_file_name, name);
    g_print_layout.output_slot = kOutputClosed;
    g_print_layout.destination = 'F';
  }

  // The test report: heading, one detail line, one line of three
  // repetitions, the closing section.
  int16_t print_test_report() {
    char page[5] = "P001";
    char account[8] = "ACCT001";
    double balance = 1234.5;
    char code[4] = "";
    double share = 0;
    EXPECT_EQ(bind_variable_storage('R', 1, 3, page), kOk);
    EXPECT_EQ(bind_variable_storage('R', 2, 1, account), kOk);
    EXPECT_EQ(bind_variable_storage('R', 2, 2, balance), kOk);
    EXPECT_EQ(bind_variable_storage('R', 3, 1, code), kOk);
    EXPECT_EQ(bind_variable_storage('R', 3, 2, share), kOk);
    EXPECT_EQ(start_print_output(), kOk);
    (void)print_layout_section(1, 0, 0);
    (void)print_layout_section(2, 0, 0);
    for (const char* c : {"AAA", "BBB", "CCC"}) {
      std::strcpy(code, c);
      share += 1.25;
      (void)print_layout_section(3, 1, 0);
    }
    (void)print_layout_section(4, 0, 0);
    return end_print_output();
  }

  std::string report_lines() const {
    std::string detail = pad("ACCT001 " + amount(1234.5, 10, 2));
    std::string repeated = pad("AAA " + amount(1.25, 6, 2), 13) + pad("BBB " + amount(2.5, 6, 2), 13) +
                           "CCC " + amount(3.75, 6, 2);
    return pad("HEADING   P001") + "\r\n" + pad("") + "\r\n" + pad("==========") + "\r\n" + detail + "\r\n" +
           pad(repeated) + "\r\n" + pad("") + "\r\n" + pad("END OF REPORT") + "\r\n";
  }
};

// In a file every line has its width and CR LF; the page is filled to its
// length with lines of blanks when the output ends.
TEST_P(ReportTest, AFileGetsEveryLineAtItsWidthAndThePageFilled) {
  load(1);
  choose_file("golden.txt");
  EXPECT_EQ(print_test_report(), kOk);
  EXPECT_EQ(reset_print_destination(), kOk);
  std::string blank = pad("") + "\r\n";
  EXPECT_EQ(qvtest::read_file(report_dir() + "GOLDEN.TXT"), report_lines() + blank + blank + blank);
}

// On a printer (here printer 1, whose sink is a file) a blank line is a bare
// CR LF, the print mode's start string comes first and its end string last,
// after the page is filled.
TEST_P(ReportTest, APrinterGetsTheModeStringsAroundThePage) {
  write_file_printers(2);
  load(1);
  g_print_layout.destination = 'C';
  g_print_state.print_mode = 3;
  g_print_state.printer_number = 1;
  ASSERT_EQ(open_printer(1), kOk);
  ASSERT_EQ(send_printer_codes(1, 0), kOk);
  EXPECT_EQ(print_test_report(), kOk);
  EXPECT_EQ(reset_print_destination(), kOk);
  std::string lines = report_lines();
  std::string blank_line = pad("") + "\r\n";
  for (std::size_t at; (at = lines.find(blank_line)) != std::string::npos;) lines.replace(at, blank_line.size(), "\r\n");
  EXPECT_EQ(qvtest::read_file(spool(1)), "\x1b(s3B" + lines + "\r\n\r\n\r\n" + "\x1b(s0B");
  // The printer is released with the destination.
  EXPECT_EQ(g_print_state.printer_handle, -1);
}

TEST_P(ReportTest, TheCompanysOwnLayoutFileComesFirstAndHasNoFallbackForALayoutItLacks) {
  compile({{"layouts.def", kLayouts},
           {"company.def", "layouts QVGL AB 15\nlayout 1 \"Company Own\" page=20 width=30\nsection 1 lines=1\n"
                           "draw\n 1|OWN\nend\n"}});
  setenv("TUSER", (dir_.path() + "inst/user/").c_str(), 1);
  char title[16];
  EXPECT_EQ(find_layout_title("QVGL", "AB", 1, title, 0), kOk);
  EXPECT_STREQ(title, "Company Own");
  load(1);
  EXPECT_EQ(g_print_state.line_width, 30);
  g_print_state.layout_number = 2;
  EXPECT_EQ(load_print_layout_file(), kLayoutMissing);
  // Another company has no file of its own: company 00's layouts.
  EXPECT_EQ(find_layout_title("QVGL", "CD", 1, title, 0), kOk);
  EXPECT_STREQ(title, "Test Report");
  EXPECT_EQ(find_layout_title("QVGL", "CD", 2, title, 1), 1);
  EXPECT_EQ(find_layout_title("QVGL", "CD", 3, title, 0), kLayoutMissing);
}

TEST_P(ReportTest, NoLayoutChosenOrAMissingOneIs55) {
  g_print_state.layout_number = 0;
  EXPECT_EQ(load_print_layout_file(), kLayoutMissing);
  g_print_state.layout_number = 9;
  EXPECT_EQ(load_print_layout_file(), kLayoutMissing);
  EXPECT_TRUE(is_layout_released(g_print_layout));
}

TEST_P(ReportTest, MetricsTellTheRoomOfThePageAndOfASection) {
  load(1);
  int16_t usable, printed, lines, repetitions;
  ASSERT_EQ(get_layout_metrics(1, &usable, &printed, &lines, &repetitions), kOk);
  EXPECT_EQ(usable, 8);
  EXPECT_EQ(lines, 3);
  EXPECT_EQ(repetitions, 0);
  ASSERT_EQ(get_layout_metrics(3, &usable, &printed, &lines, &repetitions), kOk);
  EXPECT_EQ(repetitions, 3);
  EXPECT_EQ(get_layout_metrics(7, &usable, &printed, &lines, &repetitions), kSectionMissing);
}

// A section larger than the page: the page end adds no lines past it (the
// line count never wraps to pad a second page).
TEST_P(ReportTest, APageEndNeverPadsPastThePage) {
  load(1);
  choose_file("long.txt");
  ASSERT_EQ(start_print_output(), kOk);
  for (int i = 0; i < 12; ++i) (void)print_layout_section(4, 0, 0);
  EXPECT_EQ(g_print_state.lines_printed, 24);
  EXPECT_EQ(eject_page(), kOk);
  EXPECT_EQ(g_print_state.lines_printed, 0);
  (void)end_print_output();
  (void)reset_print_destination();
  EXPECT_EQ(qvtest::read_file(report_dir() + "LONG.TXT").size(), 24u * 42u);
}

// An interrupted report leaves its file open; resetting the destination
// closes it, so that the file is free again.
TEST_P(ReportTest, ResettingTheDestinationClosesAnOpenReportFile) {
  load(1);
  choose_file("open.txt");
  ASSERT_EQ(start_print_output(), kOk);
  (void)print_layout_section(-4, 0, 0);
  EXPECT_GE(g_print_state.report_handle, 0);
  EXPECT_EQ(reset_print_destination(), kOk);
  EXPECT_EQ(g_print_state.report_handle, -1);
  int handle = -1;
  EXPECT_EQ(open_report_file("open.txt", ReportFileOpen::kReplace, &handle), kOk);
  platform::close_sink(handle);
}

// Lost output is not reported as success: the printer's first failure is
// kept and comes back from the end of the output and the reset.
TEST_P(ReportTest, AFailedPrinterTransferEndsTheReportWithItsStatus) {
  write_printers({{'D', "/dev/full", {}, {}, {}}});
  load(1);
  g_print_layout.destination = 'P';
  g_print_state.printer_number = 0;
  ASSERT_EQ(open_printer(0), kOk);
  EXPECT_EQ(print_test_report(), kBadPath);
  EXPECT_EQ(reset_print_destination(), kBadPath);
  EXPECT_EQ(g_print_state.failure, 0);  // the next report starts clean
}

// The report styles of a 'D'-styled amount of width 10 with 2 decimals, and
// the styles that print no items ('Y'), the alignment pattern ('X') and one
// blank line ('A').
TEST_P(ReportTest, StylesPlaceTheSignOrReverseIt) {
  load(1);
  choose_file("styles.txt");
  double value = -12.5;
  double count = 7;
  ASSERT_EQ(bind_variable_storage('R', 5, 1, value), kOk);
  ASSERT_EQ(bind_variable_storage('R', 5, 2, count), kOk);
  ASSERT_EQ(start_print_output(), kOk);
  struct Case {
    double value;
    int16_t style;
    const char* amount;
  };
  const Case cases[] = {
      {-12.5, 0, "   12.50-"}, {-12.5, 1, "   12.50CR"}, {-12.5, 2, "(  12.50)"}, {-12.5, 3, "   12.50"},
      {12.5, 4, "   12.50-"},  {12.5, 'N', "   12.50-"},  {-12.5, 'N', "   12.50 "}, {12.5, 0, "   12.50 "},
      {-12.5, -3, "   12.50-"},  // a style outside 0-127 counts as 0
  };
  std::string expected;
  for (const Case& c : cases) {
    value = c.value;
    (void)print_layout_section(5, 0, c.style);
    // The count (no style letter) prints the same under every style.
    expected += pad(pad(c.amount, 11) + " 7 ") + "\r\n";
  }
  (void)print_layout_section(5, 0, 'X');
  expected += pad("XXXXXXXXXX XXX") + "\r\n";
  (void)print_layout_section(5, 0, 'Y');
  (void)print_layout_section(5, 0, 'A');
  expected += pad("") + "\r\n" + pad("") + "\r\n";
  g_print_state.lines_printed = 0;  // no page fill
  (void)end_print_output();
  (void)reset_print_destination();
  EXPECT_EQ(qvtest::read_file(report_dir() + "STYLES.TXT"), expected);
}

// A layout wider than the print line holds is refused when it is loaded.
TEST_P(ReportTest, ALineWiderThan251IsRefusedAtLoad) {
  std::string bytes = qvtest::read_file(shared_file("QVGL00PL.DAT"));
  // Record 1 is layout 1's header (the file's first key).
  ASSERT_EQ(bytes[36 + 1], 1);
  bytes[36 + 14] = static_cast<char>(252);
  qvtest::write_file(shared_file("QVGL00PL.DAT"), bytes);
  g_print_state.layout_number = 1;
  EXPECT_EQ(load_print_layout_file(), kLayoutMissing);
  EXPECT_TRUE(is_layout_released(g_print_layout));
}

// A variable count in the layout's header beyond the records the file
// holds is a damaged layout: refused with the layout's message, never taken
// as the size of a table to allocate.
TEST_P(ReportTest, AVariableCountBeyondTheFileIsRefusedAtLoad) {
  std::string bytes = qvtest::read_file(shared_file("QVGL00PL.DAT"));
  ASSERT_EQ(bytes[36 + 1], 1);
  bytes[36 + 10] = static_cast<char>(0xFF);
  bytes[36 + 11] = static_cast<char>(0xFF);
  qvtest::write_file(shared_file("QVGL00PL.DAT"), bytes);
  g_print_state.layout_number = 1;
  EXPECT_EQ(load_print_layout_file(), kLayoutMissing);
  EXPECT_TRUE(is_layout_released(g_print_layout));
}

// A section may have 255 lines (on a page of 255 with no foot): its last
// line is printed and the section ends.
TEST_P(ReportTest, ASectionOf255LinesPrintsItsLastLineAndEnds) {
  compile({{"layouts.def", kLayouts},
           {"long.def", "layouts QVGL 00 16\nlayout 1 \"Long\" page=255 width=8 foot=0\nsection 1 lines=255\n"
                        "text 1,1 \"FIRST\"\ntext 255,1 \"LAST\"\n"}});
  set_program_identity("QVGL", "03.01", 16, "Test");
  bool file_mode = GetParam();
  // The child ends on an alarm if the section never ends.
  qvtest::ChildResult r = qvtest::run_in_child([&] {
    alarm(60);
    force_layout_file_mode(file_mode);
    load(1);
    choose_file("long.txt");
    if (start_print_output() != kOk || print_layout_section(1, 0, 0) != kOk) _exit(3);
    if (end_print_output() != kOk || reset_print_destination() != kOk) _exit(4);
  });
  ASSERT_EQ(r.signal, 0) << r.output;
  ASSERT_EQ(r.exit_status, 0) << r.output;
  std::string expected = pad("FIRST", 8) + "\r\n";
  for (int i = 2; i < 255; ++i) expected += pad("", 8) + "\r\n";
  expected += pad("LAST", 8) + "\r\n";
  EXPECT_EQ(qvtest::read_file(report_dir() + "LONG.TXT"), expected);
}

// The auxiliary port is the station's terminal: the line goes to it raw
// between the station's aux start and end sequences, and never into the
// screen's cells.
TEST_P(ReportTest, TheAuxPortGetsTheLinesRawBetweenItsSequences) {
  qvtest::ConsoleStub console(qvtest::xterm_station_record());
  std::memcpy(g_station_record + kStationAuxStart, "\x1b[5i", 5);
  std::memcpy(g_station_record + kStationAuxEnd, "\x1b[4i", 5);
  load(1);
  g_print_layout.destination = 'A';
  console.clear_output();
  ASSERT_EQ(start_print_output(), kOk);
  (void)print_layout_section(4, 0, 0);
  (void)end_print_output();
  EXPECT_EQ(console.output(), "\x1b[5i\r\n" + pad("END OF REPORT") + "\r\n\x1b[4i");
  for (int r = 0; r < 24; ++r) EXPECT_EQ(console.row(r).find("END OF REPORT"), std::string::npos);
  (void)reset_print_destination();
}

// On a video station a screen line of exactly 80 characters wraps by
// itself: it gets no line feed, which would leave a blank line after it.
TEST_P(ReportTest, AnEightyCharacterScreenLineOfAVideoStationEndsWithoutALineFeed) {
  for (bool video : {true, false}) {
    qvtest::ConsoleStub console(video ? qvtest::pc_station_record(2) : qvtest::xterm_station_record());
    load(2);
    g_print_layout.destination = 'S';
    ASSERT_EQ(start_print_output(), kOk);
    console.clear_output();
    (void)print_layout_section(-1, 0, 0);
    std::string line = pad("SECOND", 80);
    const std::string& out = console.output();
    EXPECT_NE(out.find(line), std::string::npos) << video;
    EXPECT_EQ(out.find(line + "\r\n") != std::string::npos, !video) << video;
    // The line stays where it was written: no line feed scrolled it up.
    if (video) {
      EXPECT_EQ(console.row(23), line);
    }
    console.type("\r");
    (void)end_print_output();
    g_print_layout.destination = 0;
    release_print_layouts();
  }
}

INSTANTIATE_TEST_SUITE_P(Print, ReportTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "FileMode" : "MemoryMode");
                         });

}  // namespace

namespace {

const char kScreens[] = R"(screens QVGL 15
form 2 area 5,0 8,40
draw
 5|___ ________________
 6|___ ________________
end
field 5,0 var 1 T3 show=D
field 5,4 var 2 T16 show=D
repeat 2 by 1,0
form 3 area 10,0 10,40
draw
10|Layout ___
end
field 10,7 var 1 T3 entry=I show=D
)";

const char kThreeLayouts[] = R"(layouts QVGL 00 15
layout 1 "First" page=66 width=40
section 1 lines=1
draw
 1|ONE
end
layout 2 "Second" page=66 width=40
section 2 lines=1
draw
 1|TWO
end
layout 3 "Third" page=66 width=40
section 1 lines=1
draw
 1|THREE
end
layout 5 "Fifth" page=66 width=40
section 1 lines=1
draw
 1|FIVE
end
)";

class LayoutChoiceTest : public printtest::PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    compile({{"screens.def", kScreens}, {"layouts.def", kThreeLayouts}});
    set_program_identity("QVGL", "03.01", 15, "Test");
    std::strcpy(g_program.company, "AB");
    reset_memory();
    ASSERT_EQ(load_screen_format_file(), kOk);
  }
};

// The list fills form 2's two lines and goes on with R; 4 is not listed
// (the listing stops at the first number without a title), 2 has no section
// 1, and 3 is chosen.
TEST_F(LayoutChoiceTest, TheListPagesAndTheChoiceIsChecked) {
  qvtest::ConsoleStub console(qvtest::xterm_station_record());
  console.type_in_bursts("\x7f\x7f\x7f" "R\r\x7f\x7f\x7f" "5\r|\r\x7f\x7f\x7f" "2\r|\r\x7f\x7f\x7f" "3\r");
  int16_t position = -1;
  ASSERT_EQ(select_print_layout(&position), kOk);
  EXPECT_EQ(g_print_state.layout_number, 3);
  EXPECT_EQ(console.row(5).substr(0, 20), "3   Third           ");
  EXPECT_EQ(g_print_layout.file_slot, -1);
  EXPECT_EQ(console.unread(), "");
}

TEST_F(LayoutChoiceTest, BackingOutChoosesNothing) {
  qvtest::ConsoleStub console(qvtest::xterm_station_record());
  console.type("\x1b[A");
  int16_t position = -1;
  EXPECT_EQ(select_print_layout(&position), kBackedOut);
  EXPECT_EQ(g_print_state.layout_number, 0);
}

// Options go into the company's file through a whole copy; a field keeps
// its no-sign bit.
TEST_F(LayoutChoiceTest, FieldOptionsRewriteTheCompanysFileAsAWhole) {
  compile({{"screens.def", kScreens},
           {"company.def", "layouts QVGL AB 15\nlayout 1 \"Own\" page=66 width=40\nsection 1 lines=1\n"
                           "draw\n 1|__________ ________\nend\nfield 1,1 var 1 D10.2 style=D option=2\n"
                           "field 1,12 var 2 D8.2 nosign option=1\n"}});
  setenv("TUSER", (dir_.path() + "inst/user/").c_str(), 1);
  std::string before = qvtest::read_file(user_file("QVGLABPL.DAT"));
  ASSERT_EQ(apply_layout_field_options("\x04\x03"), kOk);
  std::string after = qvtest::read_file(user_file("QVGLABPL.DAT"));
  ASSERT_EQ(after.size(), before.size());
  std::vector<uint8_t> decimals;
  for (std::size_t at = 36; at < after.size(); at += 36)
    if (after[at + 4] == 3) decimals.push_back(static_cast<uint8_t>(after[at + 20]));
  EXPECT_EQ(decimals, (std::vector<uint8_t>{0x03, 0x84}));
  EXPECT_FALSE(std::filesystem::exists(user_file("QVGLABPL.DAT.NEW")));
}

}  // namespace

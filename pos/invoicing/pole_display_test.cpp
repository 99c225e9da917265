// The pole display's messages as bytes: through a FIFO in mode 'N' for
// every present flag, switch and text, and through the auxiliary port, where
// every message selects the port again.
#include "pos/invoicing/pole_display.h"

#include <gtest/gtest.h>

#include <string>

#include "lib/forms/layout_control.h"
#include "lib/print/print_test_fixture.h"
#include "lib/print/printer.h"
#include "lib/print/report.h"
#include "lib/run/settings.h"
#include "lib/system/system_tables.h"
#include "tests/support/console_station.h"
#include "tests/support/console_stub.h"
#include "tests/support/fifo.h"
#include "tests/support/library_state.h"
#include "tests/support/station_process.h"
#include "tests/support/test_env.h"

namespace {

class PoleDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::reset_library_state();
    g_pole_display = PoleDisplay{};
  }
  void TearDown() override {
    g_pole_display = PoleDisplay{};
    qvtest::reset_library_state();
  }
  void named(char present, const std::string& device) {
    g_pole_display.settings.present = present;
    g_pole_display.settings.mode = 'N';
    g_pole_display.settings.device = device;
  }
  qvtest::TempDir dir_;
};

struct MessageCase {
  const char* what;
  char present;
  char enable;
  int kind;
  const char* text;
  double amount;
  const char* bytes;
};

const MessageCase kMessages[] = {
    {"a short label stands right-aligned", 'Y', 'Y', 1, "QTY       ", 0, "!#1       QTY\r"},
    {"a long text is cut at 10", 'Y', 'Y', 1, "ABCDEFGHIJKLM", 0, "!#1ABCDEFGHIJ\r"},
    {"a blank text sends nothing", 'Y', 'Y', 1, "          ", 0, ""},
    {"a switch other than Y sends nothing", 'Y', 'N', 1, "QTY", 0, ""},
    {"no display sends nothing", 'N', 'Y', 1, "QTY", 0, ""},
    {"an amount", 'Y', 'Y', 2, "", 8.35, "!#2     8.35\r"},
    {"line 1 and an empty line 2", 'Y', 'Y', 5, "HAMMER-16OZ", 0, "!#1HAMMER-16O\r!#2\r"},
    {"a clearing goes with a blank text", 'Y', 'Y', -1, "", 0, "!#1\r"},
    {"the lamp reset", 'Y', 'Y', -3, "", 0, "!#3000\r"},
    {"line 4", 'Y', 'Y', 4, "WELCOME   ", 0, "!#4WELCOME\r"},
    {"lamps", 'Y', 'Y', 3, "0100", 0, "!#30100\r"},
};

TEST_F(PoleDisplayTest, MessagesReachANamedDeviceAsTheirExactBytes) {
  qvtest::FifoReader display(dir_.file("POLE"));
  ASSERT_TRUE(display.ok());
  for (const MessageCase& c : kMessages) {
    named(c.present, dir_.file("POLE"));
    EXPECT_EQ(show_pole_message(c.kind, c.text, c.amount, c.enable), 0) << c.what;
    EXPECT_EQ(display.take(), c.bytes) << c.what;
  }
  named('Y', dir_.file("POLE"));
  EXPECT_EQ(clear_pole_display(0), 0);
  EXPECT_EQ(display.take(), "!#1\r!#2\r!#3000\r!#30000\r");
  EXPECT_EQ(clear_pole_display(3), 0);
  EXPECT_EQ(display.take(), "!#3000\r!#30000\r");
}

// Without a display nothing is opened: a FIFO nobody reads would be refused
// (and its message shown) if it were.
TEST_F(PoleDisplayTest, NoDisplayOpensNothing) {
  ASSERT_TRUE(qvtest::make_fifo(dir_.file("UNREAD")));
  named('N', dir_.file("UNREAD"));
  EXPECT_EQ(show_pole_message(1, "QTY", 0, 'Y'), 0);
  EXPECT_EQ(clear_pole_display(0), 0);
  EXPECT_EQ(open_pole_display(), 0);
}

// On the auxiliary port each message is framed by the port's start and end
// sequences, the second as the first: it never reaches the clerk's screen.
TEST_F(PoleDisplayTest, EveryMessageSelectsTheAuxiliaryPortAgain) {
  std::string station = qvtest::xterm_station_record();
  station.replace(kStationAuxStart, 3, "<A>");
  station.replace(kStationAuxEnd, 4, "</A>");
  qvtest::ConsoleStub console(station);
  g_pole_display.settings.present = 'Y';
  g_pole_display.settings.mode = 'A';
  EXPECT_EQ(show_pole_message(1, "QTY", 0, 'Y'), 0);
  EXPECT_EQ(show_pole_message(2, "", 8.35, 'Y'), 0);
  std::string out = console.output();
  EXPECT_NE(out.find("<A>!#1       QTY\r</A>"), std::string::npos) << out;
  EXPECT_NE(out.find("<A>!#2     8.35\r</A>"), std::string::npos) << out;
  EXPECT_EQ(g_print_layout.destination, 0);
}

}  // namespace

namespace {

using printtest::PrintFixture;

// A display printer another station holds: the selection waits for it,
// and Escape gives the wait up.
TEST_F(PrintFixture, ABusyDisplayPrinterIsWaitedForUntilEscape) {
  write_file_printers(2);
  qvtest::write_file(printer_lock_path(1), "");
  qvtest::StationProcess other(qvtest::second_station_program(), {}, {"TUSER=" + dir_.path()});
  ASSERT_EQ(qvtest::reply_status(other.ask("open " + printer_lock_path(1) + " 0")), 0);
  ASSERT_EQ(qvtest::reply_status(other.ask("lock 0 0 1")), 0);
  qvtest::ConsoleStub console(qvtest::xterm_station_record());
  // The busy message stands already (shown once): the wait polls the keys.
  g_system.message_showing = 1;
  console.type("\x1b\x1b");
  EXPECT_EQ(select_print_device('P', 1), -1);
  g_system.message_showing = 0;
  EXPECT_EQ(console.unread(), "");
  ASSERT_EQ(qvtest::reply_status(other.ask("close 0")), 0);
  EXPECT_EQ(select_print_device('P', 1), 0);
  EXPECT_EQ(g_print_state.attached_printer, 1);
  (void)reset_print_destination();
}

}  // namespace

// The destination question and the keyboard interrupt of a running print,
// typed on the console.
#include "lib/print/destination.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "lib/console/screen.h"
#include "lib/dispatch/dispatcher.h"
#include "lib/forms/layout_control.h"
#include "lib/forms/variables.h"
#include "lib/print/print_layout.h"
#include "lib/print/print_test_fixture.h"
#include "lib/print/report.h"
#include "lib/print/report_file.h"
#include "lib/run/program.h"
#include "lib/text/heap.h"
#include "platform/sink.h"
#include "tests/support/console_station.h"
#include "tests/support/console_stub.h"
#include "tests/support/station_process.h"

namespace {

using printtest::PrintFixture;

const char kUp[] = "\x1b[A";

TEST_F(PrintFixture, TheScreenAndTheAuxPortAreChosenByTheirLetters) {
  qvtest::ConsoleStub console(qvtest::xterm_station_record());
  console.type("S\r");
  EXPECT_EQ(select_print_destination(), kOk);
  EXPECT_EQ(g_print_layout.destination, 'S');
  EXPECT_EQ(console.row(22).substr(0, 16), "Screen Selected.");
  console.type("a\r");
  EXPECT_EQ(select_print_destination(), kOk);
  EXPECT_EQ(g_print_layout.destination, 'A');
  console.type(kUp);
  EXPECT_EQ(select_print_destination(), kBackedOut);
  EXPECT_EQ(g_print_layout.destination, 0);
}

// A name that leaves the report directory, a device, a file of the system:
// refused, and asked again. An existing report is replaced only after Y.
TEST_F(PrintFixture, AReportFileNameIsTakenOnlyInsideTheReportDirectory) {
  qvtest::write_file(dir_.file("UTCONFIG.DAT"), "tables");
  qvtest::write_file(report_dir() + "OLD.TXT", "old report");
  qvtest::ConsoleStub console(qvtest::xterm_station_record());
  // Each refusal is a message, answered by RTN once it waits.
  console.type_in_bursts("F\r../UTCONFIG.DAT\r|\rPRN\r|\rLPT1.TXT\r|\rQVGL01.DAT\r|\rold.txt\rN\rold.txt\rY\r");
  EXPECT_EQ(select_print_destination(), kOk);
  EXPECT_EQ(g_print_layout.destination, 'F');
  EXPECT_STREQ(g_print_state.output_file_name, "old.txt");
  EXPECT_EQ(g_print_layout.output_slot, kOutputClosed);
  EXPECT_EQ(qvtest::read_file(report_dir() + "OLD.TXT"), "");
  EXPECT_EQ(qvtest::read_file(dir_.file("UTCONFIG.DAT")), "tables");
  EXPECT_EQ(console.unread(), "");
  EXPECT_EQ(console.row(22).substr(0, 22), "File old.txt Selected.");
}

TEST_F(PrintFixture, ADigitChoosesTheCompressedPrinterWithThatMode) {
  write_file_printers(1);
  g_system.printer_count = 1;
  qvtest::ConsoleStub console(qvtest::xterm_station_record());
  console.type("3\r");
  EXPECT_EQ(select_print_destination(), kOk);
  EXPECT_EQ(g_print_layout.destination, 'C');
  EXPECT_EQ(g_print_state.print_mode, 3);
  EXPECT_EQ(console.row(22).substr(0, 25), "Printer Selected Mode 3. ");
  // The printer is attached for the whole report.
  EXPECT_EQ(g_print_state.attached_printer, 0);
}

// Printer 1 held by another station: its status, the wait question; N goes
// back to the printer number, where printer 2 is free.
TEST_F(PrintFixture, ABusyPrinterOffersToWait) {
  write_file_printers(3);
  qvtest::write_file(printer_lock_path(1), "");
  qvtest::StationProcess other(qvtest::second_station_program(), {}, {"TUSER=" + dir_.path()});
  ASSERT_EQ(qvtest::reply_status(other.ask("open " + printer_lock_path(1) + " 0")), 0);
  ASSERT_EQ(qvtest::reply_status(other.ask("lock 0 0 1")), 0);
  qvtest::ConsoleStub console(qvtest::xterm_station_record());
  console.type_in_bursts("P\r1\r|\rN\r9\r|\r2\r");
  EXPECT_EQ(select_print_destination(), kOk);
  EXPECT_EQ(g_print_state.attached_printer, 2);
  EXPECT_EQ(console.row(22).substr(0, 21), "Printer 2 Selected.  ");
}

// A report that prints while the screen is not the destination: the keys
// typed during printing.
class InterruptTest : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    compile({{"layouts.def", "layouts QVGL 00 15\nlayout 1 \"Lines\" page=66 width=20\nsection 1 lines=1\n"
                             "draw\n 1|LINE\nend\n"}});
    set_program_identity("QVGL", "03.01", 15, "Test");
    std::strcpy(g_program.company, "AB");
    reset_memory();
    g_print_state.layout_number = 1;
    ASSERT_EQ(load_print_layout_file(), kOk);
    int handle = -1;
    ASSERT_EQ(open_report_file("r.txt", ReportFileOpen::kCreate, &handle), kOk);
    platform::close_sink(handle);
    std::strcpy(g_print_state.output_file_name, "r.txt");
    g_print_layout.output_slot = kOutputClosed;
    g_print_layout.destination = 'F';
  }
  int lines_in_file() const {
    std::string text = qvtest::read_file(report_dir() + "R.TXT");
    return static_cast<int>(text.size() / 22);
  }
};

// Inside an update (an invoice being completed) Abort only stops the
// output: the program goes on and is told.
TEST_F(InterruptTest, InsideAnUpdateAbortOnlyStopsTheOutput) {
  qvtest::ConsoleStub console(qvtest::xterm_station_record());
  set_print_inside_update(true);
  ASSERT_EQ(start_print_output(), kOk);
  EXPECT_EQ(print_layout_section(1, 0, 0), kOk);
  console.type("sA");
  EXPECT_EQ(print_layout_section(1, 0, 0), kBackedOut);
  EXPECT_EQ(print_layout_section(1, 0, 0), kBackedOut);
  (void)end_print_output();
  EXPECT_EQ(reset_print_destination(), kBackedOut);
  set_print_inside_update(false);
  EXPECT_EQ(lines_in_file(), 2);
  EXPECT_NE(console.output().find("Select- Continue,Abort Print,Module Menu:"), std::string::npos);
}

// 's' then C: the file was closed for the question and printing goes on,
// appended to it.
TEST_F(InterruptTest, ContinueReopensTheFileAndAppends) {
  qvtest::ConsoleStub console(qvtest::xterm_station_record());
  ASSERT_EQ(start_print_output(), kOk);
  console.type("sxC");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(print_layout_section(1, 0, 0), kOk);
  EXPECT_NE(console.output().find("Invalid Entry - Try Again."), std::string::npos);
  g_print_state.lines_printed = 0;
  (void)end_print_output();
  (void)reset_print_destination();
  EXPECT_EQ(lines_in_file(), 3);
}

// Two '!' in a row stop the polling for the rest of the output; a negative
// section number prints without polling at all.
TEST_F(InterruptTest, TwoExclamationMarksStopThePolling) {
  qvtest::ConsoleStub console(qvtest::xterm_station_record());
  ASSERT_EQ(start_print_output(), kOk);
  console.type("!!s");
  (void)print_layout_section(1, 0, 0);
  (void)print_layout_section(1, 0, 0);
  EXPECT_EQ(console.unread(), "s");
  // A new output polls again, but not for a negative section number.
  ASSERT_EQ(start_print_output(), kOk);
  (void)print_layout_section(-1, 0, 0);
  EXPECT_EQ(console.unread(), "s");
}

// Elsewhere, A ends the print, closes the files, deletes the work file and
// starts the program again; M goes to the module menu.
int16_t interrupted_report() {
  g_print_state.layout_number = 1;
  (void)load_print_layout_file();
  g_print_layout.destination = 'S';
  (void)start_print_output();
  for (;;) (void)print_layout_section(1, 0, 0);
}
const ProgramTableEntry kTable[] = {{"QVGL15", interrupted_report, "04"}, {nullptr, nullptr, nullptr}};

TEST_F(InterruptTest, AbortStartsTheProgramAgainAndModuleMenuLeavesForIt) {
  for (const char* answer : {"A", "m"}) {
    std::string next = dir_.file("next");
    qvtest::ChildResult r = qvtest::run_in_child([&] {
      qvtest::ConsoleStub console(qvtest::xterm_station_record());
      console.type(std::string("s") + answer + "\r");  // RTN ends the screen's last page
      console.type_later("\r");  // a message of the work file's deletion, when one shows
      console.type_later("\r");
      install_program_table(kTable, "QVGL0402.OVR");
      int16_t status = 0;
      run_program("QVGL1502.OVR", &status);
      qvtest::write_file(next, g_next_program);
    });
    EXPECT_EQ(r.exit_status, 0) << r.output;
    EXPECT_EQ(qvtest::read_file(next), answer[0] == 'A' ? "QVGL1502.OVR" : "QVGL0002.OVR") << answer;
  }
}

}  // namespace

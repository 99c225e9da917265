// Attaching printers, their sinks and control strings, a busy printer and a
// failed transfer.
#include "lib/print/printer.h"

#include <gtest/gtest.h>

#include <string>

#include "lib/print/print_test_fixture.h"
#include "platform/sink.h"
#include "tests/support/station_process.h"

namespace {

using printtest::PrinterDef;
using printtest::PrintFixture;

const std::string kDrawerBytes = std::string("\x1bp\0\x19\xfa\r\n\x00\x0c", 9);

TEST_F(PrintFixture, APrinterWritesEveryByteToItsSinkAndStaysAttachedUntilClosed) {
  write_file_printers(3);
  ASSERT_EQ(open_printer(2), kOk);
  EXPECT_EQ(print_bytes(kDrawerBytes.data(), static_cast<int32_t>(kDrawerBytes.size())), kOk);
  EXPECT_EQ(print_bytes("line\r\n", 6), kOk);
  // Attached: the printer's lock is held.
  int error = 0;
  EXPECT_EQ(platform::lock_printer(printer_lock_path(2), &error), -1);
  EXPECT_EQ(close_printer(), kOk);
  int fd = platform::lock_printer(printer_lock_path(2), &error);
  EXPECT_GE(fd, 0);
  platform::unlock_printer(fd);
  EXPECT_EQ(qvtest::read_file(spool(2)), kDrawerBytes + "line\r\n");
}

// With no printer attached, the first transfer attaches the chosen printer
// (the default: printer 0) and the report keeps it: one attach, one job.
TEST_F(PrintFixture, TheFirstTransferAttachesTheDefaultPrinterForTheWholeReport) {
  write_file_printers(1);
  EXPECT_EQ(print_bytes("a\r\n", 3), kOk);
  int handle = g_print_state.printer_handle;
  EXPECT_GE(handle, 0);
  EXPECT_EQ(print_bytes("b\r\n", 3), kOk);
  EXPECT_EQ(g_print_state.printer_handle, handle);
  EXPECT_EQ(g_print_state.attached_printer, 0);
  (void)close_printer();
  EXPECT_EQ(qvtest::read_file(spool(0)), "a\r\nb\r\n");
}

// Another station holds printer 1 (its lock byte): the attach is refused as
// busy, and goes through once the other station lets go.
TEST_F(PrintFixture, APrinterHeldByAnotherStationIsBusy) {
  write_file_printers(2);
  qvtest::write_file(printer_lock_path(1), "");
  qvtest::StationProcess other(qvtest::second_station_program(), {}, {"TUSER=" + dir_.path()});
  ASSERT_EQ(qvtest::reply_status(other.ask("open " + printer_lock_path(1) + " 0")), 0);
  ASSERT_EQ(qvtest::reply_status(other.ask("lock 0 0 1")), 0);
  EXPECT_EQ(open_printer(1), kPrinterBusy);
  EXPECT_EQ(open_printer(0), kOk);  // another printer is free
  ASSERT_EQ(qvtest::reply_status(other.ask("close 0")), 0);
  EXPECT_EQ(open_printer(1), kOk);
  EXPECT_EQ(g_print_state.attached_printer, 1);
}

TEST_F(PrintFixture, APrinterWithoutAUsableSinkCannotBeAttached) {
  write_printers({{'F', "", {}, {}, {}}, {'X', "/dev/null", {}, {}, {}}, {'D', "/nonexistent/lp0", {}, {}, {}}});
  EXPECT_EQ(open_printer(0), kBadPath);  // no path
  EXPECT_EQ(open_printer(1), kBadPath);  // no kind this system knows
  EXPECT_EQ(open_printer(2), kBadPath);  // the device is missing
  EXPECT_EQ(open_printer(3), kBadPath);  // no record
  EXPECT_EQ(open_printer(6), kBadPath);  // above the printer count (5)
  EXPECT_EQ(open_printer(-1), kBadPath);
  // Nothing stays attached or locked after a refusal.
  EXPECT_EQ(g_print_state.printer_handle, -1);
  int error = 0;
  int fd = platform::lock_printer(printer_lock_path(2), &error);
  EXPECT_GE(fd, 0);
  platform::unlock_printer(fd);
}

// A print queue's command: its arguments as the installation wrote them; a
// command that fails is reported when the printer is released.
TEST_F(PrintFixture, AQueueCommandGetsTheReportAndItsFailureIsReported) {
  std::string out = dir_.file("queued");
  write_printers({{'C', "tee", {out}, {}, {}}, {'C', "false", {}, {}, {}}});
  ASSERT_EQ(open_printer(0), kOk);
  EXPECT_EQ(print_bytes(kDrawerBytes.data(), static_cast<int32_t>(kDrawerBytes.size())), kOk);
  EXPECT_EQ(close_printer(), kOk);
  EXPECT_EQ(qvtest::read_file(out), kDrawerBytes);
  ASSERT_EQ(open_printer(1), kOk);
  EXPECT_EQ(close_printer(), kBadPath);
}

// A transfer that fails is not lost silently: the first failure is kept
// (and shown once), and every later transfer gives it again.
TEST_F(PrintFixture, AFailedTransferIsKeptAndGivenAgain) {
  write_printers({{'D', "/dev/full", {}, {}, {}}});
  ASSERT_EQ(open_printer(0), kOk);
  EXPECT_EQ(print_bytes("x", 1), kBadPath);
  EXPECT_EQ(g_print_state.failure, kBadPath);
  EXPECT_EQ(print_bytes("y", 1), kBadPath);
}

TEST_F(PrintFixture, TheModeStringsComeFromThePrintersRecord) {
  write_file_printers(2);
  ASSERT_EQ(send_printer_codes(1, 3), kOk);
  EXPECT_EQ(g_print_state.printer_record_number, 1);
  g_print_state.printer_number = 1;
  EXPECT_EQ(send_printer_codes(-1, 3), kOk);
  EXPECT_EQ(print_bytes("text", 4), kOk);
  EXPECT_EQ(send_printer_codes(-2, 3), kOk);
  EXPECT_EQ(send_printer_codes(-1, 5), kOk);  // mode 5 has no strings: nothing sent
  (void)close_printer();
  EXPECT_EQ(qvtest::read_file(spool(1)), "\x1b(s3Btext\x1b(s0B");
  // 99 is the default printer, printer 0.
  ASSERT_EQ(send_printer_codes(99, 0), kOk);
  EXPECT_EQ(g_print_state.printer_record_number, 0);
}

TEST_F(PrintFixture, AMissingConfigurationIsShownAndReturned) {
  EXPECT_EQ(send_printer_codes(0, 0), kNotFound);
  EXPECT_EQ(open_printer(0), kBadPath);
}

}  // namespace

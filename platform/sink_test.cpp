// The sinks of printers and ports, report files and the printer attach.
#include "platform/sink.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/test_env.h"

namespace {

// Bytes a printer must get unchanged: a zero, escape sequences, a line end,
// a form feed and the high half.
const std::string kControlBytes = std::string("A\0B\x1b(s3B\r\n\x0c\x07\xff\x80", 14);

TEST(FileSink, AppendsEveryByteAcrossOpens) {
  qvtest::TempDir dir;
  platform::SinkSpec spec{'F', dir.file("PRINTER0.PRN"), {}};
  for (int round = 0; round < 2; ++round) {
    int error = 0;
    int h = platform::open_sink(spec, &error);
    ASSERT_GE(h, 0) << error;
    EXPECT_EQ(platform::write_sink(h, kControlBytes.data(), kControlBytes.size()), 0);
    EXPECT_EQ(platform::close_sink(h), 0);
  }
  EXPECT_EQ(qvtest::read_file(dir.file("PRINTER0.PRN")), kControlBytes + kControlBytes);
}

// A serial port (here the far end of a pseudo-terminal) gets the bytes raw:
// no line feed turned into CR LF, no byte taken as a control character.
TEST(DeviceSink, ATerminalDeviceIsWrittenRaw) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  platform::SinkSpec spec{'D', ptsname(master), {}};
  int error = 0;
  int h = platform::open_sink(spec, &error);
  ASSERT_GE(h, 0) << error;
  EXPECT_EQ(platform::write_sink(h, kControlBytes.data(), kControlBytes.size()), 0);
  std::string got;
  while (got.size() < kControlBytes.size()) {
    pollfd p{master, POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 5000), 1) << got.size();
    char buffer[64];
    ssize_t n = read(master, buffer, sizeof buffer);
    ASSERT_GT(n, 0);
    got.append(buffer, static_cast<std::size_t>(n));
  }
  EXPECT_EQ(got, kControlBytes);
  EXPECT_EQ(platform::close_sink(h), 0);
  close(master);
}

TEST(DeviceSink, AMissingDeviceIsAnError) {
  int error = 0;
  EXPECT_EQ(platform::open_sink({'D', "/nonexistent/lp0", {}}, &error), -1);
  EXPECT_EQ(error, ENOENT);
  EXPECT_EQ(platform::open_sink({'X', "/dev/null", {}}, &error), -1);
  EXPECT_EQ(error, EINVAL);
}

// A print queue's command gets the bytes on its standard input, started
// with its arguments as they are (a blank or a ';' in an argument is no
// shell syntax).
TEST(CommandSink, TheCommandGetsTheBytesWithItsArgumentsAsTheyAre) {
  qvtest::TempDir dir;
  std::string out = dir.file("queue; rm -rf x");
  int error = 0;
  int h = platform::open_sink({'C', "tee", {out}}, &error);
  ASSERT_GE(h, 0) << error;
  EXPECT_EQ(platform::write_sink(h, kControlBytes.data(), kControlBytes.size()), 0);
  EXPECT_EQ(platform::close_sink(h), 0);
  EXPECT_EQ(qvtest::read_file(out), kControlBytes);
}

TEST(CommandSink, ACommandThatFailsMakesTheCloseFail) {
  int error = 0;
  int h = platform::open_sink({'C', "false", {}}, &error);
  ASSERT_GE(h, 0) << error;
  EXPECT_EQ(platform::close_sink(h), EIO);
  EXPECT_EQ(platform::open_sink({'C', "no-such-print-command", {}}, &error), -1);
  EXPECT_EQ(error, ENOENT);
}

TEST(CommandSink, ACommandThatEndsEarlyGivesAFailedWriteNotTheEndOfTheProgram) {
  int error = 0;
  int h = platform::open_sink({'C', "true", {}}, &error);
  ASSERT_GE(h, 0) << error;
  std::string block(1 << 20, 'x');  // more than a pipe holds
  EXPECT_EQ(platform::write_sink(h, block.data(), block.size()), EPIPE);
  platform::close_sink(h);
}

TEST(ReportFile, CreateRefusesAnExistingFileReplaceEmptiesItAppendAddsToIt) {
  qvtest::TempDir dir;
  int error = 0;
  int h = platform::open_report_file(dir.path(), "REPORT.TXT", platform::ReportOpen::kCreate, &error);
  ASSERT_GE(h, 0) << error;
  EXPECT_EQ(platform::write_sink(h, kControlBytes.data(), kControlBytes.size()), 0);
  EXPECT_EQ(platform::close_sink(h), 0);
  EXPECT_EQ(platform::open_report_file(dir.path(), "REPORT.TXT", platform::ReportOpen::kCreate, &error), -1);
  EXPECT_EQ(error, EEXIST);
  h = platform::open_report_file(dir.path(), "REPORT.TXT", platform::ReportOpen::kAppend, &error);
  ASSERT_GE(h, 0);
  platform::write_sink(h, "+", 1);
  platform::close_sink(h);
  EXPECT_EQ(qvtest::read_file(dir.file("REPORT.TXT")), kControlBytes + "+");
  h = platform::open_report_file(dir.path(), "REPORT.TXT", platform::ReportOpen::kReplace, &error);
  ASSERT_GE(h, 0);
  platform::close_sink(h);
  EXPECT_EQ(qvtest::read_file(dir.file("REPORT.TXT")), "");
}

// Nothing but a regular file directly inside the report directory is
// written: a name that leaves it, a symbolic link to a file of the system,
// a FIFO (which would hang the open) and a directory are refused.
TEST(ReportFile, OnlyARegularFileOfTheDirectoryItselfIsTaken) {
  qvtest::TempDir dir;
  qvtest::TempDir system;
  qvtest::write_file(system.file("UTCONFIG.DAT"), "tables");
  ASSERT_EQ(symlink(system.file("UTCONFIG.DAT").c_str(), dir.file("LINK.TXT").c_str()), 0);
  ASSERT_EQ(mkfifo(dir.file("FIFO.TXT").c_str(), 0666), 0);
  ASSERT_EQ(mkdir(dir.file("SUB").c_str(), 0777), 0);
  struct Case {
    const char* name;
    platform::ReportOpen how;
  };
  for (Case c : {Case{"LINK.TXT", platform::ReportOpen::kReplace}, Case{"LINK.TXT", platform::ReportOpen::kCreate},
                 Case{"FIFO.TXT", platform::ReportOpen::kReplace}, Case{"SUB", platform::ReportOpen::kReplace},
                 Case{"../UTCONFIG.DAT", platform::ReportOpen::kReplace}, Case{"..", platform::ReportOpen::kReplace},
                 Case{"", platform::ReportOpen::kCreate}}) {
    int error = 0;
    EXPECT_EQ(platform::open_report_file(dir.path(), c.name, c.how, &error), -1) << c.name;
    EXPECT_NE(error, 0) << c.name;
  }
  EXPECT_EQ(qvtest::read_file(system.file("UTCONFIG.DAT")), "tables");
}

// The printer file, the printer lock and a device sink are opened in
// folders every station writes: a link planted under the name is never
// followed (neither to a file of the system nor to a name it would create),
// and only what the sink is meant to be is written: a regular file for a
// printer file or a lock, a character device or a FIFO for a device.
TEST(SharedFolderOpen, APlantedLinkOrTheWrongKindOfFileIsRefused) {
  qvtest::TempDir spool;
  qvtest::TempDir system;
  qvtest::write_file(system.file("UTCONFIG.DAT"), "tables");
  std::string victim = system.file("UTCONFIG.DAT");
  std::string absent = system.file("CREATED.DAT");
  for (const char* name : {"PRINTER0.PRN", "PRINTER00.LCK"}) {
    ASSERT_EQ(symlink(victim.c_str(), spool.file(std::string("V") + name).c_str()), 0);
    ASSERT_EQ(symlink(absent.c_str(), spool.file(std::string("A") + name).c_str()), 0);
  }
  ASSERT_EQ(mkfifo(spool.file("FIFO.PRN").c_str(), 0666), 0);
  ASSERT_EQ(mkdir(spool.file("DIR.PRN").c_str(), 0777), 0);
  qvtest::write_file(spool.file("PLAIN.DEV"), "plain");
  struct Case {
    char what;  // 'F' printer file, 'D' device, 'L' printer lock
    std::string name;
    int error;  // 0: any errno
  };
  for (const Case& c : {Case{'F', "VPRINTER0.PRN", ELOOP}, Case{'F', "APRINTER0.PRN", ELOOP},
                        Case{'F', "FIFO.PRN", 0}, Case{'F', "DIR.PRN", 0},
                        Case{'L', "VPRINTER00.LCK", ELOOP}, Case{'L', "APRINTER00.LCK", ELOOP},
                        Case{'L', "FIFO.PRN", EINVAL}, Case{'D', "PLAIN.DEV", EINVAL}, Case{'D', "DIR.PRN", 0}}) {
    int error = 0;
    int h = c.what == 'L' ? platform::lock_printer(spool.file(c.name), &error)
                          : platform::open_sink({c.what, spool.file(c.name), {}}, &error);
    EXPECT_EQ(h, -1) << c.what << " " << c.name;
    if (c.error != 0) {
      EXPECT_EQ(error, c.error) << c.what << " " << c.name;
    } else {
      EXPECT_NE(error, 0) << c.what << " " << c.name;
    }
  }
  EXPECT_EQ(qvtest::read_file(victim), "tables");
  EXPECT_EQ(qvtest::read_file(spool.file("PLAIN.DEV")), "plain");
  EXPECT_FALSE(std::filesystem::exists(absent));
}

// A FIFO is a device sink: the pole display or a printer may be reached
// through one.
TEST(DeviceSink, AFifoIsWritten) {
  qvtest::TempDir dir;
  std::string fifo = dir.file("POLE");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
  int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  int error = 0;
  int h = platform::open_sink({'D', fifo, {}}, &error);
  ASSERT_GE(h, 0) << error;
  EXPECT_EQ(platform::write_sink(h, "ab", 2), 0);
  EXPECT_EQ(platform::close_sink(h), 0);
  char got[4] = {};
  EXPECT_EQ(read(reader, got, sizeof got), 2);
  EXPECT_STREQ(got, "ab");
  close(reader);
}

TEST(ReportFile, AReportHeldByAnotherOpenIsRefused) {
  qvtest::TempDir dir;
  int error = 0;
  int first = platform::open_report_file(dir.path(), "R.TXT", platform::ReportOpen::kCreate, &error);
  ASSERT_GE(first, 0);
  platform::write_sink(first, "kept", 4);
  EXPECT_EQ(platform::open_report_file(dir.path(), "R.TXT", platform::ReportOpen::kReplace, &error), -1);
  EXPECT_EQ(error, EACCES);
  platform::close_sink(first);
  EXPECT_EQ(qvtest::read_file(dir.file("R.TXT")), "kept");
}

TEST(PrinterLock, ASecondAttachIsBusyUntilTheFirstIsReleased) {
  qvtest::TempDir dir;
  int error = 0;
  int first = platform::lock_printer(dir.file("PRINTER01.LCK"), &error);
  ASSERT_GE(first, 0) << error;
  EXPECT_EQ(platform::lock_printer(dir.file("PRINTER01.LCK"), &error), -1);
  EXPECT_EQ(error, EAGAIN);
  int other = platform::lock_printer(dir.file("PRINTER02.LCK"), &error);
  EXPECT_GE(other, 0);
  platform::unlock_printer(first);
  int again = platform::lock_printer(dir.file("PRINTER01.LCK"), &error);
  EXPECT_GE(again, 0);
  platform::unlock_printer(again);
  platform::unlock_printer(other);
}

}  // namespace

/*
 * Exercises the file and lock layer on real files in temporary directories, with several
 * descriptors of one process standing in for several stations. The fixture writes a fresh
 * 4096-byte file before a test runs, and its open helper records the descriptors it gets so that
 * teardown can close them. Fault plans are global to the process, so teardown disarms them too;
 * one left armed would hit a call in a later test. Refusals are checked by errno, and often by the
 * file's size or bytes afterwards.
 */
#include "platform/file.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "platform/fault.h"
#include "platform/lock.h"
#include "tests/support/test_env.h"

namespace {

// Two opens of one file behave as two stations: share modes and locks belong
// to the open file description, not to the process.
class PlatformFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.file("DATA.DAT");
    qvtest::write_file(path_, std::string(4096, 'x'));
  }
  void TearDown() override {
    for (int fd : fds_) platform::close_file(fd);
    platform::clear_faults();
  }
  // Collects the errno in a local that starts at 0, because open_file writes its error only on
  // failure; a caller's old value is thus overwritten on success too. Failed opens are not
  // recorded.
  int open(bool exclusive, int* error = nullptr) {
    int e = 0;
    int fd = platform::open_file(path_.c_str(), exclusive, &e);
    if (error) *error = e;
    if (fd >= 0) fds_.push_back(fd);
    return fd;
  }
  void close(int fd) {
    platform::close_file(fd);
    // Without this, teardown would close the same number again, and by then it could belong to a
    // newer descriptor.
    std::erase(fds_, fd);
  }

  qvtest::TempDir dir_;
  std::string path_;
  // Descriptors teardown still has to close. A test that gets one straight from create_file must
  // add it here itself.
  std::vector<int> fds_;
};

struct ShareCase {
  bool first_exclusive;
  bool second_exclusive;
  bool second_opens;
};

class ShareModeTest : public PlatformFileTest, public ::testing::WithParamInterface<ShareCase> {};

// The first descriptor stays open in the fixture while the second open is tried, so the two share
// modes really meet.
TEST_P(ShareModeTest, SecondOpenFollowsDosSharing) {
  const ShareCase& c = GetParam();
  ASSERT_GE(open(c.first_exclusive), 0);
  int error = 0;
  int fd = open(c.second_exclusive, &error);
  if (c.second_opens) {
    EXPECT_GE(fd, 0);
  } else {
    EXPECT_EQ(fd, -1);
    // The sentinel lock reports a conflict as EAGAIN; the open turns that into EACCES.
    EXPECT_EQ(error, EACCES);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, ShareModeTest,
                         ::testing::Values(ShareCase{false, false, true}, ShareCase{false, true, false},
                                           ShareCase{true, false, false}, ShareCase{true, true, false}),
                         [](const auto& info) {
                           // Builds the case name, so {false, true, false} runs as
                           // SharedThenExclusive. The first piece must be a std::string, since two
                           // plain literals cannot be added.
                           return std::string(info.param.first_exclusive ? "Exclusive" : "Shared") + "Then" +
                                  (info.param.second_exclusive ? "Exclusive" : "Shared");
                         });

TEST_F(PlatformFileTest, ClosingTheExclusiveOpenLetsOthersIn) {
  int fd = open(true);
  ASSERT_GE(fd, 0);
  close(fd);
  EXPECT_GE(open(false), 0);
}

TEST_F(PlatformFileTest, EveryDescriptorIsCloseOnExec) {
  int fd = open(false);
  int error = 0;
  // Creation takes a different route to the kernel than open_file, and changes the status flags
  // after opening, so its close-on-exec flag is checked separately.
  int created = platform::create_file(dir_.file("NEW.DAT").c_str(), true, &error);
  ASSERT_GE(created, 0);
  fds_.push_back(created);
  EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC);
  EXPECT_TRUE(fcntl(created, F_GETFD) & FD_CLOEXEC);
}

TEST_F(PlatformFileTest, CreateMustBeNewRefusesAnExistingFileUntouched) {
  int error = 0;
  // The refusal comes from O_EXCL in the open itself, before the share mode or the truncation is
  // reached.
  EXPECT_EQ(platform::create_file(path_.c_str(), true, &error), -1);
  EXPECT_EQ(error, EEXIST);
  EXPECT_EQ(qvtest::read_file(path_).size(), 4096u);
}

TEST_F(PlatformFileTest, CreateDoesNotEmptyAFileAnotherOpenHolds) {
  ASSERT_GE(open(false), 0);
  int error = 0;
  // Here the open succeeds and the exclusive share mode fails against the shared one. The size
  // check below would catch a truncation moved ahead of that lock.
  EXPECT_EQ(platform::create_file(path_.c_str(), false, &error), -1);
  EXPECT_EQ(error, EACCES);
  EXPECT_EQ(qvtest::read_file(path_).size(), 4096u);
}

TEST_F(PlatformFileTest, CreateEmptiesAFileNobodyHoldsAndOpensItExclusively) {
  int error = 0;
  int fd = platform::create_file(path_.c_str(), false, &error);
  ASSERT_GE(fd, 0);
  fds_.push_back(fd);
  EXPECT_EQ(platform::file_size(fd, &error), 0);
  EXPECT_EQ(open(false, &error), -1);
  EXPECT_EQ(error, EACCES);
}

TEST_F(PlatformFileTest, RemoveIsRefusedWhileAnyOpenHoldsTheFile) {
  int fd = open(false);
  ASSERT_GE(fd, 0);
  // remove_file opens its own descriptor and asks for the exclusive sentinel, so even a shared
  // open in this same process stops it.
  EXPECT_EQ(platform::remove_file(path_.c_str()), EBUSY);
  EXPECT_EQ(qvtest::read_file(path_).size(), 4096u);
  close(fd);
  EXPECT_EQ(platform::remove_file(path_.c_str()), 0);
  EXPECT_EQ(platform::remove_file(path_.c_str()), ENOENT);
}

TEST_F(PlatformFileTest, TransfersAreCompleteAndShortOnlyAtTheEnd) {
  int fd = open(false);
  int error = 0;
  char out[100];
  std::fill(std::begin(out), std::end(out), 'a');
  // Starts 46 bytes before the end and grows the file from 4096 to 4150 bytes. The 200-byte read
  // from 4050 therefore gets 100, and a read wholly past the end gets 0, not an error.
  EXPECT_EQ(platform::write_at(fd, out, sizeof out, 4050, &error), 100);
  char in[200];
  EXPECT_EQ(platform::read_at(fd, in, sizeof in, 4050, &error), 100);
  EXPECT_EQ(platform::read_at(fd, in, sizeof in, 9000, &error), 0);
  EXPECT_EQ(platform::file_size(fd, &error), 4150);
}

TEST_F(PlatformFileTest, TransfersOutsideTheRecordAreaAreRefused) {
  int fd = open(false);
  int error = 0;
  char b[8] = {};
  EXPECT_EQ(platform::read_at(fd, b, 8, -1, &error), -1);
  EXPECT_EQ(error, EINVAL);
  // Eight bytes from four below the sentinel would run over it. A transfer may end just before the
  // sentinel byte, but not touch it.
  EXPECT_EQ(platform::write_at(fd, b, 8, platform::kShareSentinelOffset - 4, &error), -1);
  EXPECT_EQ(error, EINVAL);
}

TEST_F(PlatformFileTest, ALockedRangeCannotBeReadOrWrittenByAnotherOpen) {
  int holder = open(false);
  int other = open(false);
  // Locks bytes 640 to 767. The cases below probe the edges: 600 + 41 ends on byte 640 and 767 is
  // the last locked byte, so both are refused, while 512 + 128 ends at 639 and 768 starts just
  // past the lock.
  ASSERT_EQ(platform::lock_range(holder, 640, 128), 0);
  int error = 0;
  char b[128] = {};
  struct Case {
    int64_t offset;
    std::size_t count;
    bool refused;
  };
  for (const Case& c : {Case{640, 128, true}, Case{600, 41, true}, Case{767, 10, true},
                        Case{512, 128, false}, Case{768, 128, false}}) {
    SCOPED_TRACE(c.offset);
    error = 0;
    long r = platform::read_at(other, b, c.count, c.offset, &error);
    long w = platform::write_at(other, b, c.count, c.offset, &error);
    if (c.refused) {
      EXPECT_EQ(r, -1);
      EXPECT_EQ(w, -1);
      EXPECT_EQ(error, EACCES);
    } else {
      EXPECT_EQ(r, static_cast<long>(c.count));
      EXPECT_EQ(w, static_cast<long>(c.count));
    }
  }
  // The holder's own transfers pass.
  EXPECT_EQ(platform::read_at(holder, b, 128, 640, &error), 128);
  EXPECT_EQ(platform::write_at(holder, b, 128, 640, &error), 128);
}

TEST_F(PlatformFileTest, LocksNeverWaitAndBelongToTheirOpen) {
  int a = open(false);
  int b = open(false);
  EXPECT_EQ(platform::lock_range(a, 640, 128), 0);
  EXPECT_EQ(platform::lock_range(a, 640, 128), 0);  // the holder again
  EXPECT_EQ(platform::lock_range(b, 640, 128), EAGAIN);
  // One byte inside 640 to 767 is enough to conflict; the ranges need not match.
  EXPECT_EQ(platform::lock_range(b, 700, 1), EAGAIN);
  EXPECT_EQ(platform::lock_range(b, 512, 128), 0);
  EXPECT_EQ(platform::lock_range(b, 768, 128), 0);

  platform::RangeHolder h;
  // The probe also covers b's own locks at 512 and 768, which the kernel does not report to their
  // owner. The answer gives the extent of a's lock, not the range asked about.
  ASSERT_EQ(platform::probe_range(b, 0, 4096, &h), 0);
  EXPECT_TRUE(h.held);
  EXPECT_TRUE(h.exclusive);
  EXPECT_EQ(h.offset, 640);
  EXPECT_EQ(h.length, 128);
  // h still says held from the probe above, so this passes only if the probe overwrites it when
  // nothing is found.
  ASSERT_EQ(platform::probe_range(a, 640, 128, &h), 0);
  EXPECT_FALSE(h.held);  // its own lock

  EXPECT_EQ(platform::unlock_range(a, 640, 128), 0);
  EXPECT_EQ(platform::lock_range(b, 640, 128), 0);
}

TEST_F(PlatformFileTest, ClosingAnotherDescriptorOfTheFileKeepsTheLocks) {
  int holder = open(false);
  int other = open(false);
  int third = open(false);
  ASSERT_EQ(platform::lock_range(holder, 0, 16), 0);
  close(third);  // a classic POSIX lock would be gone now
  EXPECT_EQ(platform::lock_range(other, 0, 16), EAGAIN);
  // Closing the holder releases its lock with no unlock call.
  close(holder);
  EXPECT_EQ(platform::lock_range(other, 0, 16), 0);
}

TEST_F(PlatformFileTest, ShareModeSentinelDoesNotBlockRecords) {
  int a = open(false);
  int b = open(false);
  EXPECT_EQ(platform::lock_range(a, 0, 4096), 0);
  // Reaches far beyond the end of the file, which locks allow, and still meets neither a's range
  // nor the sentinel both opens hold.
  EXPECT_EQ(platform::lock_range(b, 4096, 1000000), 0);
  // The second byte of this range is the sentinel itself, so the request is invalid rather than
  // merely busy.
  EXPECT_EQ(platform::lock_range(b, platform::kShareSentinelOffset - 1, 2), EINVAL);
}

// A create in a shared folder (the station's work file, the sort request)
// never follows a link planted under the name, and never empties anything
// but a regular file of that name: the file the link names keeps its bytes
// and a name it points at is not created.
TEST(CreateFile, APlantedLinkOrAFifoIsRefusedAndNothingIsEmptied) {
  qvtest::TempDir shared;
  qvtest::TempDir system;
  std::string victim = system.file("QVGL01FR.DAT");
  qvtest::write_file(victim, "dictionary");
  ASSERT_EQ(symlink(victim.c_str(), shared.file("QVGL02WK.DAT").c_str()), 0);
  // This link dangles: following it with O_CREAT would create NEW.DAT in the other directory,
  // which the exists check below rules out.
  ASSERT_EQ(symlink(system.file("NEW.DAT").c_str(), shared.file("WORK02.DAT").c_str()), 0);
  ASSERT_EQ(mkfifo(shared.file("SORT102.DAT").c_str(), 0666), 0);
  struct Case {
    const char* name;
    bool must_be_new;
    int error;
  };
  // With must_be_new, O_EXCL finds the link's name taken and gives EEXIST; without it, O_NOFOLLOW
  // gives ELOOP. The FIFO does open, and is then turned down by the file type check.
  for (Case c : {Case{"QVGL02WK.DAT", false, ELOOP}, Case{"QVGL02WK.DAT", true, EEXIST},
                 Case{"WORK02.DAT", false, ELOOP}, Case{"WORK02.DAT", true, EEXIST},
                 Case{"SORT102.DAT", false, EINVAL}}) {
    int error = 0;
    EXPECT_EQ(platform::create_file(shared.file(c.name).c_str(), c.must_be_new, &error), -1) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
  EXPECT_EQ(qvtest::read_file(victim), "dictionary");
  EXPECT_FALSE(std::filesystem::exists(system.file("NEW.DAT")));
  // A regular file of the name is emptied as before.
  qvtest::write_file(shared.file("QVGL03WK.DAT"), "old");
  int error = 0;
  int fd = platform::create_file(shared.file("QVGL03WK.DAT").c_str(), false, &error);
  ASSERT_GE(fd, 0) << error;
  platform::close_file(fd);
  EXPECT_EQ(qvtest::read_file(shared.file("QVGL03WK.DAT")), "");
}

TEST_F(PlatformFileTest, FaultInjectionFailsTheNthCallOnly) {
  int fd = open(false);
  int error = 0;
  char b[16] = {};
  // Only the second write fails: the plan disarms itself once it fires, yet the count runs on, so
  // the failed call is included in the 3 below.
  platform::fail_nth_call(platform::FaultPoint::kWrite, 2, ENOSPC);
  EXPECT_EQ(platform::write_at(fd, b, 16, 0, &error), 16);
  EXPECT_EQ(platform::write_at(fd, b, 16, 16, &error), -1);
  EXPECT_EQ(error, ENOSPC);
  EXPECT_EQ(platform::write_at(fd, b, 16, 32, &error), 16);
  EXPECT_EQ(platform::fault_call_count(platform::FaultPoint::kWrite), 3);

  // An error number of 0 makes the read return 0 bytes instead of -1.
  platform::fail_nth_call(platform::FaultPoint::kRead, 1, 0);
  EXPECT_EQ(platform::read_at(fd, b, 16, 0, &error), 0);  // a short transfer
  EXPECT_EQ(platform::read_at(fd, b, 16, 0, &error), 16);

  platform::fail_nth_call(platform::FaultPoint::kLock, 1, EDEADLK);
  EXPECT_EQ(platform::lock_range(fd, 0, 16), EDEADLK);
  EXPECT_EQ(platform::lock_range(fd, 0, 16), 0);

  platform::fail_nth_call(platform::FaultPoint::kOpen, 1, EMFILE);
  EXPECT_EQ(open(false, &error), -1);
  EXPECT_EQ(error, EMFILE);
  platform::clear_faults();
  EXPECT_EQ(platform::fault_call_count(platform::FaultPoint::kOpen), 0);
}

}  // namespace

// The directory sync of the journals: the directory of a path, or the
// errno when there is none; a fault point like any write.
TEST_F(PlatformFileTest, TheDirectoryOfAPathIsSynced) {
  // ANY.JNL need not exist, since only the part of the path up to the last slash is opened.
  EXPECT_EQ(platform::sync_directory_of(dir_.file("ANY.JNL").c_str()), 0);
  EXPECT_EQ(platform::sync_directory_of((dir_.path() + "missing/ANY.JNL").c_str()), ENOENT);
  // The fault is taken before the directory is opened, so the same path that just succeeded now
  // returns the injected errno.
  platform::fail_nth_call(platform::FaultPoint::kWrite, 1, EIO);
  EXPECT_EQ(platform::sync_directory_of(dir_.file("ANY.JNL").c_str()), EIO);
  platform::clear_faults();
}

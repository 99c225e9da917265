/*
 * Checks map_io_error, which turns an operation number and an errno into a file status, with two
 * tables of expected results and two tests of single cases. The errno table passes its values as
 * arguments, while the DOS-code table goes through the global g_dos_error_code. Because that
 * global and the rest of the library state outlive a test, the fixture resets the library first
 * and zeroes the code afterwards.
 */
#include <cerrno>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

#include "lib/data/file_table.h"
#include "tests/support/library_state.h"
#include "tests/support/test_env.h"

namespace {

struct MapCase {
  // The same error can give another status under another operation: EACCES gives 7 for operation
  // 0, 1 for operation 1 and 6 for operation 4.
  int16_t operation;
  // Holds an errno in kByErrno but a DOS code in kByDosCode.
  int error;
  int16_t status;
};

// Every pair of the errno table.
const MapCase kByErrno[] = {
    {0, ENOENT, 1}, {0, EEXIST, 2}, {0, EACCES, 7}, {0, EPERM, 7}, {0, EROFS, 7}, {0, ENOTDIR, 1},
    {0, EMFILE, 13}, {0, ENFILE, 13}, {0, ENOSPC, 4}, {0, EDQUOT, 4}, {0, EXDEV, 9}, {0, EISDIR, 9},
    {0, ENAMETOOLONG, 9}, {0, ELOOP, 9}, {0, EINVAL, 9},
    {1, ENOENT, 1}, {1, EACCES, 1}, {1, EPERM, 1}, {1, EROFS, 1}, {1, ENOTDIR, 1}, {1, EXDEV, 9},
    {1, EISDIR, 9}, {1, ENAMETOOLONG, 9}, {1, ELOOP, 9}, {1, EBUSY, 7},
    {2, ENOENT, 1}, {2, EEXIST, 2}, {2, EACCES, 7}, {2, EPERM, 7}, {2, EROFS, 7}, {2, ENOTDIR, 1},
    {2, EMFILE, 13}, {2, ENFILE, 13}, {2, ENOSPC, 4}, {2, EBADF, 7}, {2, EXDEV, 9}, {2, EISDIR, 9},
    {2, ENAMETOOLONG, 9}, {2, ELOOP, 9},
    {3, EBADF, 12},
    {4, EBADF, 12}, {4, ENOSPC, 4}, {4, EACCES, 6}, {4, EAGAIN, 6},
    {5, EBADF, 12}, {5, EFBIG, 4}, {5, ENOSPC, 4}, {5, EDQUOT, 4}, {5, EACCES, 6},
    {6, EBADF, 12}, {6, EACCES, 6}, {6, EDEADLK, 6}, {6, EAGAIN, 6}, {6, ENOLCK, 6},
    {7, EBADF, 12}, {7, EACCES, 6}, {7, EDEADLK, 6}, {7, EAGAIN, 6}, {7, ENOLCK, 6},
};

// Every pair of the DOS-code table, reached with an errno the first table
// does not list for the operation.
const MapCase kByDosCode[] = {
    {0, 15, 9}, {0, 152, 9}, {0, 156, 1},
    {1, 15, 9}, {1, 128, 7}, {1, 152, 9}, {1, 156, 1}, {1, 255, 1},
    {2, 5, 7}, {2, 15, 9}, {2, 128, 7}, {2, 129, 13}, {2, 142, 7}, {2, 152, 9}, {2, 157, 13}, {2, 255, 1},
    {4, 162, 6}, {5, 162, 6},
    {6, 1, 0}, {6, 2, 6}, {6, 33, 6}, {6, 128, 6}, {6, 162, 6}, {6, 253, 0}, {6, 255, 6},
    {7, 1, 0}, {7, 2, 6}, {7, 33, 6}, {7, 128, 6}, {7, 162, 6}, {7, 253, 0}, {7, 255, 6},
};

class MapIoErrorTest : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::reset_library_state(); }
  void TearDown() override { g_dos_error_code = 0; }
};

TEST_F(MapIoErrorTest, EveryErrnoOfTheFirstTable) {
  for (const MapCase& c : kByErrno) {
    SCOPED_TRACE(testing::Message() << "op " << c.operation << " errno " << c.error);
    EXPECT_EQ(map_io_error(c.operation, c.error), c.status);
  }
}

TEST_F(MapIoErrorTest, EveryDosCodeOfTheSecondTable) {
  for (const MapCase& c : kByDosCode) {
    SCOPED_TRACE(testing::Message() << "op " << c.operation << " code " << c.error);
    // The code has to be in place before the call, since it is not an argument.
    g_dos_error_code = c.error;
    // No row of the errno table has -1, so the result must come from the DOS code.
    EXPECT_EQ(map_io_error(c.operation, -1), c.status);
  }
}

TEST_F(MapIoErrorTest, OperationsMissingFromATableGiveElevenWithoutAsking) {
  EXPECT_EQ(map_io_error(kIoSeek, EINVAL), 11);
  EXPECT_EQ(map_io_error(kIoClose, EIO), 11);  // close has no DOS codes
}

TEST_F(MapIoErrorTest, AnUnknownErrorShowsThePromptAndGivesEleven) {
  // The prompt waits for a key: RTN answers it.
  qvtest::TempDir keys;
  qvtest::write_file(keys.file("keys"), "\r");
  ASSERT_NE(std::freopen(keys.file("keys").c_str(), "r", stdin), nullptr);
  // Capturing starts just before the call and ends just after it, so the text searched below is
  // the prompt's.
  testing::internal::CaptureStdout();
  int16_t status = map_io_error(kIoRead, EIO);
  std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 11);
  EXPECT_NE(shown.find("Unknown Error:Function Code:4: errno:5:"), std::string::npos) << shown;
  EXPECT_NE(shown.find("doserrno:0:"), std::string::npos);
  EXPECT_NE(shown.find("Touch RTN:"), std::string::npos);
}

}  // namespace

// The display device opened by name: a character device or a FIFO only,
// never created, truncated or waited for.
#include "lib/print/display_device.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/fifo.h"
#include "tests/support/test_env.h"

namespace {

TEST(DisplayDevice, OnlyACharacterDeviceOrAReadFifoIsOpened) {
  qvtest::TempDir dir;
  qvtest::write_file(dir.file("REGULAR"), "keep");
  std::filesystem::create_directory(dir.file("FOLDER"));
  ASSERT_TRUE(qvtest::make_fifo(dir.file("UNREAD")));
  int handle = -1;
  for (const char* name : {"REGULAR", "FOLDER", "MISSING", "UNREAD"})
    EXPECT_EQ(open_display_device(dir.file(name).c_str(), &handle), kDisplayNotReady) << name;
  EXPECT_EQ(qvtest::read_file(dir.file("REGULAR")), "keep");
  EXPECT_FALSE(std::filesystem::exists(dir.file("MISSING")));
  // A character device.
  ASSERT_EQ(open_display_device("/dev/null", &handle), 0);
  EXPECT_EQ(write_display_device(handle, "!#1\r", 4), 0);
  close_display_device(handle);
  // A FIFO another program reads.
  qvtest::FifoReader reader(dir.file("READ"));
  ASSERT_TRUE(reader.ok());
  ASSERT_EQ(open_display_device(dir.file("READ").c_str(), &handle), 0);
  EXPECT_EQ(write_display_device(handle, "\0!#2\r", 5), 0);
  close_display_device(handle);
  EXPECT_EQ(reader.take(), std::string("\0!#2\r", 5));
}

}  // namespace

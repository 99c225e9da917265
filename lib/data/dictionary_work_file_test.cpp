/*
 * Exercises the work file's life: its name is built from the path table, the dictionary trailer
 * and the station number, then the file is created, closed and deleted. Each test gets a fresh
 * temporary directory that SetUp fills with a path table and a dictionary. Library globals carry
 * the rest of the input, so they are reset both before and after a test.
 */
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "lib/data/dictionary.h"
#include "lib/run/program.h"
#include "tests/support/dictionary_bytes.h"
#include "tests/support/library_state.h"
#include "tests/support/test_env.h"

namespace {

class WorkFileTest : public ::testing::Test {
 protected:
  // Station 5 and program QVGL set here are what the tests expect back in the name QVGL05WK.DAT.
  void SetUp() override {
    qvtest::reset_library_state();
    g_system.station_number = 5;
    setenv("TUSER", dir_.path().c_str(), 1);
    std::filesystem::create_directory(work_dir());
    qvtest::write_file(dir_.file("UTPATHTB.DAT"), qvtest::path_table({dir_.path(), work_dir()}));
    write_dictionary(2);
    set_program_identity("QVGL", "03.01", 15, "Test");
    std::strcpy(g_program.company, "AB");
  }
  void TearDown() override { qvtest::reset_library_state(); }

  std::string work_dir() const { return dir_.path() + "work/"; }
  // The number indexes the path table counting from 1, so 2 selects work_dir(), the second entry.
  void write_dictionary(uint8_t work_path) {
    qvtest::write_file(dir_.file("QVGLABFR.DAT"),
                       qvtest::dictionary({qvtest::dict_file(1, 32, 4, 0, 1, 'M'),
                                           qvtest::dict_fields(1, 1, false, qvtest::header_fields()),
                                           qvtest::dict_trailer(work_path)}));
  }

  qvtest::TempDir dir_;
};

TEST_F(WorkFileTest, TheNameIsInTheDirectoryTheTrailerNames) {
  char name[kWorkFileNameSize];
  ASSERT_EQ(build_work_file_name(name), kOk);
  EXPECT_EQ(std::string(name), work_dir() + "QVGL05WK.DAT");
  write_dictionary(0);  // index 0: the current directory
  ASSERT_EQ(build_work_file_name(name), kOk);
  EXPECT_STREQ(name, "QVGL05WK.DAT");
}

TEST_F(WorkFileTest, CreateWritesTheFirstRecordAndKeepsTheFileOpen) {
  int16_t slot;
  const char first[] = "first record....";
  // The length 16 leaves out the array's terminating zero, so the file must hold exactly the
  // sixteen visible characters.
  ASSERT_EQ(create_work_file(first, 16, &slot), kOk);
  EXPECT_EQ(qvtest::read_file(work_dir() + "QVGL05WK.DAT"), std::string(first, 16));
  EXPECT_EQ(g_file_table[slot].open_mode, 1);
  EXPECT_EQ(delete_work_file(), kAccessDenied);  // still open
  (void)close_file(slot);
  EXPECT_EQ(delete_work_file(), kOk);
  EXPECT_FALSE(std::filesystem::exists(work_dir() + "QVGL05WK.DAT"));
}

TEST_F(WorkFileTest, AMissingDictionaryIsReported) {
  std::filesystem::remove(dir_.file("QVGLABFR.DAT"));
  char name[kWorkFileNameSize];
  EXPECT_EQ(build_work_file_name(name), kNotFound);
  // The bare name is filled in even on failure, without a directory in front.
  EXPECT_STREQ(name, "QVGL05WK.DAT");
  int16_t slot;
  EXPECT_EQ(create_work_file("x", 1, &slot), kNotFound);
  EXPECT_EQ(slot, -1);
}

}  // namespace

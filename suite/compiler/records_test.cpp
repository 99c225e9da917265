// A file of fixed records is checked before it is decoded: its size and the
// highest record its header names.
#include "suite/compiler/records.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// One file and the outcome expected for it; the error text doubles as the flag for success.
struct HeaderCase {
  const char* title;
  std::string file;
  const char* error;  // "" when the header is read
};

// GoogleTest finds this overload by its name and shows the title for a parameter, not the raw
// bytes of the struct.
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.title; }

class RecordFileHeader : public testing::TestWithParam<HeaderCase> {};

TEST_P(RecordFileHeader, IsReadOrRefused) {
  const HeaderCase& c = GetParam();
  qvdef::FileHeader h;
  std::string error;
  // The length 36 must agree with the one records() builds with.
  bool read = qvdef::read_record_file_header(c.file, 36, &h, &error);
  EXPECT_EQ(read, std::string(c.error).empty());
  EXPECT_EQ(error, c.error);
  if (read) {
    // The case that is accepted names 2 as its highest record; a new accepted case must do the
    // same.
    EXPECT_EQ(h.highest, 2u);
  }
}

// The count includes the header: records(2, 3) is 36 + 72 = 108 bytes with record numbers 0 to 2.
// Cutting it to 107 bytes or adding one breaks the size rule, while records(3, 3) keeps a whole
// size but names a record past the end.
std::string records(uint32_t highest, int count) {
  std::string file = qvdef::header_record(36, highest + 1, highest, highest, highest);
  return file + std::string(static_cast<std::size_t>(36 * (count - 1)), '\0');
}

INSTANTIATE_TEST_SUITE_P(
    Files, RecordFileHeader,
    testing::Values(HeaderCase{"every record named there", records(2, 3), ""},
                    HeaderCase{"empty", "", "the size is not a multiple of 36 bytes"},
                    HeaderCase{"a record cut short", records(2, 3).substr(0, 107), "the size is not a multiple of 36 bytes"},
                    HeaderCase{"a byte too many", records(2, 3) + "x", "the size is not a multiple of 36 bytes"},
                    HeaderCase{"highest past the end", records(3, 3), "the header names more records than the file holds"}));

}  // namespace

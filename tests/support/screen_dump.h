// The screen dump a program writes each time it waits for a key, when
// QV_SCREEN_DUMP names a file: its cursor, the 24 rows of characters and
// the attribute byte of every cell.
#pragma once

#include <cstdint>
#include <string>

#include "tests/support/test_env.h"

namespace qvtest {

struct ScreenDump {
  long count = 0;       // the number of key waits so far
  int writer = 0;       // the station's cell writer
  int cursor_row = 0;
  int cursor_col = 0;
  std::string rows[24];            // the characters, UTF-8
  uint8_t attributes[24][80] = {};  // attribute bytes (a terminal station: its attribute bits)

  // The characters of count cells from (row, col), UTF-8.
  std::string text(int row, int col, int count) const;
};

// False when the text is not a whole dump.
bool parse_screen_dump(const std::string& text, ScreenDump* dump);
bool read_screen_dump(const std::string& path, ScreenDump* dump);

// For library tests in this process: QV_SCREEN_DUMP names a scratch file for
// the life of the object.
class ScreenDumpFile {
 public:
  ScreenDumpFile();
  ~ScreenDumpFile();
  ScreenDumpFile(const ScreenDumpFile&) = delete;
  ScreenDumpFile& operator=(const ScreenDumpFile&) = delete;
  const std::string& path() const { return path_; }
  // The last dump (empty rows when none was written).
  ScreenDump read() const;

 private:
  TempDir dir_;
  std::string path_;
};

}  // namespace qvtest

/*
 * Reads back the text dump a program leaves at a key wait: one line of counters, 24 rows of
 * characters, then 24 lines of attribute bytes in hex. Parsing stops with false at the first part
 * that is short or malformed, which lets a caller that polls simply try again.
 */
#include "tests/support/screen_dump.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace qvtest {

// The UTF-8 characters of a row, one per cell.
static std::vector<std::string> cells_of(const std::string& row) {
  std::vector<std::string> cells;
  for (std::size_t i = 0; i < row.size();) {
    auto b = static_cast<unsigned char>(row[i]);
    // The lead byte tells the length: 0x41 stands alone, 0xE2 starts three bytes. The row has to
    // be well-formed UTF-8.
    std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    cells.push_back(row.substr(i, n));
    i += n;
  }
  return cells;
}

std::string ScreenDump::text(int row, int col, int count) const {
  std::vector<std::string> cells = cells_of(rows[row]);
  std::string t;
  // Columns count cells, not bytes; a range past the row's end is cut short.
  for (int c = col; c < col + count && c < static_cast<int>(cells.size()); ++c) t += cells[static_cast<std::size_t>(c)];
  return t;
}

bool parse_screen_dump(const std::string& text, ScreenDump* dump) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line)) return false;
  // The fields are filled as they are read, so after a false the dump may be partly overwritten.
  if (std::sscanf(line.c_str(), "screen %ld writer %d cursor %d %d", &dump->count, &dump->writer,
                  &dump->cursor_row, &dump->cursor_col) != 4)
    return false;
  for (std::string& row : dump->rows)
    if (!std::getline(in, row)) return false;
  for (auto& attributes : dump->attributes) {
    // Two hex digits per cell: column 5 is at characters 10 and 11.
    if (!std::getline(in, line) || line.size() != 160) return false;
    for (int c = 0; c < 80; ++c)
      attributes[c] = static_cast<uint8_t>(std::strtoul(line.substr(2 * c, 2).c_str(), nullptr, 16));
  }
  return true;
}

bool read_screen_dump(const std::string& path, ScreenDump* dump) { return parse_screen_dump(read_file(path), dump); }

ScreenDumpFile::ScreenDumpFile() : path_(dir_.file("screen.txt")) { setenv("QV_SCREEN_DUMP", path_.c_str(), 1); }

// Removes the variable; a value set before the object existed does not come back.
ScreenDumpFile::~ScreenDumpFile() { unsetenv("QV_SCREEN_DUMP"); }

ScreenDump ScreenDumpFile::read() const {
  ScreenDump dump;
  read_screen_dump(path_, &dump);
  return dump;
}

}  // namespace qvtest

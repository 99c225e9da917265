#include "tests/support/screen_dump.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace qvtest {

bool parse_screen_dump(const std::string& text, ScreenDump* dump) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line)) return false;
  if (std::sscanf(line.c_str(), "screen %ld writer %d cursor %d %d", &dump->count, &dump->writer,
                  &dump->cursor_row, &dump->cursor_col) != 4)
    return false;
  for (std::string& row : dump->rows)
    if (!std::getline(in, row)) return false;
  for (auto& attributes : dump->attributes) {
    if (!std::getline(in, line) || line.size() != 160) return false;
    for (int c = 0; c < 80; ++c)
      attributes[c] = static_cast<uint8_t>(std::strtoul(line.substr(2 * c, 2).c_str(), nullptr, 16));
  }
  return true;
}

bool read_screen_dump(const std::string& path, ScreenDump* dump) { return parse_screen_dump(read_file(path), dump); }

ScreenDumpFile::ScreenDumpFile() : path_(dir_.file("screen.txt")) { setenv("QV_SCREEN_DUMP", path_.c_str(), 1); }

ScreenDumpFile::~ScreenDumpFile() { unsetenv("QV_SCREEN_DUMP"); }

ScreenDump ScreenDumpFile::read() const {
  ScreenDump dump;
  read_screen_dump(path_, &dump);
  return dump;
}

}  // namespace qvtest

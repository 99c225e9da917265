// The scratch installation a benchmark runs in: a fresh directory under the
// temporary directory, named after the benchmark and the clock, with data/
// and a path table (UTPATHTB.DAT) whose entry 1 is data/; TUSER names it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "lib/text/byte_order.h"

// The directory, ending in '/'.
inline std::string set_up_bench_installation(const std::string& name) {
  std::string directory = std::filesystem::temp_directory_path().string() + "/qv-" + name + "-" +
                          std::to_string(static_cast<long>(std::time(nullptr))) + "/";
  std::filesystem::create_directories(directory + "data");
  setenv("TUSER", directory.c_str(), 1);
  // UTPATHTB.DAT: its header and entry 1, the data directory.
  std::string table(104, '\0');
  put_be32(table.data(), 2);
  for (int w = 1; w < 4; ++w) put_be32(table.data() + 4 * w, 1);
  std::string data = directory + "data/";
  table.replace(52, data.size(), data);
  std::FILE* f = std::fopen((directory + "UTPATHTB.DAT").c_str(), "wb");
  std::fwrite(table.data(), 1, table.size(), f);
  std::fclose(f);
  return directory;
}

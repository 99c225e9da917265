// Helpers every test may use: scratch directories and the build's paths.
#pragma once

#include <string>

namespace qvtest {

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes. path() ends in '/'.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + name; }

 private:
  std::string path_;
};

// The program directory of the build (with the nine executables, the chain
// loader and the suite's stand-ins), with a trailing '/'.
std::string program_dir();
// Where the test helper programs of tests/tools are built, with a trailing '/'.
std::string test_tools_dir();
// The source tree, with a trailing '/'.
std::string source_dir();

// Writes and reads whole files (binary).
void write_file(const std::string& path, const std::string& bytes);
std::string read_file(const std::string& path);

}  // namespace qvtest

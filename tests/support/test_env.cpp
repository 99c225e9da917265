#include "tests/support/test_env.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qvtest {

namespace {
// Tests commit unsynced (TSYNC=0) unless the environment says otherwise: a
// killed process needs no sync, and the synced commits have tests of their
// own. The stations the tests start inherit it.
[[maybe_unused]] const bool g_unsynced_commits = (setenv("TSYNC", "0", 0), true);
}  // namespace

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qvtest-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern + "/";
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

static std::string env_dir(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  std::string d = v ? v : fallback;
  if (!d.empty() && d.back() != '/') d += '/';
  return d;
}

std::string program_dir() { return env_dir("QV_PROGRAM_DIR", "bin/"); }
std::string test_tools_dir() { return env_dir("QV_BUILD_DIR", "./") + "tests/"; }
std::string source_dir() { return env_dir("QV_SOURCE_DIR", "../"); }

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace qvtest

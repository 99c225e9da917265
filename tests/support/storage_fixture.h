// A module's files written for a test (suite/defs) in a scratch
// installation: the dictionary in TUSER, the data files in the directory of
// path-table entry 1, and helpers to open them, run the checker's rules over
// them, and run the tools.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "lib/data/dictionary.h"
#include "lib/data/file_table.h"
#include "suite/defs/defs.h"
#include "suite/tools/checks.h"
#include "tests/support/child_process.h"
#include "tests/support/dictionary_bytes.h"
#include "tests/support/library_state.h"
#include "tests/support/test_env.h"

namespace qvtest {

class StorageTest : public ::testing::Test {
 protected:
  static constexpr const char* kModule = "QVTS";
  static constexpr const char* kCompany = "01";

  void SetUp() override {
    reset_library_state();
    setenv("TUSER", dir_.path().c_str(), 1);
    std::filesystem::create_directory(data_dir());
    write_file(dir_.file("UTPATHTB.DAT"), path_table({data_dir()}));
  }
  void TearDown() override { reset_library_state(); }

 public:
  std::string data_dir() const { return dir_.path() + "data/"; }
  std::string dictionary_path() const { return dir_.path() + kModule + kCompany + "FR.DAT"; }
  std::string data_path(int file) const {
    char name[16];
    std::snprintf(name, sizeof name, "%s%s%02d.DAT", kModule, kCompany, file);
    return data_dir() + name;
  }


 protected:
  void write(const qvdefs::Dictionary& d) {
    dictionary_ = d;
    std::string error;
    ASSERT_TRUE(qvdefs::write_dictionary(dir_.path(), kModule, kCompany, d, &error)) << error;
    ASSERT_TRUE(qvdefs::write_data_files(data_dir(), kModule, kCompany, d, &error)) << error;
  }

  // Opens one master (and its index parts) shared; its slot.
  int16_t open_master(int16_t file) {
    int16_t slot = -1;
    requests_[0] = OpenFileRequest{static_cast<int16_t>(-file), 0, 0, &slot_};
    requests_[1] = OpenFileRequest{};
    if (open_data_files(kModule, kCompany, requests_.data()) != kOk) return -1;
    slot = slot_;
    return slot;
  }

  // The checker's rules over the dictionary and every master's file.
  qvtools::Report check() {
    qvtools::Report report;
    qvtools::DictionaryDef d;
    if (!qvtools::read_dictionary(dictionary_path(), &d, &report)) return report;
    qvtools::check_dictionary_rules(dictionary_path(), d, &report);
    for (const qvtools::FileDef& f : d.files)
      if (f.kind == 'M') qvtools::check_data_file(d, f, data_path(f.number), &report);
    return report;
  }

  static std::string errors_of(const qvtools::Report& r) {
    std::string out;
    for (const std::string& e : r.errors) out += e + "\n";
    return out;
  }

  // Runs a tool of the program directory with its arguments; its output
  // (standard output and error), and its exit status.
  static std::string run_tool(const std::vector<std::string>& argv, int* status) {
    ChildResult r = run_executable(program_dir() + argv[0], {argv.begin() + 1, argv.end()});
    *status = r.exit_status;
    return r.output;
  }

  TempDir dir_;
  qvdefs::Dictionary dictionary_;
  std::array<OpenFileRequest, 2> requests_{};
  int16_t slot_ = -1;
};

}  // namespace qvtest

// A station set up for sorting, for the sort's tests: TUSER with a path
// table and the dictionary whose trailer names the work directory, station
// 3 of module QVGL, company AB. The sort program itself runs in a child
// process (it ends the run on a failure).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "lib/console/screen.h"
#include "lib/data/dictionary.h"
#include "lib/dispatch/dispatcher.h"
#include "lib/run/program.h"
#include "lib/sort/sort_program.h"
#include "lib/text/heap.h"
#include "tests/support/child_process.h"
#include "tests/support/dictionary_bytes.h"
#include "tests/support/library_state.h"
#include "tests/support/test_env.h"

namespace sorttest {

inline int16_t returned_program() { end_program(); }

inline const ProgramTableEntry kSortTable[] = {
    {"QVGL15", returned_program, "04"},
    {"SORT00", run_sort_program, "04"},
    {nullptr, nullptr, nullptr},
};

// The dictionary of the sort's station: one master, its trailer naming path
// `work_path` as the work files' directory.
inline std::string sort_dictionary(uint8_t work_path) {
  return qvtest::dictionary({qvtest::dict_file(1, 32, 4, 0, 1, 'M'),
                             qvtest::dict_fields(1, 1, false, qvtest::header_fields()),
                             qvtest::dict_trailer(work_path)});
}

// A request to sort records first to end of `length` bytes of the file, on
// the key of `key` bytes at `offset`, returning to `back`.
inline SortRequest sort_request_for(const std::string& path, int32_t first, int32_t end, int16_t length, int16_t key,
                                    int16_t offset, const char* back) {
  SortRequest r;
  std::strncpy(r.data_path, path.c_str(), sizeof r.data_path - 1);
  std::strncpy(r.return_program, back, sizeof r.return_program - 1);
  r.first = first;
  r.end = end;
  r.record_length = length;
  r.key_length = key;
  r.key_offset = offset;
  return r;
}

struct SortOutcome {
  int exit_status = -1;
  std::string output;        // the console
  std::string next_program;  // g_next_program after the sort handed over; "" when it ended the run
};

class SortFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::reset_library_state();
    // The console is taken as set up already: its first use would take the
    // station number from TERMNO.
    console_was_initialised_ = g_system.console_initialised;
    g_system.console_initialised = 1;
    g_system.station_number = 3;
    setenv("TUSER", dir_.path().c_str(), 1);
    setenv("TFILES", dir_.path().c_str(), 1);
    std::filesystem::create_directory(work_dir());
    qvtest::write_file(dir_.file("UTPATHTB.DAT"), qvtest::path_table({dir_.path(), work_dir()}));
    qvtest::write_file(dir_.file("QVGLABFR.DAT"), sort_dictionary(2));
    set_program_identity("QVGL", "03.01", 15, "Test");
    std::strcpy(g_program.company, "AB");
    reset_memory();
  }
  void TearDown() override {
    set_sort_buffer_size(0);
    qvtest::reset_library_state();
    g_system.console_initialised = console_was_initialised_;
  }

  std::string work_dir() const { return dir_.path() + "work/"; }
  std::string work_file() const { return work_dir() + "QVGL03WK.DAT"; }
  std::string request_file() const { return work_dir() + "WORK03.DAT"; }

  SortRequest make_request(int32_t first, int32_t end, int16_t length, int16_t key, int16_t offset,
                           const char* back = "PQVGL15") const {
    return sort_request_for(work_file(), first, end, length, key, offset, back);
  }

  void write_requests(const std::vector<SortRequest>& requests) const {
    std::string bytes;
    for (const SortRequest& r : requests) {
      uint8_t record[kSortRequestSize];
      pack_sort_request(r, record);
      bytes.append(reinterpret_cast<const char*>(record), kSortRequestSize);
    }
    qvtest::write_file(request_file(), bytes);
  }

  // SORT00 as the dispatcher runs it; `input` is what the user types.
  // `before` and `after` run in the child around the sort (after only when
  // the sort handed over).
  SortOutcome run_sort(const std::string& input = "", const std::function<void()>& before = nullptr,
                       const std::function<void()>& after = nullptr) const {
    std::string next = dir_.file("next-program");
    std::filesystem::remove(next);
    qvtest::ChildOptions options;
    options.input = input;
    qvtest::ChildResult r = qvtest::run_in_child(
        [&] {
          install_program_table(kSortTable, "QVGL0402.OVR");
          if (before) before();
          int16_t status = 0;
          run_program("SORT0002.OVR", &status);
          if (after) after();
          qvtest::write_file(next, g_next_program);
        },
        options);
    SortOutcome outcome;
    outcome.exit_status = r.exit_status;
    outcome.output = r.output;
    if (std::filesystem::exists(next)) outcome.next_program = qvtest::read_file(next);
    return outcome;
  }

  // The files of the work directory other than the work file.
  std::vector<std::string> files_left() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(work_dir()))
      if (entry.path().string() != work_file()) names.push_back(entry.path().filename().string());
    return names;
  }

  qvtest::TempDir dir_;
  int16_t console_was_initialised_ = 0;
};

}  // namespace sorttest

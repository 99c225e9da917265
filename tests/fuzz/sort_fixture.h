// What the two sort targets share: the sort tests' dictionary (its trailer
// names the work directory, path 2), the names of the station's work file
// and sort request, and the sort run as SORT00 runs it.
#pragma once

#include <cstring>
#include <string>

#include "lib/sort/sort_program.h"
#include "lib/sort/sort_request.h"
#include "lib/sort/sort_test_fixture.h"
#include "tests/fuzz/fuzz_support.h"

namespace qvfuzz {

inline std::string sort_work_file() { return work_dir() + "QVGL03WK.DAT"; }
inline std::string sort_request_file() { return work_dir() + "WORK03.DAT"; }

inline void prepare_sort() {
  fresh_run("QVGL", 15);
  write_text(user_dir() + "QVGL01FR.DAT", sorttest::sort_dictionary(2));
}

inline void run_sort() {
  run_as_program([] { (void)run_sort_program(); });
}

}  // namespace qvfuzz

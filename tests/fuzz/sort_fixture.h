// What the two sort targets share: the dictionary whose trailer names the
// work directory (path 2), the names of the station's work file and sort
// request, and the sort run as SORT00 runs it.
#pragma once

#include <cstring>
#include <string>

#include "lib/sort/sort_program.h"
#include "lib/sort/sort_request.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/dictionary_bytes.h"

namespace qvfuzz {

inline std::string sort_work_file() { return work_dir() + "QVGL03WK.DAT"; }
inline std::string sort_request_file() { return work_dir() + "WORK03.DAT"; }

inline void prepare_sort() {
  fresh_run("QVGL", 15);
  write_text(user_dir() + "QVGL01FR.DAT",
             qvtest::dictionary({qvtest::dict_file(1, 32, 4, 0, 1, 'M'),
                                 qvtest::dict_fields(1, 1, false, qvtest::header_fields()), qvtest::dict_trailer(2)}));
}

// A request to sort the work file: records first to end of `length` bytes
// on the key at `offset`.
inline SortRequest work_file_request(int32_t first, int32_t end, int16_t length, int16_t key, int16_t offset) {
  SortRequest r;
  std::strncpy(r.data_path, sort_work_file().c_str(), sizeof r.data_path - 1);
  std::strncpy(r.return_program, "PQVGL15", sizeof r.return_program - 1);
  r.first = first;
  r.end = end;
  r.record_length = length;
  r.key_length = key;
  r.key_offset = offset;
  return r;
}

inline void run_sort() {
  run_as_program([] { (void)run_sort_program(); });
}

}  // namespace qvfuzz

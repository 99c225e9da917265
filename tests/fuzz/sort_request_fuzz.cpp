// The sort request "WORK%02d.DAT" of the station (the work directory): read
// by the sort program, which sorts the work file it names. A request that
// names any other file is pointed at the work file (the fuzzer must not sort
// the machine's files); every other byte is as the fuzzer made it.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/fuzz/sort_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::prepare_sort();
  std::vector<uint8_t> bytes(data, data + size);
  for (std::size_t at = 0; at + kSortRequestSize <= bytes.size(); at += kSortRequestSize) {
    SortRequest r;
    unpack_sort_request(bytes.data() + at, &r);
    std::string path = r.data_path;
    if (path != qvfuzz::sort_work_file()) {
      std::memset(r.data_path, 0, sizeof r.data_path);
      std::strncpy(r.data_path, qvfuzz::sort_work_file().c_str(), sizeof r.data_path - 1);
      pack_sort_request(r, bytes.data() + at);
    }
  }
  qvfuzz::write_bytes(qvfuzz::sort_request_file(), bytes.data(), bytes.size());
  // A work file of 40 records of 16 bytes, keyed on bytes 4 to 9.
  std::string work(16, '\0');
  for (int n = 1; n <= 40; ++n) {
    std::string record(16, ' ');
    record[4] = static_cast<char>('A' + (n * 7) % 26);
    record[5] = static_cast<char>('0' + n % 10);
    work += record;
  }
  qvfuzz::write_text(qvfuzz::sort_work_file(), work);
  qvfuzz::run_sort();
  return 0;
}

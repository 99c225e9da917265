// The station's work file "%4s%02dWK.DAT" (the work directory), as the sort
// program reads and rewrites it. The first 6 bytes of the input choose the
// request (record length, key length and offset, each high byte first); the
// rest is the work file.
#include <cstdint>

#include "lib/text/byte_order.h"
#include "tests/fuzz/sort_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6) return 0;
  qvfuzz::prepare_sort();
  int16_t length = static_cast<int16_t>(get_be16(data));
  int16_t key = static_cast<int16_t>(get_be16(data + 2));
  int16_t offset = static_cast<int16_t>(get_be16(data + 4));
  qvfuzz::write_bytes(qvfuzz::sort_work_file(), data + 6, size - 6);
  int32_t records = length > 0 ? static_cast<int32_t>((size - 6) / static_cast<std::size_t>(length)) : 0;
  SortRequest r = sorttest::sort_request_for(qvfuzz::sort_work_file(), 1, records, length, key, offset, "PQVGL15");
  uint8_t bytes[kSortRequestSize];
  pack_sort_request(r, bytes);
  qvfuzz::write_bytes(qvfuzz::sort_request_file(), bytes, sizeof bytes);
  qvfuzz::run_sort();
  return 0;
}

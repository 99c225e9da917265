/*
 * Puts messages into fixed 68-byte records and joins them into a file in which a record's number
 * is its position.
 */
#include "tests/support/message_fixtures.h"

#include <cstring>

#include "lib/text/byte_order.h"
#include "tests/support/test_env.h"

namespace qvtest {

std::string message_record_bytes(const MessageFixture& m) {
  std::string r(68, '\0');
  r[0] = m.kind;
  r[1] = m.window;
  r[2] = static_cast<char>(m.line_count);
  // The text has bytes 3 to 63; one of 61 bytes runs right up to the next-record number, with no
  // zero between.
  std::memcpy(r.data() + 3, m.text.data(), m.text.size() < 61 ? m.text.size() : 61);
  put_be32(r.data() + 64, static_cast<uint32_t>(m.next));
  return r;
}

void write_message_file(const std::string& dir, const std::map<int, MessageFixture>& records, int32_t highest) {
  int32_t last = records.empty() ? 0 : records.rbegin()->first;
  // Only the header takes the caller's highest; the file's length follows the largest key. Records
  // 1 and 3 give four records, 272 bytes, with number 2 all zeros.
  if (highest == 0) highest = last;
  std::string file(68, '\0');
  put_be32(file.data(), static_cast<uint32_t>(highest + 1));
  put_be32(file.data() + 4, static_cast<uint32_t>(records.size()));
  put_be32(file.data() + 8, static_cast<uint32_t>(highest));
  put_be32(file.data() + 12, static_cast<uint32_t>(highest));
  for (int32_t n = 1; n <= last; ++n) {
    auto it = records.find(n);
    file += it != records.end() ? message_record_bytes(it->second) : std::string(68, '\0');
  }
  write_file(dir + "UTMESSAG.DAT", file);
}

}  // namespace qvtest

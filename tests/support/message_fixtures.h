// A hand-made message file "UTMESSAG.DAT" for tests: 68-byte records, record
// 0 the file header, written byte by byte.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace qvtest {

struct MessageFixture {
  char kind = 'E';
  char window = 0;        // 'W' = a window message
  uint8_t line_count = 0;
  std::string text;       // written as it is, up to 61 bytes (no zero added at 61)
  int32_t next = 0;       // the next continuation record
};

// 68 bytes of one record.
std::string message_record_bytes(const MessageFixture& m);

// UTMESSAG.DAT in dir: the records at their numbers (gaps are zero
// records), the header's highest record `highest`, or the largest number
// given when it is 0.
void write_message_file(const std::string& dir, const std::map<int, MessageFixture>& records,
                        int32_t highest = 0);

}  // namespace qvtest

// Hand-made dictionary bytes for the tests of the dictionary reader: every
// record is built byte by byte at the offsets of the format, so that a test
// can write exactly the fault it shows (suite/defs writes proper ones).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qvtest {

constexpr std::size_t kDictRecord = 148;

inline void put16(std::string& r, std::size_t at, int v) {
  r[at] = static_cast<char>((v >> 8) & 0xFF);
  r[at + 1] = static_cast<char>(v & 0xFF);
}

inline void put32(std::string& r, std::size_t at, int64_t v) {
  for (int i = 0; i < 4; ++i) r[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

// Record 0: the DataFileHeader {hint, in use, capacity, highest}.
inline std::string dict_header(int32_t highest) {
  std::string r(kDictRecord, '\0');
  put32(r, 0, highest + 1);
  put32(r, 4, highest);
  put32(r, 8, highest);
  put32(r, 12, highest);
  return r;
}

struct Pair {
  uint8_t file;
  char type;
};

// A file record (f, 0).
inline std::string dict_file(uint8_t file, int record_length, int field_count, int key_area, uint8_t path,
                             char kind, uint8_t master = 0, std::vector<Pair> pairs = {}) {
  std::string r(kDictRecord, '\0');
  r[0] = static_cast<char>(file);
  put16(r, 2, record_length);
  put16(r, 20, field_count);
  put16(r, 24, key_area);
  r[28] = static_cast<char>(path);
  r[31] = kind;
  r[32] = static_cast<char>(master);
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    r[34 + 2 * i] = static_cast<char>(pairs[i].file);
    r[35 + 2 * i] = pairs[i].type;
  }
  return r;
}

struct Entry {
  int number;
  char type;
  int length;
  char mark = ' ';
};

// A field record (f, type); `count` overrides the number of entries stored.
inline std::string dict_fields(uint8_t file, uint8_t type, bool continues, const std::vector<Entry>& entries,
                               int count = -1) {
  std::string r(kDictRecord, '\0');
  r[0] = static_cast<char>(file);
  r[1] = static_cast<char>(type);
  r[2] = continues ? 1 : 0;
  for (std::size_t i = 0; i < entries.size() && i < 23; ++i) {
    std::size_t at = 4 + 6 * i;
    put16(r, at, entries[i].number);
    r[at + 2] = entries[i].mark;
    r[at + 3] = entries[i].type;
    r[at + 4] = static_cast<char>(entries[i].length);
  }
  put16(r, 146, count >= 0 ? count : static_cast<int>(entries.size()));
  return r;
}

inline std::string dict_trailer(uint8_t work_path) {
  std::string r(kDictRecord, '\0');
  r[0] = static_cast<char>(0xFF);
  r[28] = static_cast<char>(work_path);
  return r;
}

// The whole dictionary: the header, then the records in order.
inline std::string dictionary(const std::vector<std::string>& records) {
  std::string bytes = dict_header(static_cast<int32_t>(records.size()));
  for (const std::string& r : records) bytes += r;
  return bytes;
}

// The control-record fields every master begins with: the file header.
inline std::vector<Entry> header_fields() {
  return {{1, 'L', 4}, {2, 'L', 4}, {3, 'L', 4}, {4, 'L', 4}};
}

// "UTPATHTB.DAT" with one entry per directory (52-byte records).
inline std::string path_table(const std::vector<std::string>& directories) {
  std::string bytes(52, '\0');
  int32_t n = static_cast<int32_t>(directories.size());
  put32(bytes, 0, n + 1);
  put32(bytes, 4, n);
  put32(bytes, 8, n);
  put32(bytes, 12, n);
  for (const std::string& d : directories) {
    std::string r(52, '\0');
    r.replace(0, d.size(), d);
    bytes += r;
  }
  return bytes;
}

}  // namespace qvtest

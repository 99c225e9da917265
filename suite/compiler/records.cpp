/*
 * Builds and reads fixed-length records held as byte strings, with numbers stored high byte first.
 * The functions that write into a record expect it to have its full length already and do not
 * extend it. Those that read check the size themselves and give zeros, an empty string or false
 * for bytes that are not there. A decoder calls read_record_file_header before anything else, so
 * that record numbers up to the header's highest are known to lie inside the file.
 */
#include "suite/compiler/records.h"

#include <algorithm>

#include "lib/text/byte_order.h"

namespace qvdef {

// The length must be at least 16, the room the four numbers take.
Record header_record(int length, uint32_t hint, uint32_t in_use, uint32_t capacity, uint32_t highest) {
  Record r(static_cast<std::size_t>(length), '\0');
  put_be32(r.data(), hint);
  put_be32(r.data() + 4, in_use);
  put_be32(r.data() + 8, capacity);
  put_be32(r.data() + 12, highest);
  return r;
}

FileHeader read_header(const std::string& file) {
  FileHeader h;
  // Too short for the four numbers: the header is returned with all of them 0.
  if (file.size() < 16) return h;
  h.hint = get_be32(file.data());
  h.in_use = get_be32(file.data() + 4);
  h.capacity = get_be32(file.data() + 8);
  h.highest = get_be32(file.data() + 12);
  return h;
}

bool read_record_file_header(const std::string& file, int length, FileHeader* header, std::string* error) {
  // The first test refuses an empty file, whose remainder would be 0 and would pass the second.
  if (file.size() < static_cast<std::size_t>(length) || file.size() % length) {
    *error = "the size is not a multiple of " + std::to_string(length) + " bytes";
    return false;
  }
  *header = read_header(file);
  // Record 0 counts too: 108 bytes of 36-byte records hold numbers 0 to 2, so a highest of 3 is
  // refused.
  if (header->highest >= file.size() / length) {
    *error = "the header names more records than the file holds";
    return false;
  }
  return true;
}

void sort_records(std::vector<Record>* records, int key_length) {
  std::stable_sort(records->begin(), records->end(), [key_length](const Record& a, const Record& b) {
    for (int i = 0; i < key_length; ++i) {
      // Plain char may be signed, and 0xFF would then sort before 0x01. Records must hold at least
      // key_length bytes.
      auto x = static_cast<uint8_t>(a[i]);
      auto y = static_cast<uint8_t>(b[i]);
      if (x != y) return x < y;
    }
    return false;
  });
}

// A text as long as the slot or longer is cut at the slot's end and gets no zero, so callers that
// need one must allow a byte for it.
void put_text(Record* record, int offset, int slot, const std::string& bytes) {
  for (int i = 0; i < slot; ++i)
    (*record)[offset + i] = i < static_cast<int>(bytes.size()) ? bytes[i] : '\0';
}

void put_padded(Record* record, int offset, int slot, const std::string& bytes) {
  for (int i = 0; i < slot; ++i)
    (*record)[offset + i] = i < static_cast<int>(bytes.size()) ? bytes[i] : ' ';
}

std::string get_text(const std::string& bytes, std::size_t offset, std::size_t slot) {
  std::string out;
  for (std::size_t i = 0; i < slot && offset + i < bytes.size(); ++i) {
    if (bytes[offset + i] == '\0') break;
    out.push_back(bytes[offset + i]);
  }
  return out;
}

std::string get_padded(const std::string& bytes, std::size_t offset, std::size_t slot) {
  // substr throws when its start lies past the end; the limit turns that case into an empty text.
  std::string out = bytes.substr(std::min(offset, bytes.size()), slot);
  while (!out.empty() && (out.back() == ' ' || out.back() == '\0')) out.pop_back();
  return out;
}

std::string record_at(const std::string& file, int length, uint32_t n) {
  // Both factors are widened before multiplying, so that the product is not worked out in 32 bits.
  std::size_t start = static_cast<std::size_t>(n) * static_cast<std::size_t>(length);
  if (start + static_cast<std::size_t>(length) > file.size()) return "";
  return file.substr(start, static_cast<std::size_t>(length));
}

bool looks_free(const std::string& record) {
  if (record.size() < 6) return false;
  for (int i = 0; i < 6; ++i)
    if (static_cast<uint8_t>(record[i]) != 0xFF) return false;
  return true;
}

// The cast gives 0 to 255 whatever the sign of char. Past the end the result is 0, the same as for
// a stored zero byte.
uint8_t byte_at(const std::string& bytes, std::size_t offset) {
  return offset < bytes.size() ? static_cast<uint8_t>(bytes[offset]) : 0;
}

}  // namespace qvdef

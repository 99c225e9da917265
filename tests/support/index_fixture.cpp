/*
 * Creates an index file, opens it and makes the keys to put in it. The same shape has to go to the
 * writing and the opening, because the node size sets both the file's layout and the slot's record
 * length. A key ends in a four-byte record number, which one helper stores and another reads back.
 */
#include "tests/support/index_fixture.h"

#include "lib/data/file_table.h"
#include "lib/data/index.h"
#include "lib/text/byte_order.h"
#include "tests/support/test_env.h"

namespace qvtest {

int16_t node_size_for(int16_t key_length, int16_t max_keys) {
  // Keys of 8 bytes, 4 to a node, need 6 + 4 * 12 = 54; with 2 to a node the 30 is raised to 32.
  int size = 6 + max_keys * (key_length + 4);
  return static_cast<int16_t>(size < 32 ? 32 : size);
}

void write_empty_index(const std::string& path, const IndexShape& shape) {
  IndexHeader h;
  h.capacity = shape.capacity;
  h.key_length = shape.key_length;
  h.max_keys = shape.max_keys;
  h.max_depth = shape.max_depth;
  std::string bytes(static_cast<std::size_t>(shape.node_size), '\0');
  pack_index_header(h, reinterpret_cast<uint8_t*>(bytes.data()));
  bytes += std::string(static_cast<std::size_t>(shape.node_size) * static_cast<std::size_t>(shape.capacity + 2),
                       '\xFF');
  write_file(path, bytes);
}

int16_t open_index_file(const std::string& path, const IndexShape& shape) {
  int16_t slot = -1;
  if (open_file(path.c_str(), 0, &slot) != 0) return -1;
  g_file_table[slot].record_length = shape.node_size;
  return slot;
}

std::vector<uint8_t> index_key(uint64_t value, int32_t record_number, int key_length) {
  std::vector<uint8_t> key(static_cast<std::size_t>(key_length), 0);
  // Fills leftwards from the last value byte, so 0x1234 in an 8-byte key gives 00 00 12 34. High
  // byte first makes byte order agree with number order; bits that do not fit are dropped.
  for (int i = key_length - 5; i >= 0; --i) {
    key[static_cast<std::size_t>(i)] = static_cast<uint8_t>(value);
    value >>= 8;
  }
  put_be32(key.data() + key_length - 4, static_cast<uint32_t>(record_number));
  return key;
}

int32_t key_record_number(const uint8_t* key, int key_length) {
  return static_cast<int32_t>(get_be32(key + key_length - 4));
}

}  // namespace qvtest

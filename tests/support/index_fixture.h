// An index part as a file of its own, for tests of the B-tree routines: node
// 0 with a fresh header, nodes 1..capacity all 0xFF, opened into a plain slot
// whose record length is the node size (a slot at base 0 stands for a part).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qvtest {

struct IndexShape {
  int16_t key_length = 8;  // K, the record number included
  int16_t max_keys = 4;    // M
  int16_t node_size = 64;  // S
  int32_t capacity = 100;
  int16_t max_depth = 9;
};

// The smallest node size that holds M keys of K bytes (at least 32).
int16_t node_size_for(int16_t key_length, int16_t max_keys);

void write_empty_index(const std::string& path, const IndexShape& shape);

// Opens the file (shared) and sets the slot's record length to the node
// size; -1 on failure.
int16_t open_index_file(const std::string& path, const IndexShape& shape);

// A key of K bytes: `value` high byte first in the K - 4 key bytes, then the
// record number.
std::vector<uint8_t> index_key(uint64_t value, int32_t record_number, int key_length);

// The record number at the end of a key.
int32_t key_record_number(const uint8_t* key, int key_length);

}  // namespace qvtest

// Rebuilding the index parts of a master from its records.
#pragma once

#include <string>
#include <vector>

#include "lib/data/index.h"
#include "suite/tools/file_model.h"

namespace qvtools {

// The nodes of a tree loaded from sorted keys: as full as the node size
// allows while every node but the root keeps M / 2 keys, all leaves at one
// depth. Node n is nodes[n - 1] (node-size bytes each).
struct BuiltTree {
  std::vector<std::vector<uint8_t>> nodes;
  int32_t root = 0;
  int16_t depth = 0;
};
BuiltTree build_tree(const std::vector<std::string>& sorted_keys, int key_length, int max_keys, int node_size);

// Rebuilds every index part of the master in `path` (or only part `only`,
// when it is not 0), the file held exclusively: each part is marked damaged
// first, its nodes written from the records in use, every other node freed,
// and its header written valid last. True when every part was rebuilt.
bool rebuild_indexes(const DictionaryDef& dictionary, const FileDef& master, const std::string& path, int only,
                     Report* report);

}  // namespace qvtools

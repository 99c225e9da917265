// A B-tree index part built whole from its keys, for the records a data
// file is seeded with.
//
// IndexNode n (node_size bytes): [0-1] the number of keys c, [2-5] child 0,
// then per key i (1..c) its K bytes and child i (4 bytes); the rest zero.
// Leaves have every child 0. Every node but the root holds at least
// fanout / 2 keys, the root at least 1, and every leaf lies at the depth.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qvdef {

struct BuiltTree {
  std::vector<std::string> nodes;  // node 1 first
  int32_t root = 0;                // 0 for no keys
  int16_t depth = 0;
};

// The tree of the keys (all of one length, in any order; sorted here as
// unsigned bytes), at most `fanout` keys a node.
BuiltTree build_index_tree(std::vector<std::string> keys, int fanout, int node_size);

}  // namespace qvdef

#include "suite/compiler/index_build.h"

#include <algorithm>

#include "lib/text/byte_order.h"

namespace qvdef {

namespace {

struct Builder {
  const std::vector<std::string>& keys;
  int fanout;
  int node_size;
  std::vector<std::string> nodes;

  // The most keys a subtree of `depth` levels holds: (M + 1)^depth - 1.
  int64_t most_keys(int depth) const {
    int64_t n = 1;
    for (int i = 0; i < depth; ++i) n = std::min<int64_t>(n * (fanout + 1), int64_t{1} << 40);
    return n - 1;
  }

  // Builds the subtree of keys [first, first + count) with `depth` levels;
  // its node number.
  int32_t build(std::size_t first, std::size_t count, int depth) {
    nodes.emplace_back(static_cast<std::size_t>(node_size), '\0');
    auto number = static_cast<int32_t>(nodes.size());
    std::size_t key_length = keys.empty() ? 0 : keys[0].size();
    std::string node(static_cast<std::size_t>(node_size), '\0');
    auto entry = [&](std::size_t i) { return 6 + i * (key_length + 4); };
    if (depth == 1) {
      put_be16(&node[0], static_cast<uint16_t>(count));
      for (std::size_t i = 0; i < count; ++i) node.replace(entry(i), key_length, keys[first + i]);
    } else {
      // The fewest children that hold the keys, the keys shared out evenly:
      // every child then holds at least the fewest keys its level allows.
      auto room = static_cast<std::size_t>(most_keys(depth - 1)) + 1;
      std::size_t children = std::max<std::size_t>(2, (count + 1 + room - 1) / room);
      std::size_t below = count - (children - 1);
      std::size_t at = first;
      put_be16(&node[0], static_cast<uint16_t>(children - 1));
      for (std::size_t c = 0; c < children; ++c) {
        std::size_t n = below / children + (c < below % children ? 1 : 0);
        int32_t child = build(at, n, depth - 1);
        at += n;
        if (c == 0) {
          put_be32(&node[2], static_cast<uint32_t>(child));
        } else {
          put_be32(&node[entry(c - 1) + key_length], static_cast<uint32_t>(child));
        }
        if (c + 1 < children) {
          node.replace(entry(c), key_length, keys[at]);
          ++at;
        }
      }
    }
    nodes[number - 1] = node;
    return number;
  }
};

}  // namespace

BuiltTree build_index_tree(std::vector<std::string> keys, int fanout, int node_size) {
  BuiltTree tree;
  if (keys.empty()) return tree;
  std::sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return static_cast<uint8_t>(x) < static_cast<uint8_t>(y);
    });
  });
  Builder b{keys, fanout, node_size, {}};
  int depth = 1;
  while (static_cast<int64_t>(keys.size()) > b.most_keys(depth)) ++depth;
  tree.root = b.build(0, keys.size(), depth);
  tree.depth = static_cast<int16_t>(depth);
  tree.nodes = std::move(b.nodes);
  return tree;
}

}  // namespace qvdef

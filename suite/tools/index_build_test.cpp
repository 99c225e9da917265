// Index parts built whole from sorted keys (the index rebuild's, which also
// builds a seeded file's indexes for the compiler): every tree keeps the
// rules the library's B-tree relies on, whatever the number of keys.
#include "suite/tools/index_rebuild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "lib/text/byte_order.h"

namespace {

// Walks a built tree in key order, collecting its keys and the nodes met. problem keeps the last
// fault found, and an empty one means the tree passed.
struct Walk {
  const qvtools::BuiltTree& tree;
  int fanout;
  int key_length;
  std::vector<std::string> in_order;
  std::set<int32_t> seen;
  std::string problem;

  void visit(int32_t number, int level, bool root) {
    // Checked before the node is used: numbers start at 1 while tree.nodes starts at 0, and
    // refusing a second visit also stops a loop of links.
    if (number < 1 || number > static_cast<int32_t>(tree.nodes.size()) || !seen.insert(number).second) {
      problem = "node " + std::to_string(number) + " is out of range or reached twice";
      return;
    }
    std::string node(tree.nodes[number - 1].begin(), tree.nodes[number - 1].end());
    int count = get_be16(node.data());
    // Every node but the root must be at least half full: 2 keys for fanout 5, 4 for fanout 9.
    if (count > fanout || count < (root ? 1 : fanout / 2)) problem = "node " + std::to_string(number) + " holds " + std::to_string(count);
    auto child = [&](int i) {
      // Child 0 follows the count, and each later child follows its key. With keys of 6 bytes the
      // children lie at 2, 12 and 22.
      return static_cast<int32_t>(get_be32(node.data() + (i == 0 ? 2 : 6 + (i - 1) * (key_length + 4) + key_length)));
    };
    bool leaf = level == tree.depth;
    for (int i = 0; i <= count; ++i) {
      if (leaf && child(i) != 0) problem = "a leaf with a child";
      if (!leaf) visit(child(i), level + 1, false);
      if (i < count) in_order.push_back(node.substr(static_cast<std::size_t>(6 + i * (key_length + 4)), static_cast<std::size_t>(key_length)));
    }
  }
};

TEST(IndexBuild, EveryTreeKeepsTheRules) {
  for (int fanout : {4, 5, 9}) {
    // Tries every count up to 40, where the tree's shape changes most often, then strides of 37 up
    // to 373.
    for (int n = 0; n <= 400; n += n < 40 ? 1 : 37) {
      std::vector<std::string> keys;
      for (int i = n; i > 0; --i) {
        std::string key(6, '\0');
        // The product wraps at 1009, 144 giving 1008 and 145 giving 6, so sorted order is not the
        // order of the numbers.
        put_be16(key.data(), static_cast<uint16_t>(i * 7 % 1009));
        put_be32(key.data() + 2, static_cast<uint32_t>(i));
        keys.push_back(key);
      }
      // Six bytes ahead of the entries, then ten for each key and its child: 46 for fanout 4.
      int node_size = 6 + fanout * 10;
      std::vector<std::string> sorted = keys;
      std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](char x, char y) { return static_cast<uint8_t>(x) < static_cast<uint8_t>(y); });
      });
      qvtools::BuiltTree tree = qvtools::build_tree(sorted, 6, fanout, node_size);
      if (n == 0) {
        EXPECT_EQ(tree.root, 0);
        EXPECT_EQ(tree.depth, 0);
        continue;
      }
      Walk w{tree, fanout, 6, {}, {}, ""};
      w.visit(tree.root, 1, true);
      SCOPED_TRACE("fanout " + std::to_string(fanout) + ", " + std::to_string(n) + " keys");
      EXPECT_EQ(w.problem, "");
      EXPECT_EQ(w.seen.size(), tree.nodes.size()) << "every node is reachable";
      EXPECT_EQ(w.in_order, sorted);
      for (const auto& node : tree.nodes) EXPECT_EQ(node.size(), static_cast<std::size_t>(node_size));
    }
  }
}

}  // namespace

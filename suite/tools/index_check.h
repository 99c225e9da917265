// The invariants of one index part's B-tree, checked from its header and
// nodes: the checker runs them over files, the model tests after every step.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "lib/data/index.h"
#include "suite/tools/file_model.h"

namespace qvtools {

// Reads node n (node-size bytes) into buffer; false when it cannot.
using NodeReader = std::function<bool(int32_t n, uint8_t* buffer)>;

struct TreeFigures {
  int32_t reachable_nodes = 0;
  int64_t keys = 0;
  int depth = 0;
  std::vector<std::string> keys_in_order;  // when asked for
};

struct TreeCheckOptions {
  bool collect_keys = false;
  bool check_free_nodes = true;  // every unreachable node all 0xFF
};

// Checks the header (state 'N', K, M and S consistent, the depth within the
// maximum, root 0 exactly when the depth is 0) and the tree: every reachable
// node within 1..capacity, not free, reached once, with 1..M keys (h = M/2 at
// least below the root), all leaves at the depth, the keys strictly
// increasing in order, the nodes in use counted exactly, every other node
// free. Problems go into the report, each starting with `name`. True when
// none was found.
bool check_index_tree(const IndexHeader& header, int16_t node_size, const NodeReader& read,
                      const TreeCheckOptions& options, TreeFigures* figures, Report* report,
                      const std::string& name);

}  // namespace qvtools

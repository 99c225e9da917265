/*
 * Checks an index part read node by node: first the numbers in its header, then the tree they
 * describe. check_index_tree runs check_header and, if the numbers allow a walk, lets TreeWalk go
 * through the nodes in key order. Faults go to the Report while the depth, node count and keys go
 * to TreeFigures. The result is true only if neither step found a fault.
 */
#include "suite/tools/index_check.h"

#include <cstring>

#include "lib/text/byte_order.h"

namespace qvtools {

namespace {

// Problems past this many in one index are counted, not listed.
constexpr std::size_t kListedProblems = 20;

class TreeWalk {
 public:
  // reached_ has one element more than the capacity so that node numbers, which start at 1, index
  // it directly. Header, reader and options are held by reference and must outlive the walk; the
  // name is copied.
  TreeWalk(const IndexHeader& h, int16_t node_size, const NodeReader& read, const TreeCheckOptions& options,
           TreeFigures* figures, Report* report, const std::string& name)
      : h_(h), size_(node_size), read_(read), options_(options), figures_(figures), report_(report), name_(name),
        reached_(static_cast<std::size_t>(h.capacity) + 1, false) {}

  void run() {
    if (h_.depth > 0) visit(h_.root, 1);
    // Compared only after the walk, when reachable_nodes is complete. A branch given up early also
    // makes the counts differ, so this message can follow from another fault.
    if (h_.in_use != figures_->reachable_nodes)
      problem("counts " + std::to_string(h_.in_use) + " nodes in use, " +
              std::to_string(figures_->reachable_nodes) + " are reachable");
    if (options_.check_free_nodes) check_unreached();
    // With 25 problems, 20 are listed and this line reports 5 more.
    if (problems_ > kListedProblems)
      report_->error(name_ + ": " + std::to_string(problems_ - kListedProblems) + " more problems");
  }

  bool sound() const { return problems_ == 0; }

 private:
  void problem(const std::string& text) {
    if (++problems_ <= kListedProblems) report_->error(name_ + ": " + text);
  }

  void visit(int32_t n, int level) {
    const int k = h_.key_length;
    std::string at = "node " + std::to_string(n) + " (level " + std::to_string(level) + ")";
    if (n < 1 || n > h_.capacity) {
      problem(at + " is outside 1.." + std::to_string(h_.capacity));
      return;
    }
    // Besides shared nodes this catches a child link back to a node already visited.
    if (reached_[static_cast<std::size_t>(n)]) {
      problem(at + " is reached twice");
      return;
    }
    reached_[static_cast<std::size_t>(n)] = true;
    ++figures_->reachable_nodes;
    std::vector<uint8_t> node(static_cast<std::size_t>(size_));
    if (!read_(n, node.data())) {
      problem(at + " does not read");
      return;
    }
    if (is_free_record(node.data())) {
      problem(at + " is free");
      return;
    }
    int count = node_count(node.data());
    // Half of the maximum, rounded down, is the least a node below the root may hold: 4 for a
    // maximum of 9. Too few keys are reported without stopping the walk, while a count outside 1
    // to the maximum ends this branch, as the entries could not be located by it.
    int h = h_.max_keys / 2;
    if (count < 1 || count > h_.max_keys) {
      problem(at + " holds " + std::to_string(count) + " keys");
      return;
    }
    if (level > 1 && count < h) problem(at + " holds " + std::to_string(count) + " keys, below " + std::to_string(h));
    bool leaf = level == h_.depth;
    for (int i = 0; i <= count; ++i) {
      int32_t child = node_child(node.data(), i, k);
      if (leaf && child != 0) problem(at + ": a leaf with child " + std::to_string(i) + " = " + std::to_string(child));
      if (!leaf && child == 0) problem(at + ": child " + std::to_string(i) + " missing above the leaves");
    }
    // Child i is walked before key i + 1 and the last child after all keys, which yields the keys
    // in ascending order in a sound tree.
    for (int i = 0; i <= count; ++i) {
      if (!leaf) visit(node_child(node.data(), i, k), level + 1);
      if (i == count) break;
      std::string key(reinterpret_cast<const char*>(node_key(node.data(), i + 1, k)), static_cast<std::size_t>(k));
      // last_ carries over from node to node, so order is checked across the whole tree. Equal
      // keys count as a fault too.
      if (have_last_ && key <= last_)
        problem(at + ": key " + std::to_string(i + 1) + " " + hex_bytes(key) + " does not follow " + hex_bytes(last_));
      last_ = key;
      have_last_ = true;
      ++figures_->keys;
      if (options_.collect_keys) figures_->keys_in_order.push_back(key);
    }
  }

  // Relies on the marks left by visit, so it runs after it. A node outside the tree must be 0xFF
  // in all its bytes, which is stricter than is_free_record, and the first node that does not read
  // ends the check.
  void check_unreached() {
    std::vector<uint8_t> node(static_cast<std::size_t>(size_));
    for (int32_t n = 1; n <= h_.capacity; ++n) {
      if (reached_[static_cast<std::size_t>(n)]) continue;
      if (!read_(n, node.data())) {
        problem("node " + std::to_string(n) + " does not read");
        return;
      }
      for (uint8_t b : node) {
        if (b != 0xFF) {
          problem("node " + std::to_string(n) + " is not reachable and not free");
          break;
        }
      }
    }
  }

  const IndexHeader& h_;
  int16_t size_;
  const NodeReader& read_;
  const TreeCheckOptions& options_;
  TreeFigures* figures_;
  Report* report_;
  std::string name_;
  std::vector<bool> reached_;
  std::string last_;
  bool have_last_ = false;
  std::size_t problems_ = 0;
};

// Reports every fault instead of stopping at the first, and finds its result by comparing the
// number of errors before and after.
bool check_header(const IndexHeader& h, int16_t node_size, Report* report, const std::string& name) {
  std::size_t before = report->errors.size();
  auto problem = [&](const std::string& text) { report->error(name + ": " + text); };
  if (h.state != 'N') problem(h.state == 'Y' ? "marked damaged ('Y')" : "state byte is not 'N'");
  if (h.key_length < 5 || h.key_length > kIndexKeyLimit) problem("key length " + std::to_string(h.key_length));
  if (h.max_keys < 4) problem(std::to_string(h.max_keys) + " keys a node: fewer than 4");
  // Nine keys of 10 bytes need 6 + 9 * 14 = 132 bytes.
  if (node_size < 32 || 6 + static_cast<int64_t>(h.max_keys) * (h.key_length + 4) > node_size)
    problem(std::to_string(h.max_keys) + " keys of " + std::to_string(h.key_length) + " bytes do not fit nodes of " +
            std::to_string(node_size));
  if (h.max_depth < 1 || h.max_depth > 9) problem("maximum depth " + std::to_string(h.max_depth));
  if (h.depth < 0 || h.depth > h.max_depth) problem("depth " + std::to_string(h.depth));
  if (h.capacity < 1) problem("capacity " + std::to_string(h.capacity));
  // An empty tree has both root and depth 0; one of them alone being 0 is a contradiction.
  if ((h.root == 0) != (h.depth == 0)) problem("root " + std::to_string(h.root) + " with depth " + std::to_string(h.depth));
  if (h.root < 0 || h.root > h.capacity) problem("root " + std::to_string(h.root) + " outside the nodes");
  if (h.in_use < 0 || h.in_use > h.capacity) problem(std::to_string(h.in_use) + " nodes in use");
  return report->errors.size() == before;
}

}  // namespace

bool check_index_tree(const IndexHeader& header, int16_t node_size, const NodeReader& read,
                      const TreeCheckOptions& options, TreeFigures* figures, Report* report,
                      const std::string& name) {
  *figures = TreeFigures{};
  figures->depth = header.depth;
  bool header_sound = check_header(header, node_size, report, name);
  // A header whose numbers cannot describe a tree is not walked (they would
  // send the walk anywhere); a damaged mark alone does not stop the walk.
  bool walkable = header.key_length >= 5 && header.key_length <= kIndexKeyLimit && header.max_keys >= 2 &&
                  6 + static_cast<int64_t>(header.max_keys) * (header.key_length + 4) <= node_size &&
                  header.depth >= 0 && header.depth <= 9 && header.capacity >= 1 && header.root >= 0 &&
                  header.root <= header.capacity && (header.root == 0) == (header.depth == 0);
  // The walk's limits are looser than check_header's: 2 or 3 keys a node are walked although
  // reported, and the result is then still false through header_sound. The depth limit of 9 also
  // bounds the recursion.
  if (!walkable) return false;
  TreeWalk walk(header, node_size, read, options, figures, report, name);
  walk.run();
  return header_sound && walk.sound();
}

}  // namespace qvtools

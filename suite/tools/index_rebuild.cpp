/*
 * Rebuilds B-tree index parts from the records of their master, without using the old nodes. A
 * scan of the master collects the keys of each part; they are sorted, packed into a tree in memory
 * from the leaves up, and written over the part's region. The header brackets the work: it goes
 * out as damaged before the first node and as valid after the last, so the order of the writes
 * must stay. A part that fails is reported and skipped, and the remaining parts are still rebuilt.
 */
#include "suite/tools/index_rebuild.h"

#include <algorithm>
#include <cstring>

#include "lib/text/byte_order.h"

namespace qvtools {

namespace {

// Copies count keys starting at keys[first] and, above the leaves, the count + 1 children starting
// at children[first_child]: child 0 comes before the first key, child i after key i. An empty
// children list means a leaf, whose child numbers keep the 0 of the fill.
std::vector<uint8_t> make_node(const std::vector<std::string>& keys, std::size_t first, int count,
                               const std::vector<int32_t>& children, std::size_t first_child, int key_length,
                               int node_size) {
  std::vector<uint8_t> node(static_cast<std::size_t>(node_size), 0);
  set_node_count(node.data(), static_cast<int16_t>(count));
  if (!children.empty()) set_node_child(node.data(), 0, key_length, children[first_child]);
  for (int i = 1; i <= count; ++i) {
    std::memcpy(node_key(node.data(), i, key_length), keys[first + static_cast<std::size_t>(i - 1)].data(),
                static_cast<std::size_t>(key_length));
    if (!children.empty())
      set_node_child(node.data(), i, key_length, children[first_child + static_cast<std::size_t>(i)]);
  }
  return node;
}

}  // namespace

// Each pass packs one level, then hands the separator keys and the new node numbers to the next
// pass, until the keys left fit in one root. The keys must arrive sorted. With no keys the loop
// does not run, which leaves no nodes, root 0 and depth 0.
BuiltTree build_tree(const std::vector<std::string>& sorted_keys, int key_length, int max_keys, int node_size) {
  BuiltTree tree;
  std::vector<std::string> keys = sorted_keys;
  std::vector<int32_t> children;  // empty at the leaves
  while (!keys.empty()) {
    ++tree.depth;
    std::size_t n = keys.size();
    if (n <= static_cast<std::size_t>(max_keys)) {
      tree.nodes.push_back(make_node(keys, 0, static_cast<int>(n), children, 0, key_length, node_size));
      // Nodes are numbered from 1 in the order they are added, so the root, added last, has the
      // highest number.
      tree.root = static_cast<int32_t>(tree.nodes.size());
      break;
    }
    // c nodes with c - 1 keys between them going up; the others spread as
    // evenly as they go, which leaves every node M / 2 keys or more.
    std::size_t m = static_cast<std::size_t>(max_keys);
    // This is (n + 1) / (m + 1) rounded up, since c full nodes and their separators hold c * (m +
    // 1) - 1 keys. For n = 10 and m = 4, c is 15 / 5 = 3; 8 keys are placed, base is 2 and extra
    // 2, giving nodes of 3, 3 and 2 keys.
    std::size_t c = (n + 1 + m) / (m + 1);
    std::size_t placed = n - (c - 1);
    std::size_t base = placed / c, extra = placed % c;
    std::vector<std::string> separators;
    std::vector<int32_t> numbers;
    std::size_t at = 0, child_at = 0;
    for (std::size_t j = 0; j < c; ++j) {
      int count = static_cast<int>(base + (j < extra ? 1 : 0));
      tree.nodes.push_back(make_node(keys, at, count, children, child_at, key_length, node_size));
      numbers.push_back(static_cast<int32_t>(tree.nodes.size()));
      at += static_cast<std::size_t>(count);
      // A node takes one child more than it has keys, while a separator takes none, so the c nodes
      // use up exactly the n + 1 children.
      child_at += static_cast<std::size_t>(count) + 1;
      // The key between two nodes moves up a level and is stored in neither of them; the last node
      // has no separator after it.
      if (j + 1 < c) separators.push_back(keys[at++]);
    }
    keys = std::move(separators);
    children = std::move(numbers);
  }
  return tree;
}

bool rebuild_indexes(const DictionaryDef& d, const FileDef& master, const std::string& path, int only,
                     Report* report) {
  std::string label = "file " + std::to_string(master.number);
  DataFile file;
  std::string error;
  if (!file.open(path, true, &error)) {
    report->error(label + ": " + error);
    return false;
  }
  std::vector<Region> regions;
  if (!find_regions(d, master, file, &regions, &error)) {
    report->error(label + ": " + error);
    return false;
  }
  MasterScan scan;
  if (!scan_master(d, master, file, regions, &scan)) {
    report->error(label + ": its records do not read");
    return false;
  }
  bool all = true;
  // Index parts start at regions[1], and the same i selects the part's entries in scan.keys and
  // scan.unbuildable.
  for (std::size_t i = 1; i < regions.size(); ++i) {
    const Region& r = regions[i];
    if (only != 0 && r.file != only) continue;
    std::string part_label = "index part " + std::to_string(r.file);
    const FileDef* part = d.file(r.file);
    if (part == nullptr || scan.unbuildable[i]) {
      report->error(part_label + ": its key cannot be built from the master's fields");
      all = false;
      continue;
    }
    uint8_t stored[kIndexHeaderSize];
    if (!file.read(r.base, stored, sizeof stored)) {
      report->error(part_label + ": its header does not read");
      all = false;
      continue;
    }
    IndexHeader h;
    unpack_index_header(stored, &h);
    // The 4 bytes are the record number that ends every key: fields of 10 and 6 bytes make a key
    // of 20.
    int key_length = 4;
    for (const FieldDef& k : part->layout(1)) key_length += k.length;
    // The fan-out and the depth limit chosen when the part was made stay,
    // unless the header lost them.
    h.key_length = static_cast<int16_t>(key_length);
    // A node takes 6 bytes plus key_length + 4 for each key. With 54-byte nodes and 8-byte keys,
    // (54 - 6) / 12 gives 4 keys.
    if (h.max_keys < 4 || 6 + static_cast<int64_t>(h.max_keys) * (key_length + 4) > r.record_length)
      h.max_keys = static_cast<int16_t>((r.record_length - 6) / (key_length + 4));
    if (h.max_depth < 1 || h.max_depth > kIndexDepthLimit) h.max_depth = kIndexDepthLimit;
    h.capacity = r.capacity;
    if (h.max_keys < 2) {
      report->error(part_label + ": nodes of " + std::to_string(r.record_length) + " bytes hold no keys");
      all = false;
      continue;
    }
    // Damaged while it is rebuilt: a rebuild cut short is never taken for a
    // valid index.
    h.state = kIndexDamagedState;
    pack_index_header(h, stored);
    if (!file.write(r.base, stored, sizeof stored)) {
      report->error(part_label + ": its header cannot be written");
      all = false;
      continue;
    }
    std::vector<std::string>& keys = scan.keys[i];
    std::sort(keys.begin(), keys.end());
    BuiltTree tree = build_tree(keys, key_length, h.max_keys, r.record_length);
    // Tested before any node is written, so a tree that does not fit leaves the old nodes in place
    // under a damaged header.
    if (static_cast<int64_t>(tree.nodes.size()) > r.capacity || tree.depth > h.max_depth) {
      report->error(part_label + ": " + std::to_string(keys.size()) + " keys need " + std::to_string(tree.nodes.size()) +
                    " nodes and depth " + std::to_string(tree.depth) + "; it has " + std::to_string(r.capacity) +
                    " nodes, depth " + std::to_string(h.max_depth) + " at most (left damaged)");
      all = false;
      continue;
    }
    bool written = true;
    // The header occupies the place of node 0, so nodes[n] goes to place n + 1.
    for (std::size_t n = 0; n < tree.nodes.size() && written; ++n)
      written = file.write(r.base + static_cast<int64_t>(n + 1) * r.record_length, tree.nodes[n].data(),
                           r.record_length);
    // Every other node free, written a batch at a time.
    const int64_t batch = std::max<int64_t>(1, (1 << 20) / r.record_length);
    std::vector<uint8_t> free_nodes(static_cast<std::size_t>(batch * r.record_length), 0xFF);
    for (int64_t n = static_cast<int64_t>(tree.nodes.size()) + 1; n <= r.capacity && written; n += batch) {
      int64_t count = std::min<int64_t>(batch, r.capacity - n + 1);
      written = file.write(r.base + n * r.record_length, free_nodes.data(), count * r.record_length);
    }
    // The tree fills nodes 1 to N without gaps, so the free ones begin at N + 1.
    h.hint = static_cast<int32_t>(tree.nodes.size()) + 1;
    h.in_use = static_cast<int32_t>(tree.nodes.size());
    h.root = tree.root;
    h.depth = tree.depth;
    h.state = kIndexValid;
    pack_index_header(h, stored);
    // After a failed node write the valid header is not written, and the damaged one stays in the
    // file.
    if (!written || !file.write(r.base, stored, sizeof stored)) {
      report->error(part_label + ": its nodes cannot be written (left damaged)");
      all = false;
      continue;
    }
    report->note(part_label + ": " + std::to_string(keys.size()) + " keys in " + std::to_string(tree.nodes.size()) +
                 " nodes, depth " + std::to_string(tree.depth));
  }
  return all;
}

}  // namespace qvtools

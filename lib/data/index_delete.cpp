// Deleting a key: a key of an inner node is replaced by its successor from
// the leaf, which is removed there instead. A node that falls below h = M / 2
// keys merges with a neighbour holding h keys, or else borrows one from a
// neighbour holding more; a merge takes the dividing key out of the parent,
// which may underflow in turn; the root collapses when its last key goes.
#include <cstring>

#include "lib/data/index_work.h"

namespace {

constexpr MessageOrigin kDeleteOrigin = 36;

// Where the key was met on the way down (level 0 = not met).
struct Found {
  int level = 0;
  int position = 0;
};

// Descends through every level for the key, recording the path, and notes
// where the key is. 0 or a status.
[[nodiscard]] int16_t descend_for_delete(IndexWork& work, const uint8_t* key, Found* found) {
  const int k = work.key_length;
  int32_t n = work.header.root;
  work.left[1] = work.right[1] = 0;
  work.position[1] = 0;
  for (int level = 1; level <= work.header.depth; ++level) {
    int16_t status = read_index_node(work, n, work.node, level);
    if (status != kOk) return status;
    work.path[level] = n;
    int count = node_count(work.node);
    int child = count;
    for (int i = 1; i <= count; ++i) {
      int c = compare_index_keys(node_key(work.node, i, k), key, k);
      if (c == 0) {
        found->level = level;
        found->position = i;
      } else if (c > 0) {
        child = i - 1;
        break;
      }
    }
    if (level == work.header.depth) break;
    work.position[level + 1] = static_cast<int16_t>(child);
    work.left[level + 1] = child >= 1 ? node_child(work.node, child - 1, k) : 0;
    work.right[level + 1] = child + 1 <= count ? node_child(work.node, child + 1, k) : 0;
    n = node_child(work.node, child, k);
  }
  return kOk;
}

// Replaces the key met in an inner node by its successor, the first key of
// the leaf the descent reached. The leaf's first key is then the one to go.
[[nodiscard]] int16_t swap_with_successor(IndexWork& work, const Found& found) {
  const int k = work.key_length;
  int16_t status = read_index_node(work, work.path[work.header.depth], work.right_node, work.header.depth);
  if (status != kOk) return status;
  status = read_index_node(work, work.path[found.level], work.node, found.level);
  if (status != kOk) return status;
  std::memcpy(node_key(work.node, found.position, k), node_key(work.right_node, 1, k), static_cast<std::size_t>(k));
  return write_index_node(work, work.path[found.level], work.node);
}

// Merges right node Y into left node X (both under the parent in
// work.parent, divided by its key `divider`): X takes the divider with Y's
// child 0 and all of Y's entries; Y is freed.
[[nodiscard]] int16_t merge_nodes(IndexWork& work, uint8_t* x, int32_t x_number, const uint8_t* y, int32_t y_number,
                    int divider) {
  const int k = work.key_length;
  insert_node_entry(x, node_count(x) + 1, node_key(work.parent, divider, k), node_child(y, 0, k), k);
  for (int i = 1; i <= node_count(y); ++i) insert_node_entry(x, node_count(x) + 1, node_key(y, i, k), node_child(y, i, k), k);
  int16_t status = write_index_node(work, x_number, x);
  if (status == kOk) status = free_index_node(work, y_number);
  if (status != kOk) return status;
  work.header.hint = y_number;
  --work.header.in_use;
  work.header_changed = true;
  return kOk;
}

// The node (work.node, at `level` > 1) takes the divider and the right
// neighbour's child 0; the neighbour's first key becomes the divider.
void borrow_from_right(IndexWork& work, int level) {
  const int k = work.key_length;
  uint8_t* right = work.right_node;
  uint8_t* divider = node_key(work.parent, work.position[level] + 1, k);
  insert_node_entry(work.node, node_count(work.node) + 1, divider, node_child(right, 0, k), k);
  std::memcpy(divider, node_key(right, 1, k), static_cast<std::size_t>(k));
  set_node_child(right, 0, k, node_child(right, 1, k));
  remove_node_entry(right, 1, k);
}

// The node takes the divider as its first key, with the left neighbour's
// last child as its child 0; the neighbour's last key becomes the divider.
void borrow_from_left(IndexWork& work, int level) {
  const int k = work.key_length;
  uint8_t* left = work.left_node;
  int last = node_count(left);
  uint8_t* divider = node_key(work.parent, work.position[level], k);
  insert_node_entry(work.node, 1, divider, node_child(work.node, 0, k), k);
  set_node_child(work.node, 0, k, node_child(left, last, k));
  std::memcpy(divider, node_key(left, last, k), static_cast<std::size_t>(k));
  remove_node_entry(left, last, k);
}

// Resolves the node at `level` (in work.node) after one of its entries was
// removed, going up while merges take keys out of parents.
[[nodiscard]] int16_t rebalance(IndexWork& work, int level) {
  const int k = work.key_length;
  const int h = work.max_keys / 2;
  IndexHeader& header = work.header;
  for (;;) {
    int count = node_count(work.node);
    int32_t n = work.path[level];
    if (count >= h || (count > 0 && level == 1)) return write_index_node(work, n, work.node);
    if (level == 1) {
      // The root leaf lost its last key: the index is empty.
      if (header.depth != 1) return kIndexDamaged;
      int16_t status = free_index_node(work, n);
      if (status != kOk) return status;
      header.root = 0;
      header.depth = 0;
      header.hint = 1;
      --header.in_use;
      work.header_changed = true;
      return kOk;
    }
    int16_t status = read_index_node(work, work.path[level - 1], work.parent, level - 1);
    if (status != kOk) return status;
    const int p = work.position[level];
    const int32_t right = work.right[level];
    const int32_t left = work.left[level];
    int right_count = 0, left_count = 0;
    if (right != 0) {
      status = read_index_node(work, right, work.right_node, level);
      if (status != kOk) return status;
      right_count = node_count(work.right_node);
    }
    if (left != 0) {
      status = read_index_node(work, left, work.left_node, level);
      if (status != kOk) return status;
      left_count = node_count(work.left_node);
    }
    // Every node but the root holds h keys at least.
    if ((right != 0 && right_count < h) || (left != 0 && left_count < h)) return kIndexDamaged;
    int divider;
    int32_t merged;
    if (right != 0 && right_count == h) {
      divider = p + 1;
      merged = n;
      status = merge_nodes(work, work.node, n, work.right_node, right, divider);
    } else if (left != 0 && left_count == h) {
      divider = p;
      merged = left;
      status = merge_nodes(work, work.left_node, left, work.node, n, divider);
    } else if (right != 0) {
      borrow_from_right(work, level);
      status = write_index_node(work, work.path[level - 1], work.parent);
      if (status == kOk) status = write_index_node(work, n, work.node);
      if (status == kOk) status = write_index_node(work, right, work.right_node);
      return status;
    } else if (left != 0) {
      borrow_from_left(work, level);
      status = write_index_node(work, work.path[level - 1], work.parent);
      if (status == kOk) status = write_index_node(work, n, work.node);
      if (status == kOk) status = write_index_node(work, left, work.left_node);
      return status;
    } else {
      return kIndexDamaged;  // a node with no neighbour under a parent
    }
    if (status != kOk) return status;
    // The divider leaves the parent. A root that held only it goes, and the
    // merged node becomes the root. (The level decides, not the count: a
    // parent below the root may hold one key when M < 4.)
    if (level - 1 == 1 && node_count(work.parent) == 1) {
      status = free_index_node(work, work.path[1]);
      if (status != kOk) return status;
      header.hint = work.path[1];
      --header.in_use;
      header.root = merged;
      --header.depth;
      work.header_changed = true;
      return kOk;
    }
    remove_node_entry(work.parent, divider, k);
    std::memcpy(work.node, work.parent, static_cast<std::size_t>(work.node_size + 2 * (k + 4)));
    --level;
  }
}

}  // namespace

int16_t delete_index_key(const uint8_t* key, int16_t slot) {
  IndexWork work;
  int16_t status = begin_index_operation(work, slot, kDeleteOrigin);
  if (status != kOk) return status;
  if (work.header.state == kIndexDamagedState) {
    end_index_operation(work);
    return kIndexDamaged;
  }
  if (!is_sound_index_header(work.header, work.node_size)) return finish_index_update(work, kIndexDamaged);
  if (work.header.depth == 0) {
    end_index_operation(work);
    return kKeyNotInIndex;
  }
  allocate_index_buffers(work);
  Found found;
  status = descend_for_delete(work, key, &found);
  if (status == kOk && found.level == 0) status = kKeyNotInIndex;
  if (status != kOk) return finish_index_update(work, status);
  const int depth = work.header.depth;
  int position = found.position;
  if (found.level < depth) {
    status = swap_with_successor(work, found);
    if (status != kOk) return finish_index_update(work, status);
    position = 1;
  }
  status = read_index_node(work, work.path[depth], work.node, depth);
  if (status == kOk) {
    remove_node_entry(work.node, position, work.key_length);
    status = rebalance(work, depth);
  }
  return finish_index_update(work, status);
}

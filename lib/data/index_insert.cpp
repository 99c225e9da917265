// Inserting a key: into its leaf; a full node first passes a key to its left,
// then to its right neighbour through the parent, and splits only when
// neither has room; a split carries its middle key up, and the root grows.
#include <cstring>

#include "lib/data/index_work.h"
#include "lib/text/message.h"

namespace {

constexpr MessageOrigin kInsertOrigin = 2;

// The number of keys of the node smaller than key.
int keys_below(const IndexWork& work, const uint8_t* node, const uint8_t* key) {
  int count = node_count(node);
  int below = 0;
  while (below < count && compare_index_keys(node_key(node, below + 1, work.key_length), key, work.key_length) < 0)
    ++below;
  return below;
}

// Records the path from the root down to the leaf for the key, with each
// node's neighbours and its position under its parent. 0 or a status.
[[nodiscard]] int16_t descend_for_insert(IndexWork& work, const uint8_t* key) {
  const int k = work.key_length;
  int32_t n = work.header.root;
  work.left[1] = work.right[1] = 0;
  work.position[1] = 0;
  for (int level = 1; level <= work.header.depth; ++level) {
    if (n < 1 || n > work.header.capacity) return kIndexDamaged;
    work.path[level] = n;
    if (level == work.header.depth) break;
    int16_t status = read_index_node(work, n, work.node, level);
    if (status != kOk) return status;
    int p = keys_below(work, work.node, key);
    int count = node_count(work.node);
    work.position[level + 1] = static_cast<int16_t>(p);
    work.left[level + 1] = p >= 1 ? node_child(work.node, p - 1, k) : 0;
    work.right[level + 1] = p + 1 <= count ? node_child(work.node, p + 1, k) : 0;
    n = node_child(work.node, p, k);
  }
  return kOk;
}

// A new root above the old one (0 for an empty index) holding the entry.
[[nodiscard]] int16_t grow_root(IndexWork& work, int32_t old_root, const uint8_t* entry) {
  IndexHeader& h = work.header;
  if (h.depth + 1 > h.max_depth) return kIndexDamaged;
  int32_t n = find_free_index_node(work);
  if (n < 0) return kFileFull;
  std::memset(work.node, 0, static_cast<std::size_t>(work.node_size));
  set_node_child(work.node, 0, work.key_length, old_root);
  insert_node_entry(work.node, 1, entry, entry_child(entry, work.key_length), work.key_length);
  int16_t status = write_index_node(work, n, work.node);
  if (status != kOk) return status;
  h.hint = n + 1;
  ++h.in_use;
  h.root = n;
  ++h.depth;
  work.header_changed = true;
  return kOk;
}

// Passes the node's first key (through the parent) to its left neighbour,
// which has room. The node (level L) holds M + 1 keys.
void rotate_left(IndexWork& work, int level) {
  const int k = work.key_length;
  uint8_t* node = work.node;
  uint8_t* left = work.neighbour;
  uint8_t* divider = node_key(work.parent, work.position[level], k);
  insert_node_entry(left, node_count(left) + 1, divider, node_child(node, 0, k), k);
  std::memcpy(divider, node_key(node, 1, k), static_cast<std::size_t>(k));
  set_node_child(node, 0, k, node_child(node, 1, k));
  remove_node_entry(node, 1, k);
}

// Passes the node's last key (through the parent) to its right neighbour.
void rotate_right(IndexWork& work, int level) {
  const int k = work.key_length;
  uint8_t* node = work.node;
  uint8_t* right = work.neighbour;
  int last = node_count(node);
  uint8_t* divider = node_key(work.parent, work.position[level] + 1, k);
  insert_node_entry(right, 1, divider, node_child(right, 0, k), k);
  set_node_child(right, 0, k, node_child(node, last, k));
  std::memcpy(divider, node_key(node, last, k), static_cast<std::size_t>(k));
  remove_node_entry(node, last, k);
}

// Tries to pass one key of the overfull node to a neighbour with room: the
// left first, then the right. True when done (and written), with *status.
bool pass_to_neighbour(IndexWork& work, int level, int16_t* status) {
  *status = kOk;
  if (level <= 1) return false;
  for (int side = 0; side < 2; ++side) {
    int32_t n = side == 0 ? work.left[level] : work.right[level];
    if (n == 0) continue;
    *status = read_index_node(work, n, work.neighbour, level);
    if (*status != kOk) return true;
    if (node_count(work.neighbour) >= work.max_keys) continue;
    *status = read_index_node(work, work.path[level - 1], work.parent, level - 1);
    if (*status != kOk) return true;
    if (side == 0)
      rotate_left(work, level);
    else
      rotate_right(work, level);
    *status = write_index_node(work, work.path[level - 1], work.parent);
    if (*status == kOk) *status = write_index_node(work, work.path[level], work.node);
    if (*status == kOk) *status = write_index_node(work, n, work.neighbour);
    return true;
  }
  return false;
}

// Splits the overfull node at level L: it keeps keys 1..h, key h + 1 goes up
// (left in work.entry with the new node as its child), the new node takes
// child h + 1 and the keys after key h + 1.
[[nodiscard]] int16_t split_node(IndexWork& work, int level) {
  const int k = work.key_length;
  int32_t m = find_free_index_node(work);
  if (m < 0) return kFileFull;
  uint8_t* node = work.node;
  uint8_t* right = work.neighbour;
  int count = node_count(node);
  int h = (work.max_keys + 1) / 2;
  std::memset(right, 0, static_cast<std::size_t>(work.node_size));
  set_node_child(right, 0, k, node_child(node, h + 1, k));
  for (int i = h + 2; i <= count; ++i)
    insert_node_entry(right, node_count(right) + 1, node_key(node, i, k), node_child(node, i, k), k);
  std::memcpy(work.entry, node_key(node, h + 1, k), static_cast<std::size_t>(k));
  set_entry_child(work.entry, k, m);
  for (int i = count; i > h; --i) remove_node_entry(node, i, k);
  int16_t status = write_index_node(work, work.path[level], node);
  if (status == kOk) status = write_index_node(work, m, right);
  if (status != kOk) return status;
  work.header.hint = m + 1;
  ++work.header.in_use;
  work.header_changed = true;
  return kOk;
}

// Puts the entry (work.entry) into the node at `level` and resolves an
// overflow, going up the path while nodes split.
[[nodiscard]] int16_t insert_at_level(IndexWork& work, int level) {
  const int k = work.key_length;
  for (;;) {
    if (level == 0) return grow_root(work, work.path[1], work.entry);
    int16_t status = read_index_node(work, work.path[level], work.node, level);
    if (status != kOk) return status;
    int below = keys_below(work, work.node, work.entry);
    insert_node_entry(work.node, below + 1, work.entry, entry_child(work.entry, k), k);
    if (node_count(work.node) <= work.max_keys) return write_index_node(work, work.path[level], work.node);
    if (pass_to_neighbour(work, level, &status)) return status;
    status = split_node(work, level);
    if (status != kOk) return status;
    --level;
  }
}

}  // namespace

int16_t insert_index_key(const uint8_t* key, int16_t slot) {
  IndexWork work;
  int16_t status = begin_index_operation(work, slot, kInsertOrigin);
  if (status != kOk) return show_message(kInsertOrigin, status, "");
  if (work.header.state == kIndexDamagedState) {
    end_index_operation(work);
    return kIndexDamaged;
  }
  if (!is_sound_index_header(work.header, work.node_size)) return finish_index_update(work, kIndexDamaged);
  allocate_index_buffers(work);
  const int k = work.key_length;
  std::memcpy(work.entry, key, static_cast<std::size_t>(k));
  set_entry_child(work.entry, k, 0);
  if (work.header.depth == 0) return finish_index_update(work, grow_root(work, 0, work.entry));
  status = descend_for_insert(work, key);
  if (status == kOk) status = insert_at_level(work, work.header.depth);
  return finish_index_update(work, status);
}

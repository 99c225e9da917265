// Searching an index: exact prefix, the key after, the key before, and walks
// of many keys in either direction.
#include <cstring>

#include "lib/data/index_work.h"
#include "lib/text/byte_order.h"
#include "lib/text/heap.h"

namespace {

constexpr MessageOrigin kSearchOrigin = 75;

// One descent from the root for the key after (direction 1), before (-1) or
// equal to or after (0) the search key. found receives the key (zeros when
// there is none). 0 or a status.
[[nodiscard]] int16_t descend_for_key(IndexWork& work, const uint8_t* search, int direction, uint8_t* found) {
  const int k = work.key_length;
  std::memset(found, 0, static_cast<std::size_t>(k));
  int32_t n = work.header.root;
  for (int level = 1; level <= work.header.depth; ++level) {
    int16_t status = read_index_node(work, n, work.node, level);
    if (status != kOk) return status;
    int count = node_count(work.node);
    int child = count;
    for (int i = 1; i <= count; ++i) {
      const uint8_t* key = node_key(work.node, i, k);
      int c = compare_index_keys(key, search, k);
      if (direction < 0) {
        if (c >= 0) {
          child = i - 1;
          break;
        }
        std::memcpy(found, key, static_cast<std::size_t>(k));
        continue;
      }
      if (direction == 0 && c == 0) {
        std::memcpy(found, key, static_cast<std::size_t>(k));
        return kOk;
      }
      if (c > 0) {
        std::memcpy(found, key, static_cast<std::size_t>(k));
        child = i - 1;
        break;
      }
    }
    if (level < work.header.depth) n = node_child(work.node, child, k);
  }
  return kOk;
}

}  // namespace

int32_t search_index(uint8_t* key, int16_t compared, int16_t mode, int16_t slot) {
  int count = 1;
  int direction = mode;
  if (mode < -1) {
    count = -mode;
    direction = -1;
  } else if (mode > 1) {
    count = mode;
    direction = 1;
  }
  IndexWork work;
  int16_t status = begin_index_operation(work, slot, kSearchOrigin);
  if (status != kOk) return -status;
  const IndexHeader& h = work.header;
  if (h.depth == 0) {
    end_index_operation(work);
    return kSearchNotFound;
  }
  if (h.state == kIndexDamagedState || h.root <= 0 || !is_sound_index_header(h, work.node_size)) {
    end_index_operation(work);
    return kSearchDamaged;
  }
  const int k = work.key_length;
  int a = compared < 0 ? 0 : compared > k ? k : compared;
  std::memset(key + a, 0, static_cast<std::size_t>(k - a));
  allocate_index_buffers(work);
  // The search key and the found key live in the neighbour and parent
  // buffers, which a search does not otherwise use.
  uint8_t* search = work.neighbour;
  uint8_t* found = work.parent;
  std::memcpy(search, key, static_cast<std::size_t>(k));

  int32_t result = 0;
  int written = 0;
  uint8_t* out = key;
  for (int pass = 0; pass < count; ++pass) {
    // Every pass descends from the root: the key after the last one found
    // may lie in any ancestor of its leaf.
    status = descend_for_key(work, search, direction, found);
    if (status != kOk) {
      end_index_operation(work);
      return status == kIndexDamaged ? kSearchDamaged : -status;
    }
    result = static_cast<int32_t>(get_be32(found + k - 4));
    if (result == 0 || (direction == 0 && std::memcmp(found, search, static_cast<std::size_t>(a)) != 0))
      result = kSearchNotFound;
    std::memcpy(out, found, static_cast<std::size_t>(k));
    if (count > 1 && result == kSearchNotFound) put_be32(out + k - 4, static_cast<uint32_t>(kSearchNotFound));
    ++written;
    if (result <= 0) break;
    out += k;
    std::memcpy(search, found, static_cast<std::size_t>(k));
  }
  end_index_operation(work);
  return count > 1 ? written : result;
}

// Index headers and nodes: their byte layout, the header lock, checked node
// reads, free nodes and the common end of an update.
#include <cstring>

#include "lib/data/dictionary.h"
#include "lib/data/file_table.h"
#include "lib/data/index_work.h"
#include "lib/data/journal.h"
#include "lib/data/locks.h"
#include "lib/text/byte_order.h"
#include "lib/text/heap.h"
#include "lib/text/message.h"
#include "platform/process.h"

namespace {

// Another station holds a part's header for one index operation at a time;
// a wait this long means it is stuck, and the caller is told (6) instead of
// waiting for ever while it may hold other locks itself.
constexpr int kHeaderLockTries = 20000;
// With 20000 pauses of 1 ms the wait lasts at least 20 seconds before kLocked is returned.
constexpr int kHeaderLockPauseMs = 1;

int entry_bytes(int key_length) { return key_length + 4; }

// Bytes of one node buffer: the node and two more entries.
int32_t node_buffer_size(const IndexWork& work) {
  // An insertion puts key max_keys + 1 into the buffer before it passes a key on or splits, so the
  // buffer must hold more than the node does on file.
  return work.node_size + 2 * entry_bytes(work.key_length);
}

}  // namespace

// The numbers are big-endian at fixed offsets, and pack_index_header must keep to the same ones,
// since existing files are read by them.
void unpack_index_header(const uint8_t* stored, IndexHeader* header) {
  header->hint = static_cast<int32_t>(get_be32(stored + 0));
  header->in_use = static_cast<int32_t>(get_be32(stored + 4));
  header->capacity = static_cast<int32_t>(get_be32(stored + 8));
  header->highest = static_cast<int32_t>(get_be32(stored + 12));
  header->root = static_cast<int32_t>(get_be32(stored + 16));
  header->depth = static_cast<int16_t>(get_be16(stored + 20));
  header->key_length = static_cast<int16_t>(get_be16(stored + 22));
  header->max_keys = static_cast<int16_t>(get_be16(stored + 24));
  header->max_depth = static_cast<int16_t>(get_be16(stored + 26));
  header->state = stored[28];
}

void pack_index_header(const IndexHeader& header, uint8_t* stored) {
  std::memset(stored, 0, kIndexHeaderSize);
  put_be32(stored + 0, static_cast<uint32_t>(header.hint));
  put_be32(stored + 4, static_cast<uint32_t>(header.in_use));
  put_be32(stored + 8, static_cast<uint32_t>(header.capacity));
  put_be32(stored + 12, static_cast<uint32_t>(header.highest));
  put_be32(stored + 16, static_cast<uint32_t>(header.root));
  put_be16(stored + 20, static_cast<uint16_t>(header.depth));
  put_be16(stored + 22, static_cast<uint16_t>(header.key_length));
  put_be16(stored + 24, static_cast<uint16_t>(header.max_keys));
  put_be16(stored + 26, static_cast<uint16_t>(header.max_depth));
  stored[28] = header.state;
}

// Later offsets and buffer sizes are computed from these numbers, so an update checks them before
// it allocates. A key needs at least 5 bytes, as its last 4 are the record number. The sum is
// taken in 64 bits, and an empty index must have depth 0 and root 0 together.
bool is_sound_index_header(const IndexHeader& h, int16_t node_size) {
  if (h.key_length < 5 || h.key_length > kIndexKeyLimit) return false;
  if (h.max_keys < 2 || h.max_depth < 1 || h.max_depth > kIndexDepthLimit) return false;
  if (node_size < kIndexHeaderSize) return false;
  if (kNodeFirstEntry + static_cast<int64_t>(h.max_keys) * entry_bytes(h.key_length) > node_size) return false;
  if (h.capacity < 1 || h.depth < 0 || h.depth > h.max_depth) return false;
  if (h.depth == 0) return h.root == 0;
  return h.root >= 1 && h.root <= h.capacity;
}

int16_t node_count(const uint8_t* node) { return static_cast<int16_t>(get_be16(node)); }

void set_node_count(uint8_t* node, int16_t count) { put_be16(node, static_cast<uint16_t>(count)); }

// Child 0 stands right after the 2-byte count; child i follows key i and leads to the keys above
// it. A node therefore has one child more than it has keys.
int32_t node_child(const uint8_t* node, int i, int key_length) {
  const uint8_t* at = i == 0 ? node + 2 : node + node_entry_offset(i, key_length) + key_length;
  return static_cast<int32_t>(get_be32(at));
}

void set_node_child(uint8_t* node, int i, int key_length, int32_t child) {
  uint8_t* at = i == 0 ? node + 2 : node + node_entry_offset(i, key_length) + key_length;
  put_be32(at, static_cast<uint32_t>(child));
}

// Positions count from 1, and count + 1 appends. With 4 keys and position 2, entries 2 to 4 move
// up by one. The caller provides the room, and key must not point into the entries that move,
// because it is copied after them.
void insert_node_entry(uint8_t* node, int position, const uint8_t* key, int32_t child, int key_length) {
  int count = node_count(node);
  int size = entry_bytes(key_length);
  uint8_t* at = node + node_entry_offset(position, key_length);
  std::memmove(at + size, at, static_cast<std::size_t>((count - position + 1) * size));
  std::memcpy(at, key, static_cast<std::size_t>(key_length));
  put_be32(at + key_length, static_cast<uint32_t>(child));
  set_node_count(node, static_cast<int16_t>(count + 1));
}

// The child to the right of the key goes with it, while child 0 stays. A caller that still needs
// that child copies it first, as rotate_left does when it makes child 1 the new child 0.
void remove_node_entry(uint8_t* node, int position, int key_length) {
  int count = node_count(node);
  int size = entry_bytes(key_length);
  uint8_t* at = node + node_entry_offset(position, key_length);
  std::memmove(at, at + size, static_cast<std::size_t>((count - position) * size));
  std::memset(node + node_entry_offset(count, key_length), 0, static_cast<std::size_t>(size));
  set_node_count(node, static_cast<int16_t>(count - 1));
}

int32_t entry_child(const uint8_t* entry, int key_length) {
  return static_cast<int32_t>(get_be32(entry + key_length));
}

void set_entry_child(uint8_t* entry, int key_length, int32_t child) {
  put_be32(entry + key_length, static_cast<uint32_t>(child));
}

// Bytes compare as unsigned, which puts big-endian numbers in numeric order.
int compare_index_keys(const uint8_t* a, const uint8_t* b, int key_length) {
  return std::memcmp(a, b, static_cast<std::size_t>(key_length));
}

void swap_index_header_numbers(IndexWork& work, bool to_stored) {
  if (to_stored)
    pack_index_header(work.header, work.stored);
  else
    unpack_index_header(work.stored, &work.header);
}

// On success the header is locked and unpacked but not yet checked for soundness, and the caller
// must finish with end_index_operation or finish_index_update. On failure a lock taken here has
// already been given up.
int16_t begin_index_operation(IndexWork& work, int16_t slot, MessageOrigin origin) {
  work = IndexWork{};
  work.slot = slot;
  work.origin = origin;
  if (!is_open_slot(slot)) return kNotOpen;
  work.node_size = g_file_table[slot].record_length;
  // A station that holds node 0 already (a program serialising its adds on
  // it) keeps it: releasing it here would let another station in between
  // the program's own steps.
  int16_t status = kOk;
  // There are at most two rounds: the first may find a hot journal, give back its lock and roll
  // back; the second takes the lock again if needed and goes on to the header.
  for (int round = 0;; ++round) {
    if (!holds_file_record(0, slot)) {
      for (int tries = 0;; ++tries) {
        status = lock_record(0, work.node_size, slot);
        // Waiting helps only against kLocked; another error ends the loop at once.
        if (status != kLocked || tries >= kHeaderLockTries) break;
        platform::sleep_ms(kHeaderLockPauseMs);
      }
      if (status != kOk) return status;
      work.took_lock = true;
    }
    // A change a dead station left half made in the file is rolled back
    // before the index is read: the header node is given back first, since
    // the roll-back waits for the journal lock, which comes before it.
    if (round > 0 || !is_journal_hot(slot)) break;
    if (work.took_lock) (void)unlock_record(0, work.node_size, slot);
    work.took_lock = false;
    status = roll_back_for_reader(slot);
    if (status != kOk) return status;
  }
  // The header is read after the lock and the roll-back, so its numbers do not come from a
  // half-made change.
  status = read_record(work.stored, 0, kIndexHeaderSize, slot);
  if (status != kOk) {
    end_index_operation(work);
    return status;
  }
  swap_index_header_numbers(work, false);
  work.key_length = work.header.key_length;
  work.max_keys = work.header.max_keys;
  return kOk;
}

// One block serves six node buffers and the entry. With node size 64 and key length 8, a buffer
// takes 64 + 2 * 12 = 88 bytes and the block 6 * 88 + 12 = 540. work.node is the start of the
// block, so freeing it frees the others too.
void allocate_index_buffers(IndexWork& work) {
  int32_t node_bytes = node_buffer_size(work);
  int32_t size = 6 * node_bytes + entry_bytes(work.key_length);
  auto* block = static_cast<uint8_t*>(allocate_memory(size));
  if (block == nullptr) fail_out_of_memory(work.origin, size);
  std::memset(block, 0, static_cast<std::size_t>(size));
  work.node = block;
  work.neighbour = block + node_bytes;
  work.left_node = block + 2 * node_bytes;
  work.right_node = block + 3 * node_bytes;
  work.parent = block + 4 * node_bytes;
  work.scratch = block + 5 * node_bytes;
  work.entry = block + 6 * node_bytes;
}

// This may run before the buffers exist, and a second call does nothing, since the pointers and
// took_lock are cleared. A lock the station held beforehand is left alone.
void end_index_operation(IndexWork& work) {
  if (work.node != nullptr) free_memory(work.node);
  work.node = work.neighbour = work.left_node = work.right_node = work.parent = work.scratch = work.entry = nullptr;
  // Inside a change of the file the header node stays locked until the
  // change is written, so no reader meets it half written.
  if (work.took_lock) unlock_after_change(0, work.node_size, work.slot);
  work.took_lock = false;
}

// The count and the child numbers are checked here, before callers compute offsets or read further
// nodes from them. A stored count of 0xFFFF reads as -1 and is refused.
int16_t read_index_node(IndexWork& work, int32_t n, uint8_t* buffer, int level) {
  const IndexHeader& h = work.header;
  if (n < 1 || n > h.capacity) return kIndexDamaged;
  int16_t status = read_record(buffer, n, work.node_size, work.slot);
  if (status != kOk) return status;
  int count = node_count(buffer);
  if (count < 1 || count > work.max_keys) return kIndexDamaged;
  // The root is level 1 and the leaves are at level depth; leaf entries carry no child, so their
  // child numbers are not checked.
  if (level < h.depth) {
    for (int i = 0; i <= count; ++i) {
      int32_t child = node_child(buffer, i, work.key_length);
      if (child < 1 || child > h.capacity) return kIndexDamaged;
    }
  }
  return kOk;
}

// What lies behind the last entry is zeroed in the caller's buffer, so no remains of removed keys
// reach the file. An overfull node must be passed on or split first, as just node_size bytes are
// written.
int16_t write_index_node(IndexWork& work, int32_t n, uint8_t* buffer) {
  int used = node_entry_offset(node_count(buffer) + 1, work.key_length);
  if (used < work.node_size) std::memset(buffer + used, 0, static_cast<std::size_t>(work.node_size - used));
  return write_record(buffer, n, work.node_size, work.slot);
}

// The scratch buffer is used so that the nodes being worked on stay intact. The header's in_use
// and hint are not changed here.
int16_t free_index_node(IndexWork& work, int32_t n) {
  std::memset(work.scratch, 0xFF, static_cast<std::size_t>(work.node_size));
  return write_record(work.scratch, n, work.node_size, work.slot);
}

// The search runs from the hint to the end and then wraps: hint 4 of capacity 100 tries 4 to 100,
// then 1 to 3. Nothing is reserved; the caller takes the node by writing it and then updates hint
// and in_use.
int32_t find_free_index_node(IndexWork& work) {
  const IndexHeader& h = work.header;
  if (h.in_use >= h.capacity) return -1;
  int32_t start = h.hint <= 0 || h.hint > h.capacity ? 1 : h.hint;
  for (int32_t n = start; n <= h.capacity; ++n)
    if (check_record_free(n, work.node_size, work.slot) == kOk) return n;
  for (int32_t n = 1; n < start; ++n)
    if (check_record_free(n, work.node_size, work.slot) == kOk) return n;
  return -1;
}

int16_t finish_index_update(IndexWork& work, int16_t status) {
  // A failure may come after some nodes were written, so the index is marked damaged and later
  // insertions and searches refuse it. A missing key is an ordinary answer and leaves no mark.
  if (status > 0 && status != kKeyNotInIndex) {
    show_message(work.origin, status, data_file_name(work.slot));
    work.header.state = kIndexDamagedState;
    work.header_changed = true;
  }
  if (work.header_changed) {
    swap_index_header_numbers(work, true);
    int16_t written = write_record(work.stored, 0, kIndexHeaderSize, work.slot);
    // The first failure is the one reported; a failed header write shows only if the update itself
    // went well.
    if (status == kOk) status = written;
  }
  end_index_operation(work);
  return status;
}

// The work state of one index operation (search, insertion or deletion) and
// the steps they share: the header lock and read, node reads checked for
// damage, node writes, free nodes and the common end.
#pragma once

#include <cstdint>

#include "lib/data/index.h"

// Levels of a path: 1 (the root) to the depth, and one more for a new root.
constexpr int kIndexPathSize = kIndexDepthLimit + 2;

struct IndexWork {
  int16_t slot = -1;
  MessageOrigin origin = 0;      // of the messages the operation shows
  int16_t node_size = 0;
  IndexHeader header;            // in the machine's order
  uint8_t stored[kIndexHeaderSize] = {};  // the header as stored
  bool header_changed = false;
  bool took_lock = false;        // false when this station held node 0 already
  int key_length = 0;
  int max_keys = 0;

  // Node buffers with room for two entries beyond M.
  uint8_t* node = nullptr;
  uint8_t* neighbour = nullptr;  // insertion: the neighbour taking a key, or the new node
  uint8_t* left_node = nullptr;  // deletion: the neighbours
  uint8_t* right_node = nullptr;
  uint8_t* parent = nullptr;
  uint8_t* scratch = nullptr;    // the 0xFF image of a freed node
  uint8_t* entry = nullptr;      // a key and its child (K + 4 bytes)

  // The path of the descent, level 1 (the root) to the depth: the node, its
  // left and right neighbour under the same parent (0 = none) and the
  // position of the node among its parent's children.
  int32_t path[kIndexPathSize] = {};
  int32_t left[kIndexPathSize] = {};
  int32_t right[kIndexPathSize] = {};
  int16_t position[kIndexPathSize] = {};
};

// Turns the header over between the machine's order (work.header) and the
// stored bytes (work.stored): to_stored true packs, false unpacks.
void swap_index_header_numbers(IndexWork& work, bool to_stored);

// Takes the lock of node 0 (unless this station holds it already: then it is
// left to its holder) and reads the header. 0, 6 when another station kept
// it locked for too long (the wait sleeps between tries), or the read status
// (the lock is given back).
[[nodiscard]] int16_t begin_index_operation(IndexWork& work, int16_t slot, MessageOrigin origin);

// The node buffers from the library heap; no memory ends the run.
void allocate_index_buffers(IndexWork& work);

// Frees the buffers and gives the lock back if this operation took it.
void end_index_operation(IndexWork& work);

// Reads node n into buffer and checks it: n within 1..capacity, a count of
// 1..M, and for a node above the leaves (level < depth) every child within
// 1..capacity. 0, 32 damaged, or the read status.
[[nodiscard]] int16_t read_index_node(IndexWork& work, int32_t n, uint8_t* buffer, int level);

// Writes node n (the bytes after its last entry zeroed first).
[[nodiscard]] int16_t write_index_node(IndexWork& work, int32_t n, uint8_t* buffer);

// Writes node n all 0xFF (a freed node).
[[nodiscard]] int16_t free_index_node(IndexWork& work, int32_t n);

// A free node from the hint up to the capacity, then from 1 up to the hint;
// -1 when every node is in use.
int32_t find_free_index_node(IndexWork& work);

// The common end of an insertion or deletion: a failure other than a missing
// key (33) is shown and marks the index damaged; a changed (or damaged)
// header is written; the lock is given back and the buffers freed. Returns
// the status (or the header write's, when that is the first failure).
[[nodiscard]] int16_t finish_index_update(IndexWork& work, int16_t status);

// The child of an entry buffer (the K key bytes, then the child).
int32_t entry_child(const uint8_t* entry, int key_length);
void set_entry_child(uint8_t* entry, int key_length, int32_t child);

// Compares two keys of K bytes as unsigned bytes.
int compare_index_keys(const uint8_t* a, const uint8_t* b, int key_length);

// The B-tree indexes of keyed masters.
//
// A master has up to seven index parts, each a region of the master's file
// after its records (file_table.h). A part is an array of fixed-size nodes of
// S bytes (the slot's record length): node 0 begins with the IndexHeader,
// nodes 1..capacity hold the tree. Every number is stored high byte first.
//
// IndexHeader (the first 32 bytes of node 0; the rest of node 0 is zero):
//    0 int32 free-node hint          16 int32 root node (0 = empty)
//    4 int32 nodes in use            20 int16 depth (levels; 0 = empty)
//    8 int32 capacity (highest node) 22 int16 key length K (record number included)
//   12 int32 highest node in use     24 int16 maximum keys per node M
//                                    26 int16 maximum depth (at most 9)
//                                    28 'N' valid, 'Y' damaged; 29-31 spare
//
// IndexNode n (at n x S):
//    0 int16 key count c (1..M)
//    2 int32 child 0
//    6 + (i-1)(K+4): key i (K bytes), then int32 child i (the subtree of the
//      keys between key i and key i+1); i = 1..c. Leaves have every child 0.
//    The bytes after the last entry are zero. A free node is all 0xFF.
//
// A key is the stored bytes of the master's key fields (layout 2) in the
// order the part's key definition names them, then the record number high
// byte first, so every key is unique. Keys compare as unsigned bytes.
//
// Every search and update holds the lock of the part's node 0 from its
// header read to its end, so the stations' index work is one operation at a
// time. An update that fails for any reason but a missing key marks the part
// damaged ('Y'): searches then give -32, updates 32, and the file cannot be
// opened until the part is rebuilt.
#pragma once

#include <cstdint>

#include "lib/text/file_status.h"
#include "lib/text/message.h"

constexpr int16_t kIndexHeaderSize = 32;
constexpr int16_t kIndexDepthLimit = 9;   // the largest maximum depth
constexpr int16_t kIndexKeyLimit = 1024;  // the longest key the library builds
constexpr int kNodeFirstEntry = 6;
constexpr char kIndexValid = 'N';
constexpr char kIndexDamagedState = 'Y';

// The header in the machine's order.
struct IndexHeader {
  int32_t hint = 1;
  int32_t in_use = 0;
  int32_t capacity = 0;
  int32_t highest = 0;
  int32_t root = 0;
  int16_t depth = 0;
  int16_t key_length = 0;
  int16_t max_keys = 0;
  int16_t max_depth = 0;
  uint8_t state = kIndexValid;
};

void unpack_index_header(const uint8_t* stored, IndexHeader* header);
void pack_index_header(const IndexHeader& header, uint8_t* stored);  // 32 bytes

// True when the header can describe a tree in nodes of node_size bytes: K, M
// and the depths within their limits, 6 + M(K+4) <= node size, the root a
// node of the part exactly when the depth is not 0.
bool is_sound_index_header(const IndexHeader& header, int16_t node_size);

// Where key i (1..c) of a node starts, and the node's numbers.
inline int node_entry_offset(int i, int key_length) { return kNodeFirstEntry + (i - 1) * (key_length + 4); }
int16_t node_count(const uint8_t* node);
void set_node_count(uint8_t* node, int16_t count);
int32_t node_child(const uint8_t* node, int i, int key_length);
void set_node_child(uint8_t* node, int i, int key_length, int32_t child);
inline uint8_t* node_key(uint8_t* node, int i, int key_length) { return node + node_entry_offset(i, key_length); }
inline const uint8_t* node_key(const uint8_t* node, int i, int key_length) {
  return node + node_entry_offset(i, key_length);
}

// Puts key (K bytes) with its child as entry `position` (1..c+1), moving the
// entries from there one place right; the buffer must have room for c+1.
void insert_node_entry(uint8_t* node, int position, const uint8_t* key, int32_t child, int key_length);
// Removes entry `position` (key and the child after it); the entries after
// it move one place left and the freed entry is cleared.
void remove_node_entry(uint8_t* node, int position, int key_length);

// The key of the record in the data slot's buffer for the index part: the
// key fields, then the record number (4 bytes, high byte first). A negative
// record number asks for the old key: key fields other than primary ones
// come from their key copies (the values as last read or written). *length
// receives the key's length. 0, or 35 (a key field the master does not have,
// shown with origin 53).
[[nodiscard]] int16_t build_index_key(uint8_t* key, int32_t record_number, int16_t data_slot, int16_t index_slot,
                        int16_t* length);

// Searches the index with the first `compared` bytes of key (the rest taken
// as zeros). Mode 0: the lowest key beginning with them; 1: the first key
// after them; -1: the last key before them. The found key is left in the
// caller's buffer (K bytes) and its record number returned; -33 not found
// (or the index empty), -32 damaged, or another negative status.
// |mode| > 1 walks |mode| keys forwards (> 1) or backwards (< -1) into the
// buffer (K x |mode| bytes): each pass finds the key after (before) the one
// found last; a pass that finds none stores -33 as its entry's record number
// and ends the walk. A walk returns the number of entries it wrote.
int32_t search_index(uint8_t* key, int16_t compared, int16_t mode, int16_t slot);

// Inserts a key (K bytes). 0; 31 no free node; 32 damaged or too deep; 6 the
// header stayed locked by another station; or a read or write status.
[[nodiscard]] int16_t insert_index_key(const uint8_t* key, int16_t slot);

// Deletes a key (K bytes). 0; 33 not in the index (the index stays valid);
// 32 damaged; 6 the header stayed locked; or a read or write status.
[[nodiscard]] int16_t delete_index_key(const uint8_t* key, int16_t slot);

// Index direction of update_index_keys.
constexpr int16_t kInsertKeys = 1;
constexpr int16_t kDeleteKeys = 0;        // keys built from the record buffer
constexpr int16_t kDeleteOldKeys = -1;    // keys built from the key copies

// The record's keys into (out of) the master's index parts: `index` 0..6,
// or -1 for every primary and secondary part in pair order. Insertion stops
// at the first failure; deletion goes on with the other parts. The first
// failure is returned (12 when a part is not open), else 0.
[[nodiscard]] int16_t update_index_keys(int32_t record_number, int16_t data_slot, int16_t index, int16_t direction);

// The slot of the master's index part `index` (0..6), or -1.
int16_t index_part_slot(int16_t data_slot, int index);

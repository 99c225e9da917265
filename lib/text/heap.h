// The library's own heap: one fixed arena per executable, forgotten at once
// when a program ends (reset_arena), so that the next program starts with an
// empty heap.
//
// The arena is a chain of 8-byte block headers {32-bit offset of the next
// header, int16 state, 2 spare bytes} from offset 0 to the end marker at
// offset 64504. Sizes are rounded up to multiples of 8, so every block starts
// on an 8-byte boundary of a 16-byte-aligned arena: the library keeps records
// with pointers and doubles there. A block's usable bytes run from just after
// its header to the next header.
#pragma once

#include <cstdint>
#include <vector>

constexpr int32_t kHeapHeaderSize = 8;
constexpr int32_t kHeapEndMarker = 64504;  // offset of the end marker's header
constexpr int32_t kHeapArenaSize = kHeapEndMarker + kHeapHeaderSize;

constexpr int16_t kBlockFree = 0;
constexpr int16_t kBlockInUse = 1;
constexpr int16_t kBlockEndMarker = -1;

// size bytes (not cleared) from the first free block that fits, joining free
// neighbours and trying once more when none does; null when nothing fits or
// the size is 0 or negative. Callers treat null as fatal (fail_out_of_memory).
void* allocate_memory(int32_t size);

// Gives a block back; 0. A pointer that is not the start of a block in use
// (freed twice, or not from the arena) prints "\nAllocation Error. %04x\n"
// with its arena offset and ends the run. A null pointer is ignored.
int16_t free_memory(void* p);

// The usable size of the block p starts, 0 when it is free or not a block.
int32_t get_block_size(void* p);

// Joins every run of adjacent free blocks.
void join_free_blocks();

// Forgets the whole heap (the next allocation sets the arena up again). The
// pop-up windows keep their cells here: reset_memory (lib/console/screen.h)
// forgets both.
void reset_arena();

// One header of the chain, for tests that check the arena's invariants.
struct HeapBlockView {
  int32_t offset;  // of the header
  int32_t next;    // offset of the next header; -1 in the end marker
  int16_t state;
};

// The chain from the first header to the end marker; empty while the arena
// is not set up.
std::vector<HeapBlockView> heap_chain();

// Offset of p from the arena's start (negative or beyond it when p is not in
// the arena).
int64_t heap_offset(const void* p);

#include "lib/text/heap.h"

#include <cstring>

#include "lib/run/hooks.h"
#include "lib/run/settings.h"
#include "lib/text/format.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_HEAP_POISON 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QV_HEAP_POISON 1
#endif
#ifdef QV_HEAP_POISON
#include <sanitizer/asan_interface.h>
#endif

namespace {

alignas(16) uint8_t g_arena[kHeapArenaSize];

// False until the first allocation after reset_memory sets the arena up (the
// root pointer of the chain being null).
bool g_arena_ready = false;

// Headers are read and written as bytes: the arena holds no header objects.
// Offset 0-3 next (host order; -1 in the end marker), 4-5 state, 6-7 spare.
int32_t next_of(int32_t header) {
  int32_t next;
  std::memcpy(&next, g_arena + header, 4);
  return next;
}

[[nodiscard]] int16_t state_of(int32_t header) {
  int16_t state;
  std::memcpy(&state, g_arena + header + 4, 2);
  return state;
}

// Free bytes are poisoned in the sanitizer build, so that a use after
// free_memory or after the program's end is caught where it happens.
void poison(int32_t from, int32_t to) {
#ifdef QV_HEAP_POISON
  if (to > from) ASAN_POISON_MEMORY_REGION(g_arena + from, static_cast<std::size_t>(to - from));
#else
  (void)from;
  (void)to;
#endif
}

void unpoison(int32_t from, int32_t to) {
#ifdef QV_HEAP_POISON
  if (to > from) ASAN_UNPOISON_MEMORY_REGION(g_arena + from, static_cast<std::size_t>(to - from));
#else
  (void)from;
  (void)to;
#endif
}

void put_header(int32_t header, int32_t next, int16_t state) {
  unpoison(header, header + kHeapHeaderSize);
  std::memcpy(g_arena + header, &next, 4);
  std::memcpy(g_arena + header + 4, &state, 2);
  std::memset(g_arena + header + 6, 0, 2);
}

void set_state(int32_t header, int16_t state) { std::memcpy(g_arena + header + 4, &state, 2); }

void set_up_arena() {
  unpoison(0, kHeapArenaSize);
  put_header(0, kHeapEndMarker, kBlockFree);
  put_header(kHeapEndMarker, -1, kBlockEndMarker);
  poison(kHeapHeaderSize, kHeapEndMarker);
  g_arena_ready = true;
}

// The first free block that leaves more than one header's worth after size
// bytes; it is split and its start returned. A block that would fit exactly,
// or leave 8 bytes or fewer, is passed over.
void* take_first_fit(int32_t size) {
  for (int32_t h = 0; state_of(h) != kBlockEndMarker; h = next_of(h)) {
    if (state_of(h) != kBlockFree) continue;
    int32_t next = next_of(h);
    int32_t usable = next - h - kHeapHeaderSize;
    if (size < usable - kHeapHeaderSize) {
      int32_t rest = h + kHeapHeaderSize + size;
      put_header(rest, next, kBlockFree);
      put_header(h, rest, kBlockInUse);
      unpoison(h + kHeapHeaderSize, rest);
      return g_arena + h + kHeapHeaderSize;
    }
  }
  return nullptr;
}

// The header of the block in use that starts at p, or -1.
int32_t header_of_block(const void* p) {
  if (!g_arena_ready) return -1;
  int64_t offset = heap_offset(p);
  if (offset < kHeapHeaderSize || offset >= kHeapEndMarker) return -1;
  // The chain is short: walking it is the check that p starts a block.
  for (int32_t h = 0; state_of(h) != kBlockEndMarker; h = next_of(h))
    if (h + kHeapHeaderSize == offset) return h;
  return -1;
}

}  // namespace

int64_t heap_offset(const void* p) {
  return reinterpret_cast<intptr_t>(p) - reinterpret_cast<intptr_t>(g_arena);
}

void* allocate_memory(int32_t size) {
  if (size <= 0 || size > kHeapArenaSize) return nullptr;
  if (!g_arena_ready) set_up_arena();
  int32_t rounded = (size + kHeapHeaderSize - 1) / kHeapHeaderSize * kHeapHeaderSize;
  if (void* p = take_first_fit(rounded)) return p;
  join_free_blocks();
  return take_first_fit(rounded);
}

int16_t free_memory(void* p) {
  if (!p) return 0;
  int32_t h = header_of_block(p);
  if (h < 0 || state_of(h) != kBlockInUse) {
    char text[32];
    format_string(text, "\nAllocation Error. %04x\n", static_cast<int>(heap_offset(p) & 0xffff));
    print_hook_text(text);
    exit_program(kRunFailed);
  }
  set_state(h, kBlockFree);
  poison(h + kHeapHeaderSize, next_of(h));
  join_free_blocks();
  return 0;
}

int32_t get_block_size(void* p) {
  int32_t h = header_of_block(p);
  if (h < 0 || state_of(h) != kBlockInUse) return 0;
  return next_of(h) - h - kHeapHeaderSize;
}

void join_free_blocks() {
  if (!g_arena_ready) return;
  int32_t h = 0;
  while (state_of(h) != kBlockEndMarker) {
    int32_t next = next_of(h);
    if (state_of(h) == kBlockFree && state_of(next) == kBlockFree) {
      // The next header becomes free space of this block.
      put_header(h, next_of(next), kBlockFree);
      poison(next, next + kHeapHeaderSize);
    } else {
      h = next;
    }
  }
}

void reset_arena() {
  g_arena_ready = false;
  // Everything earlier programs held is gone: any later use of it is caught.
  poison(0, kHeapArenaSize);
}

std::vector<HeapBlockView> heap_chain() {
  std::vector<HeapBlockView> chain;
  if (!g_arena_ready) return chain;
  int32_t h = 0;
  for (;;) {
    chain.push_back({h, next_of(h), state_of(h)});
    if (state_of(h) == kBlockEndMarker) break;
    h = next_of(h);
  }
  return chain;
}

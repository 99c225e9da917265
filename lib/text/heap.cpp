#include "lib/text/heap.h"

#include <cstdlib>
#include <vector>

#include "lib/console/screen.h"

// Allocations of the current program, released together by reset_memory.
static std::vector<void*> g_blocks;

void* allocate_memory(int32_t size) {
  if (size <= 0) return nullptr;
  void* p = std::malloc(static_cast<std::size_t>(size));
  if (p) g_blocks.push_back(p);
  return p;
}

int16_t free_memory(void* p) {
  for (auto it = g_blocks.begin(); it != g_blocks.end(); ++it)
    if (*it == p) {
      std::free(p);
      g_blocks.erase(it);
      break;
    }
  return 0;
}

int32_t get_block_size(void*) { return 0; }
void join_free_blocks() {}

void reset_memory() {
  for (void* p : g_blocks) std::free(p);
  g_blocks.clear();
  reset_window_stack();
}

// The library's own heap: one arena per executable, forgotten at once when a
// program ends, and the byte and text primitives of the library.
#pragma once

#include <cstdint>

void* allocate_memory(int32_t size);
int16_t free_memory(void* p);
int32_t get_block_size(void* p);
void join_free_blocks();
void reset_memory();

/*
 * Keeps one global control block for the screen formats and one for the print layout, and manages
 * the memory and the file each block holds. A block letter selects the block, both for releasing
 * it and for finding the variable slot that a form entry names by letter and number.
 */
#include "lib/forms/layout_control.h"

#include <new>

#include "lib/data/file_table.h"
#include "lib/text/heap.h"

LayoutControlBlock g_screen_layout;
LayoutControlBlock g_print_layout;

LayoutControlBlock& layout_block(char which) { return which == 'R' ? g_print_layout : g_screen_layout; }

void reset_layout_control_blocks() {
  g_screen_layout = LayoutControlBlock{};
  g_print_layout = LayoutControlBlock{};
}

// The block is overwritten last, since its pointers and file slot are needed until then;
// afterwards no pointer to freed memory remains in it. The result of closing the file is ignored.
int16_t release_layout_tables(char which) {
  LayoutControlBlock& block = layout_block(which);
  free_memory(block.entries);
  free_memory(block.variables);
  free_memory(block.slots);
  if (block.file_slot >= 0) (void)close_file(block.file_slot);
  block = LayoutControlBlock{};
  return 0;
}

int16_t release_screen_formats() { return release_layout_tables('S'); }
int16_t release_print_layouts() { return release_layout_tables('R'); }

bool is_layout_released(const LayoutControlBlock& block) {
  return block.entries == nullptr && block.variables == nullptr;
}

VariableSlot* allocate_variable_slots(int32_t count, MessageOrigin origin) {
  // The variable count of a file's header sizes nothing by itself: callers
  // count the variable fields they found. One spare slot keeps an empty
  // table a real block.
  int32_t size = static_cast<int32_t>((count + 1) * sizeof(VariableSlot));
  void* memory = allocate_memory(size);
  if (memory == nullptr) fail_out_of_memory(origin, size);
  auto* slots = static_cast<VariableSlot*>(memory);
  for (int32_t i = 0; i <= count; ++i) new (&slots[i]) VariableSlot{};
  return slots;
}

// Slot numbers start at 1, so number 3 is slots[2]. The upper limit is the block's slot_count,
// which allocate_variable_slots does not set.
VariableSlot* entry_variable_slot(const FormEntry& entry) {
  char block_letter = entry_block(entry);
  if (block_letter != 'S' && block_letter != 'R') return nullptr;
  const LayoutControlBlock& block = layout_block(block_letter);
  int32_t n = entry_slot_number(entry);
  if (block.slots == nullptr || n < 1 || n > block.slot_count) return nullptr;
  return &block.slots[n - 1];
}

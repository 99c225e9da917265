// The control blocks of the loaded screen formats and of the loaded print
// layout, and the variable slots their variable fields use.
//
// Each block describes one table of FormEntry records loaded from its file
// (lib/forms/form_entry.h) and the 8-byte variable slots of its variable
// fields. A released block (the state at a program's start and after
// release_layout_tables) has no file, no tables and no destination: slots
// -1, highest -1, no tables, destination 0xFF.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lib/forms/form_entry.h"
#include "lib/text/message.h"

// What a program binds to a variable field: its storage, the storage's type
// and its size in bytes. Values are read and written by the storage's own
// type, never by more bytes than it holds.
//   'D' a double (8 bytes): 'D', 'F' and 'J' fields (a day number as a double)
//   'I' an int16_t (2 bytes): 'I' fields
//   'L' an int32_t (4 bytes): 'L' fields, and 'J' fields (a day number)
//   'Y' a uint8_t (1 byte): 'Y' fields
//   'T' a text of size bytes with its zero byte: 'T' and 'C' fields whose
//       width it holds (size >= width + 1)
struct VariableStorage {
  void* address = nullptr;
  char type = 0;
  int16_t size = 0;
};

inline VariableStorage variable_storage(double& v) { return {&v, 'D', 8}; }
inline VariableStorage variable_storage(int16_t& v) { return {&v, 'I', 2}; }
inline VariableStorage variable_storage(int32_t& v) { return {&v, 'L', 4}; }
inline VariableStorage variable_storage(uint8_t& v) { return {&v, 'Y', 1}; }
template <std::size_t N>
VariableStorage variable_storage(char (&v)[N]) {
  static_assert(N <= 256, "a field text is at most 255 characters");
  return {v, 'T', static_cast<int16_t>(N)};
}

// One variable slot: its own 8 bytes, zero when loaded, hold the value until
// the program binds storage of its own.
constexpr int kVariableSlotBytes = 8;
struct VariableSlot {
  uint8_t own[kVariableSlotBytes] = {};
  VariableStorage bound;  // address null while unbound
};

// The print layout's variable records while the layout is read from its
// file section by section: 'V', section, variable number, its slot, the
// field's width and decimals, and 'S' for a text variable or else the
// field's rounding letter. The table ends with a record of mark 0xFF.
struct LayoutVariable {
  uint8_t mark = 0xFF;
  uint8_t section = 0xFF;
  int16_t number = -1;
  int32_t slot = 0;        // 1 up
  uint8_t width = 0xFF;
  uint8_t decimals = 0xFF;
  char kind = static_cast<char>(0xFF);
};
constexpr uint8_t kLayoutVariableMark = 'V';
constexpr char kTextVariable = 'S';

struct LayoutControlBlock {
  int16_t file_slot = -1;      // the format or layout file while it is open
  int16_t current_form = -1;   // screens: the form being worked on
  int16_t output_slot = -1;    // print: the output file (255 closed between uses, -1 after reset)
  int32_t highest = -1;        // highest record number of the file
  FormEntry* entries = nullptr;  // screens: the entry table; print: the section table (whole layout in memory)
  int32_t entry_count = 0;       // entries before the end entry
  LayoutVariable* variables = nullptr;  // print, while the layout is read from its file
  VariableSlot* slots = nullptr;
  int32_t slot_count = 0;
  uint8_t destination = 0xFF;  // print: 'S', 'P', 'C', 'A', 'F', or 0 when none is chosen
};

extern LayoutControlBlock g_screen_layout;
extern LayoutControlBlock g_print_layout;

// Block letters: 'R' the print layout, anything else the screen formats.
LayoutControlBlock& layout_block(char which);

// Both blocks released without freeing (the heap was reset): a program's start.
void reset_layout_control_blocks();

// Frees the block's tables and slots, closes its file when one is open and
// releases it. 'R' the print block, anything else the screen block. 0.
int16_t release_layout_tables(char which);
int16_t release_screen_formats();
int16_t release_print_layouts();

// True while the block holds no table (released, or never loaded).
bool is_layout_released(const LayoutControlBlock& block);

// count variable slots from the library heap, zeroed; out of memory ends the
// run with the origin.
VariableSlot* allocate_variable_slots(int32_t count, MessageOrigin origin);

// The variable slot an entry names, or null (no slot, or a number outside
// its block's slots).
VariableSlot* entry_variable_slot(const FormEntry& entry);

// The line editor: every typed entry of the system, and the emergency exit.
#pragma once

#include <cstdint>

#include "lib/console/keyboard.h"

// Results of edit_text_field besides a key.
constexpr int16_t kFieldAccepted = 0;      // RTN, or down after a change
constexpr int16_t kFieldUnchanged = -45;   // down without a change
constexpr int16_t kFieldBackedOut = 45;    // Tab at the first position, or up

// Edits text (a buffer of at least |length| + 1 bytes) at (row, col) of the
// current window.
// - row < 0: the row is -row, and RTN always ends the text at the cursor;
// - col >= 80: the column is col - 80 and the field offers a look-up (F6);
// - length > 0 edits the text, < 0 starts empty (|length| characters), 0
//   reads one translated key and returns it;
// - attributes: the field's attributes; 0x40 asks for upper case.
// Returns 0, -45, 45, -1 (help), -6 (look-up), or the key for length 0.
[[nodiscard]] int16_t edit_text_field(int16_t row, int16_t col, int16_t attributes, int16_t length, char* text);

// The emergency-exit prompt that Ctrl-Z opens; flag 1 on row 23, 0 as
// console text. Returns only for "Abort exit".
int16_t ask_abort_exit(int16_t flag);

// Set while the calculator runs from a field, so that it is not opened
// again from inside itself.
extern bool g_calculator_active;

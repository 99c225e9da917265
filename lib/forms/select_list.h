// Look-up lists: function key 6 on a field with a look-up definition shows
// seven lines of a data file, by index key or by record number, with
// type-ahead and paging, and puts the chosen key into the field.
//
// The look-up definition is the form entry of kind 6 at the field's row and
// column (lib/forms/form_entry.h). The list's state lives in library globals
// while it is open; the chosen line's record number stays in
// g_selected_record after it closes (0 while a list is open or none was
// chosen).
#pragma once

#include <cstdint>

#include "lib/forms/form_entry.h"

constexpr int16_t kSelectRows = 7;

extern int32_t g_selected_record;

// flag 0: 0 when the field has a usable look-up (its files open and its
// fields defined), else 45, showing nothing. flag 1: runs the list; 0 when a
// line was chosen (its key text, at most the field's width, is in text),
// else 45 (a refusal shown: 36 no look-up, 12 a file not open, 35 a field not
// defined; origin 152). The data file's record buffer is as it was.
[[nodiscard]] int16_t select_from_list(FormEntry* field, char* text, int16_t flag);

// The list's steps: a page forwards (1) from the page's start, or backwards
// (-1) eight keys or records in use; drawing the loaded rows (stopped as
// soon as a key is waiting); marking the current row; closing the list with
// a status shown as a message (0 shows nothing).
[[nodiscard]] int16_t load_select_page(int16_t direction);
int16_t draw_select_page();
int16_t highlight_select_row(int16_t row);
int16_t unhighlight_select_row(int16_t row);
int16_t close_select_list(int16_t status);

// The data field being entered, shared by the form editor and the field
// checks.
#pragma once

#include <cstdint>

#include "lib/forms/form_entry.h"

// The data field being edited.
extern FormEntry* g_form_cursor;

// True for the entry kinds that take input: 'I', 'M' and 'V'.
bool is_input_field_kind(uint8_t kind);

// 1 when the current field is display-only, 0 for an input field.
int16_t is_display_only_field();

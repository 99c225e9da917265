#include "lib/forms/form_cursor.h"

FormEntry* g_form_cursor = nullptr;

bool is_input_field_kind(uint8_t kind) { return kind == 'I' || kind == 'M' || kind == 'V'; }

int16_t is_display_only_field() {
  return g_form_cursor != nullptr && is_input_field_kind(g_form_cursor->bytes[kFieldEntryKind]) ? 0 : 1;
}

// Messages of the message file "UTMESSAG.DAT", shown in a window or on row 23.
#pragma once

#include <cstdint>

// Shows message `number` with `text` in place of its "%s"; returns the number,
// so that callers can return it as their status.
int16_t show_message(int16_t origin, int16_t number, const char* text);

// Fills the message cache from "UTMESSAG.DAT", once per run.
void load_message_cache();

// Ends the run: "%4s%02d:%5s:%d/26R Out Of Memory. Size Needed - %d".
[[noreturn]] void fail_out_of_memory(int16_t origin, int32_t size);

// The message window: how a message of "UTMESSAG.DAT" is shown (row 23, a
// pop-up window, or console text before the station is set up), the cache of
// the messages that must show without the file, and what a fatal message
// does. show_message (lib/text/message.h) reaches it through the run's hooks.
#pragma once

#include <cstdint>

#include "lib/text/message.h"

// Messages kept for the whole run, so that they show even when the message
// file cannot be opened (message 62 above all: an entry that is not valid).
constexpr int kMessageCacheSize = 20;
struct MessageCacheEntry {
  int32_t number = 0;  // 0 = empty entry
  MessageRecord record;
};
extern MessageCacheEntry g_message_cache[kMessageCacheSize];

// Shows message `number` with `text` in place of its "%s"; returns the number
// (what show_message does once the hooks are set).
int16_t display_message(int16_t origin, int16_t number, const char* text);

// Shows one message record: on the console while the station is not set up,
// in a window when the record asks for one or a pop-up window is open, else
// on row 23. `slot` is the open message file for the continuation lines, or
// -1 for a cached record.
void display_message_record(MessageOrigin origin, int16_t number, const MessageRecord& record, int16_t slot,
                            const char* text);

// The fixed explanation shown when the message file or the message is missing.
void display_missing_message(MessageOrigin origin, int16_t number);

// The hand-over after a fatal message: the module menu, or the main menu
// from the suite shell's own module.
[[noreturn]] void leave_after_fatal_message();

// Fills the message cache from "UTMESSAG.DAT", once per run.
void load_message_cache();

// Shows a line of a failure that ends the run: row 23 once the station is set
// up, else console text.
void show_final_line(const char* line);

// No message waits for a key while an operation still holds a lock: another
// station waiting for that lock would freeze until this station's user
// presses a key. An operation that takes locks opens a MessageHold before
// it takes them; while a hold is open show_message keeps the first message
// instead of showing it, and the hold that closes last shows it, after the
// locks (declared after the hold, so given back before it closes) are gone.
//
// A hold spans no key wait of its own: a field edit or a question inside a
// hold would show none of its messages.
#pragma once

#include <cstdint>

#include "lib/text/message.h"

class MessageHold {
 public:
  MessageHold();
  // Shows the message kept, when this is the last hold to close and the
  // scope ends normally (a fatal message hands over from here). A scope left
  // by the dispatcher's jump drops it.
  ~MessageHold() noexcept(false);
  MessageHold(const MessageHold&) = delete;
  MessageHold& operator=(const MessageHold&) = delete;

 private:
  int exceptions_at_open_;
};

// Called by show_message first: true when a hold is open, the message then
// kept (the first one only) for the hold to show.
bool hold_message(MessageOrigin origin, int16_t number, const char* text);

// True while a hold is open.
bool is_message_held();

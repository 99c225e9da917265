/*
 * Counts the open holds and keeps one message for them all; the hold that brings the count back to
 * 0 empties the slot.
 */
#include "lib/text/message_hold.h"

#include <cstring>
#include <exception>

namespace {

struct HeldMessage {
  bool kept = false;
  MessageOrigin origin = 0;
  int16_t number = 0;
  char text[kMessageLineLength + 1] = {};
};

int g_open_holds = 0;
HeldMessage g_held;

}  // namespace

MessageHold::MessageHold() : exceptions_at_open_(std::uncaught_exceptions()) { ++g_open_holds; }

MessageHold::~MessageHold() noexcept(false) {
  if (--g_open_holds > 0) return;
  // The slot is emptied before showing, since show_message may leave by an exception and the next
  // hold must not find an old message.
  HeldMessage held = g_held;
  g_held = HeldMessage{};
  // Compared with the count at opening, not with 0, so a hold opened during another unwinding can
  // still show its message.
  if (held.kept && std::uncaught_exceptions() == exceptions_at_open_) show_message(held.origin, held.number, held.text);
}

bool hold_message(MessageOrigin origin, int16_t number, const char* text) {
  if (g_open_holds == 0) return false;
  if (!g_held.kept) {
    g_held.kept = true;
    g_held.origin = origin;
    g_held.number = number;
    std::strncpy(g_held.text, text != nullptr ? text : "", kMessageLineLength);
    g_held.text[kMessageLineLength] = 0;
  }
  return true;
}

bool is_message_held() { return g_open_holds > 0; }

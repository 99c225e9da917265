/*
 * Converts message records between their file bytes and a struct, merges a caller's text into a
 * message line, and passes messages on to the run's hooks. The hooks are looked up on each call
 * and may be unset, so both functions that use them test for null first.
 */
#include "lib/text/message.h"

#include <cstring>

#include "lib/run/hooks.h"
#include "lib/run/program.h"
#include "lib/run/settings.h"
#include "lib/text/byte_order.h"
#include "lib/text/format.h"

void unpack_message_record(const uint8_t* bytes, MessageRecord* record) {
  record->kind = static_cast<char>(bytes[kMessageKind]);
  record->window = static_cast<char>(bytes[kMessageWindow]);
  record->line_count = bytes[kMessageLineCount];
  const char* text = reinterpret_cast<const char*>(bytes + kMessageText);
  std::size_t n = strnlen(text, kMessageLineLength);
  std::memcpy(record->text, text, n);
  record->text[n] = 0;
  record->next = static_cast<int32_t>(get_be32(bytes + kMessageNext));
}

void pack_message_record(const MessageRecord& record, uint8_t* bytes) {
  // Clearing first supplies the text's zero terminator and padding, since the copy below takes
  // only the characters before the terminator.
  std::memset(bytes, 0, kMessageRecordLength);
  bytes[kMessageKind] = static_cast<uint8_t>(record.kind);
  bytes[kMessageWindow] = static_cast<uint8_t>(record.window);
  bytes[kMessageLineCount] = record.line_count;
  std::memcpy(bytes + kMessageText, record.text, strnlen(record.text, kMessageLineLength));
  put_be32(bytes + kMessageNext, static_cast<uint32_t>(record.next));
}

void fill_message_text(const char* stored, const char* text, char* line) {
  if (text == nullptr) text = "";
  std::size_t out = 0;
  bool filled = false;
  for (const char* p = stored; *p != 0 && out < kMessageLineLength;) {
    // Inserted text is not scanned again, and once filled is set a later "%s" is copied as it
    // stands: "%s of %s" with "A" gives "A of %s".
    if (!filled && p[0] == '%' && p[1] == 's') {
      for (const char* t = text; *t != 0 && out < kMessageLineLength; ++t) line[out++] = *t;
      filled = true;
      p += 2;
    } else {
      line[out++] = *p++;
    }
  }
  line[out] = 0;
}

int16_t show_message(MessageOrigin origin, int16_t number, const char* text) {
  const RunHooks& hooks = run_hooks();
  // Without a hook the number still comes back, so callers can go on returning it as their status.
  return hooks.message_window != nullptr ? hooks.message_window(origin, number, text) : number;
}

void fail_out_of_memory(MessageOrigin origin, int32_t size) {
  char line[256];
  format_string(line, "\a%4s%02d:%5s:%d/26R Out Of Memory. Size Needed - %ld", g_program.module, g_program.number,
                g_program.version_text, origin, static_cast<long>(size));
  if (run_hooks().final_line != nullptr) run_hooks().final_line(line);
  exit_program(kRunFailed);
}

// Messages of the message file "UTMESSAG.DAT" (TFILES directory), shown on
// row 23 or in a pop-up window. A message number is as a rule the status a
// library routine returned; the origin says where in the program it arose.
#pragma once

#include <cstdint>

// Messages shown by number from more than one place (a status that is not a
// file status of file_status.h).
constexpr int16_t kEndOfFile = 5;        // "End Of File Reached In %s"
constexpr int16_t kInvalidEntry = 62;    // "Invalid Entry - Try Again"
constexpr int16_t kAlreadyOnFile = 100;  // "Already On File %s"

// Where a message arose (0 start-up refusal, 8 company change, 9 date
// change, 50 station table, 58 data record access, ...).
using MessageOrigin = int16_t;

// "UTMESSAG.DAT": 68-byte records, record 0 the file header, record n
// message n; its continuation lines are further records chained from it.
constexpr int16_t kMessageRecordLength = 68;
constexpr int kMessageKind = 0;        // 'F' fatal; other letters are only shown
constexpr int kMessageWindow = 1;      // 'W' = shown in a window
constexpr int kMessageLineCount = 2;   // text lines in a window (below 1 counts as 1)
constexpr int kMessageText = 3;        // 61 bytes: at most one "%s", zero-terminated
constexpr int kMessageNext = 64;       // int32: the next continuation record, 0 = none
constexpr int kMessageLineLength = 60;  // characters of a window line

struct MessageRecord {
  char kind = 0;
  char window = 0;
  uint8_t line_count = 0;
  char text[kMessageLineLength + 1] = {};
  int32_t next = 0;
};

// Unpacks 68 record bytes; the text is ended at its 60th character whatever
// the file holds.
void unpack_message_record(const uint8_t* bytes, MessageRecord* record);
void pack_message_record(const MessageRecord& record, uint8_t* bytes);

// Shows message `number` with `text` in place of its "%s"; returns the number,
// so that callers can return it as their status. Number 0 shows nothing.
// While a message is showing (g_system.message_showing) nothing further is
// shown, but a fatal message still sends the user back to the module menu.
// The message window (lib/console/message_window.h) shows it, reached
// through the run's hooks.
int16_t show_message(MessageOrigin origin, int16_t number, const char* text);

// Ends the run: "%4s%02d:%5s:%d/26R Out Of Memory. Size Needed - %d".
[[noreturn]] void fail_out_of_memory(MessageOrigin origin, int32_t size);

// The message text with the caller's text put in place of its first "%s";
// every other character, '%' included, stands for itself. The result is cut
// to a window line (60 characters) in a buffer of 61 bytes.
void fill_message_text(const char* stored, const char* text, char* line);

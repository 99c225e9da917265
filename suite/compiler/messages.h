// The message file "UTMESSAG.DAT" (TFILES): 68-byte records, record 0 the
// file header, record n message n, continuation lines in further records
// after the last message, chained from it.
//
// Record: [0] kind letter ('F' fatal), [1] 'W' = shown in a window, [2] the
// number of lines the window shows, [3-63] the text (at most 60 characters
// with at most one "%s", then zeros), [64-67] the record number of the next
// continuation line (0 ends the chain).
#pragma once

#include <string>
#include <vector>

#include "lib/text/message.h"
#include "suite/compiler/diagnostics.h"
#include "suite/compiler/source.h"

namespace qvdef {

constexpr int kMessageTextLength = kMessageLineLength;
constexpr int kHighestMessageNumber = 32767;

struct Message {
  SourcePlace place;
  int number = 0;
  char kind = 'R';
  bool window = false;
  int lines = 0;                   // window lines; 0 = one per text line
  std::vector<std::string> texts;  // CP437; the first is the message itself
};

struct MessageFile {
  std::vector<Message> messages;
};

// The statements of a messages source after its first line.
void parse_messages(const std::vector<SourceLine>& lines, std::size_t first, MessageFile* file,
                    Diagnostics& diagnostics);
// Refuses two messages of one number; sorts by number.
void check_messages(MessageFile* file, Diagnostics& diagnostics);

std::string encode_messages(const MessageFile& file);
bool decode_messages(const std::string& bytes, MessageFile* file, std::string* error);
std::string print_messages(const MessageFile& file);

// A message text holds at most 60 characters and at most one "%s" (the
// place of the caller's text; any other '%' stands for itself).
bool check_message_text(const std::string& text, std::string* reason);

}  // namespace qvdef

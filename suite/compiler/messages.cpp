/*
 * Turns a messages source into the bytes of the message file, and such bytes back into a source.
 * Compiling needs parse_messages, check_messages and encode_messages in that order, because
 * encoding takes the highest number from the last message and so relies on the sort made by the
 * check. The way back is decode_messages, then print_messages. A number without a message is
 * written as a stock record, which decoding recognises and leaves out, so gaps do not turn into
 * messages. Source errors are collected in the Diagnostics while parsing goes on, whereas decoding
 * stops with one reason when the size or the header does not fit.
 */
#include "suite/compiler/messages.h"

#include <algorithm>
#include <map>

#include "lib/text/byte_order.h"
#include "suite/compiler/records.h"

namespace qvdef {

// A number without a message of its own reads as the line the system shows
// for a number it cannot find.
static const char kUndefinedKind = 'R';
static const char kUndefinedText[] = "Unable To Display Error Description";

bool check_message_text(const std::string& text, std::string* reason) {
  if (text.size() > static_cast<std::size_t>(kMessageTextLength)) {
    *reason = "the text has " + std::to_string(text.size()) + " characters, more than " +
              std::to_string(kMessageTextLength);
    return false;
  }
  int places = 0;
  // The bound i + 1 < size() keeps the look at the next character inside the text, also for an
  // empty one. A '%' is no escape here: "%%s" counts as one place, found at its second '%'.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '%' && text[i + 1] == 's') {
      ++places;
      ++i;
    }
  }
  if (places > 1) {
    *reason = "more than one \"%s\" in the text";
    return false;
  }
  return true;
}

// Decodes first, so the limit of 60 applies to the decoded bytes and not to the quotes and escapes
// of the source. On failure the error is reported here and the message keeps the texts it had.
static bool add_text(const Statement& s, const std::string& word, Message* m, Diagnostics& d) {
  std::string bytes, reason;
  if (!decode_string(word, &bytes, &reason) || !check_message_text(bytes, &reason)) {
    d.error(s.place, "message " + std::to_string(m->number) + ": " + reason);
    return false;
  }
  m->texts.push_back(bytes);
  return true;
}

void parse_messages(const std::vector<SourceLine>& lines, std::size_t first, MessageFile* file,
                    Diagnostics& d) {
  // Points into file->messages at the message that continuation lines belong to; null when there
  // is none to continue.
  Message* last = nullptr;
  for (std::size_t i = first; i < lines.size(); ++i) {
    Statement s;
    if (!parse_statement(lines[i], &s, d) || s.empty()) continue;
    // A statement of options alone, such as number=1, is not empty but has no word, so it is
    // refused before its keyword is looked at.
    if (s.words.empty()) {
      d.error(s.place, "a message number is expected");
      continue;
    }
    if (is_quoted(s.keyword())) {
      // A continuation line of the message above.
      if (!last) {
        d.error(s.place, "a continuation line comes before any message");
        continue;
      }
      if (s.words.size() != 1 || !s.options.empty()) {
        d.error(s.place, "a continuation line holds one string");
        continue;
      }
      add_text(s, s.words[0], last, d);
      continue;
    }
    // Cleared before the new message is checked: if that message is refused, its continuation
    // lines must not join the message before it.
    last = nullptr;
    Message m;
    m.place = s.place;
    long number;
    if (!parse_number(s.keyword(), 1, kHighestMessageNumber, &number)) {
      d.error(s.place, "message number " + s.keyword() + " is not from 1 to " +
                           std::to_string(kHighestMessageNumber));
      continue;
    }
    m.number = static_cast<int>(number);
    std::size_t w = 1;
    // The index is tested before the word is read, since a statement may hold the number alone.
    if (w >= s.words.size() || s.words[w].size() != 1 || s.words[w][0] < 'A' || s.words[w][0] > 'Z') {
      d.error(s.place, "message " + std::to_string(m.number) + ": a kind letter (A-Z) is expected");
      continue;
    }
    m.kind = s.words[w++][0];
    if (w < s.words.size() && s.words[w] == "window") {
      m.window = true;
      ++w;
    }
    // Exactly one word may be left here and it must be quoted, so a missing text and a second
    // string on the line are both refused.
    if (w + 1 != s.words.size() || !is_quoted(s.words[w])) {
      d.error(s.place, "message " + std::to_string(m.number) + ": one text in double quotes is expected last");
      continue;
    }
    Options o(s, d);
    // Stays 0 without a lines= option, which window_lines later replaces by the number of texts.
    // The upper limit is 255 because the record keeps the count in one byte.
    long count = 0;
    bool ok = o.number("lines", 1, 255, &count) && o.finish();
    m.lines = static_cast<int>(count);
    if (!ok || !add_text(s, s.words[w], &m, d)) continue;
    file->messages.push_back(m);
    // Taken after the push_back, which may move the elements; last always refers to the element
    // added latest, so a later move cannot leave it dangling while in use.
    last = &file->messages.back();
  }
}

void check_messages(MessageFile* file, Diagnostics& d) {
  // The stable sort keeps messages of one number in source order, so the later one gets the error
  // and names the earlier. Sorting also brings equal numbers together, which lets the loop compare
  // neighbours only.
  std::stable_sort(file->messages.begin(), file->messages.end(),
                   [](const Message& a, const Message& b) { return a.number < b.number; });
  for (std::size_t i = 1; i < file->messages.size(); ++i) {
    const Message& m = file->messages[i];
    if (m.number == file->messages[i - 1].number)
      d.error(m.place, "message " + std::to_string(m.number) + " is defined twice (also at " +
                           file->messages[i - 1].place.file + ":" +
                           std::to_string(file->messages[i - 1].place.line) + ")");
  }
}

// Builds one 68-byte record, for a message or a continuation line. The text slot is 61 bytes, so a
// text of 60 characters still has its ending zero at byte 63, just before the chain number.
static Record message_record(char kind, bool window, int lines, const std::string& text, uint32_t next) {
  Record r(kMessageRecordLength, '\0');
  r[0] = kind;
  r[1] = window ? 'W' : '\0';
  r[2] = static_cast<char>(lines);
  put_text(&r, 3, kMessageTextLength + 1, text);
  put_be32(&r[64], next);
  return r;
}

static int window_lines(const Message& m) {
  return m.lines > 0 ? m.lines : static_cast<int>(m.texts.size());
}

// Expects sorted messages with distinct numbers from 1 up, each with at least one text. With no
// messages the result is the header record alone.
std::string encode_messages(const MessageFile& file) {
  int highest = file.messages.empty() ? 0 : file.messages.back().number;
  // One element more than the highest number, so that a message number is its own index; element 0
  // is not used.
  std::vector<const Message*> by_number(static_cast<std::size_t>(highest) + 1, nullptr);
  for (const Message& m : file.messages) by_number[m.number] = &m;
  std::vector<Record> records;
  std::vector<Record> continuations;
  // The record number of the next continuation line to be placed. With highest message 4 the first
  // one goes to record 5.
  uint32_t next_free = static_cast<uint32_t>(highest) + 1;
  for (int n = 1; n <= highest; ++n) {
    const Message* m = by_number[n];
    if (!m) {
      records.push_back(message_record(kUndefinedKind, false, 1, kUndefinedText, 0));
      continue;
    }
    uint32_t chain = m->texts.size() > 1 ? next_free : 0;
    records.push_back(message_record(m->kind, m->window, window_lines(*m), m->texts[0], chain));
    for (std::size_t k = 1; k < m->texts.size(); ++k) {
      ++next_free;
      // next_free has already moved on, so it names the record after the one being built. For
      // message 4 with three texts, the message points to 5, record 5 to 6, and record 6 holds 0.
      uint32_t next = k + 1 < m->texts.size() ? next_free : 0;
      continuations.push_back(message_record('\0', false, 0, m->texts[k], next));
    }
  }
  uint32_t last = static_cast<uint32_t>(records.size() + continuations.size());
  // The highest record in use is the last message: a number above it is one
  // the file does not hold, even though continuation lines follow it.
  std::string out = header_record(kMessageRecordLength, last + 1, last, last, static_cast<uint32_t>(highest));
  // Messages come before all continuation lines; this is what makes record n message n.
  for (const Record& r : records) out += r;
  for (const Record& r : continuations) out += r;
  return out;
}

bool decode_messages(const std::string& bytes, MessageFile* file, std::string* error) {
  file->messages.clear();
  if (bytes.size() < static_cast<std::size_t>(kMessageRecordLength) || bytes.size() % kMessageRecordLength) {
    *error = "the size is not a multiple of 68 bytes";
    return false;
  }
  FileHeader h = read_header(bytes);
  uint32_t records = static_cast<uint32_t>(bytes.size() / kMessageRecordLength);
  // Record 0 is the header, so a file of 7 records can name 6 at most; equality is already too
  // high.
  if (h.highest >= records) {
    *error = "the header names more messages than the file holds";
    return false;
  }
  for (uint32_t n = 1; n <= h.highest; ++n) {
    std::string r = record_at(bytes, kMessageRecordLength, n);
    Message m;
    m.number = static_cast<int>(n);
    m.kind = r[0];
    m.window = r[1] == 'W';
    m.texts.push_back(get_text(r, 3, kMessageTextLength + 1));
    uint32_t next = get_be32(&r[64]);
    int guard = 0;
    // A number past the end of the file ends the chain, and the count of 255 stops a chain that
    // leads back into itself.
    while (next != 0 && next < records && guard++ < 255) {
      std::string c = record_at(bytes, kMessageRecordLength, next);
      m.texts.push_back(get_text(c, 3, kMessageTextLength + 1));
      next = get_be32(&c[64]);
    }
    int lines = byte_at(r, 2);
    // The count is kept only when it differs from the number of texts, so that lines= is printed
    // only where it says something.
    if (lines != static_cast<int>(m.texts.size())) m.lines = lines;
    // A record equal in all points to the one encode_messages writes for a gap is taken as a gap.
    if (m.kind == kUndefinedKind && !m.window && m.texts.size() == 1 && lines == 1 && m.texts[0] == kUndefinedText)
      continue;
    file->messages.push_back(m);
  }
  return true;
}

std::string print_messages(const MessageFile& file) {
  std::string out = "messages\n# number, kind letter (F = fatal), \"window\" for a pop-up window, the text;\n"
                    "# continuation lines follow as further strings.\n\n";
  for (const Message& m : file.messages) {
    std::string line = std::to_string(m.number);
    // Pads to six columns with at least one blank after the number: "4" gets five blanks, "32767"
    // gets one.
    line.resize(std::max<std::size_t>(line.size() + 1, 6), ' ');
    line += m.kind;
    line += m.window ? " window" : "";
    if (m.lines > 0) line += " lines=" + std::to_string(m.lines);
    line += " " + quote(m.texts[0]);
    out += line + "\n";
    for (std::size_t k = 1; k < m.texts.size(); ++k) out += "      " + quote(m.texts[k]) + "\n";
  }
  return out;
}

}  // namespace qvdef

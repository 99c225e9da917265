/*
 * Breaks definition sources into lines, statements, words and key=value options, and converts text
 * between UTF-8 and code page 437 bytes. split_lines yields the lines that parse_statement takes
 * apart; words stay as written, quotes and escapes included, until decode_string, parse_number or
 * an Options object reads them. quote is the counterpart of decode_string for writing sources.
 * Functions that know the line report to Diagnostics, while the string decoders hand back a reason
 * for the caller to place.
 */
#include "suite/compiler/source.h"

#include <cstdio>

#include "platform/cp437.h"
#include "suite/compiler/cp437.h"

namespace qvdef {

// Numbers start at 1 and empty lines are kept, so places match the file. A final newline adds no
// extra line: "a\nb\n" gives two.
std::vector<SourceLine> split_lines(const std::string& file, const std::string& content) {
  std::vector<SourceLine> lines;
  std::size_t start = 0;
  int number = 1;
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    std::string text = content.substr(start, end - start);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    lines.push_back({{file, number}, text});
    start = end + 1;
    ++number;
  }
  return lines;
}

// Looks at the two ends only; the size check keeps a lone quote from serving as both.
bool is_quoted(const std::string& word) {
  return word.size() >= 2 && word.front() == '"' && word.back() == '"';
}

// The end of a quoted section that begins at text[start] ('"'): the index
// of its closing quote, or npos.
static std::size_t closing_quote(const std::string& text, std::size_t start) {
  for (std::size_t i = start + 1; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == '"') {
      return i;
    }
  }
  return std::string::npos;
}

// Upper case is left out, so A=B stays a word and does not become an option.
static bool is_option_key(const std::string& key) {
  if (key.empty()) return false;
  for (char c : key)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  return true;
}

// A blank or comment line gives true with an empty statement; false means an error was reported. A
// # opens a comment only where a word would begin, so a#b is one word. Quoted sections may hold
// blanks, so title="Cash Book" is a single option.
bool parse_statement(const SourceLine& line, Statement* statement, Diagnostics& diagnostics) {
  *statement = Statement{};
  statement->place = line.place;
  const std::string& text = line.text;
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  statement->indent = static_cast<int>(i);
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    if (text[i] == '#') break;
    std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') {
      if (text[i] == '"') {
        std::size_t close = closing_quote(text, i);
        if (close == std::string::npos) {
          diagnostics.error(line.place, "unterminated string");
          return false;
        }
        i = close + 1;
      } else {
        ++i;
      }
    }
    std::string word = text.substr(start, i - start);
    std::size_t eq = word.find('=');
    // The first = splits the word, so the value may contain more of them. A word that begins with
    // a quote is not split.
    if (word[0] != '"' && eq != std::string::npos && is_option_key(word.substr(0, eq))) {
      statement->options.emplace_back(word.substr(0, eq), word.substr(eq + 1));
    } else {
      statement->words.push_back(word);
    }
  }
  return true;
}

// False does not always mean an error: a blank line gives it too, with nothing reported.
bool parse_keyword_statement(const SourceLine& line, Statement* statement, Diagnostics& diagnostics) {
  if (!parse_statement(line, statement, diagnostics) || statement->empty()) return false;
  if (statement->words.empty()) {
    diagnostics.error(statement->place, "a statement begins with a word");
    return false;
  }
  return true;
}

static int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

static bool append_character(char32_t c, std::string* bytes, std::string* reason) {
  int b = unicode_to_cp437(c);
  if (b < 0) {
    char text[64];
    std::snprintf(text, sizeof text, "character U+%04X is not in code page 437", static_cast<unsigned>(c));
    *reason = text;
    return false;
  }
  bytes->push_back(static_cast<char>(b));
  return true;
}

// Escapes give one byte each; other characters are read as UTF-8 and must exist in code page 437.
// \x takes exactly two digits, so \x414 is the byte 41 hex followed by the character 4. On failure
// bytes may hold the part decoded so far.
bool decode_string(const std::string& word, std::string* bytes, std::string* reason) {
  bytes->clear();
  if (!is_quoted(word)) {
    *reason = "a string in double quotes is expected";
    return false;
  }
  std::string inner = word.substr(1, word.size() - 2);
  std::size_t i = 0;
  while (i < inner.size()) {
    if (inner[i] == '\\') {
      if (i + 1 >= inner.size()) {
        *reason = "a lone backslash ends the string";
        return false;
      }
      char e = inner[i + 1];
      i += 2;
      switch (e) {
        case '\\': bytes->push_back('\\'); break;
        case '"': bytes->push_back('"'); break;
        case 'e': bytes->push_back('\x1b'); break;
        case 'n': bytes->push_back('\n'); break;
        case 'r': bytes->push_back('\r'); break;
        case 't': bytes->push_back('\t'); break;
        case 'a': bytes->push_back('\a'); break;
        case 'b': bytes->push_back('\b'); break;
        case 'f': bytes->push_back('\f'); break;
        case 'x': {
          int hi = i < inner.size() ? hex_digit(inner[i]) : -1;
          int lo = i + 1 < inner.size() ? hex_digit(inner[i + 1]) : -1;
          if (hi < 0 || lo < 0) {
            *reason = "\\x needs two hexadecimal digits";
            return false;
          }
          bytes->push_back(static_cast<char>(hi * 16 + lo));
          i += 2;
          break;
        }
        default:
          *reason = std::string("unknown escape \\") + e;
          return false;
      }
      continue;
    }
    char32_t c;
    if (!next_utf8(inner, &i, &c)) {
      *reason = "the string is not valid UTF-8";
      return false;
    }
    if (c < 0x20 || c == 0x7F) {
      *reason = "a control character in a string must be written as an escape";
      return false;
    }
    if (!append_character(c, bytes, reason)) return false;
  }
  return true;
}

// Unlike decode_string this knows no quotes or escapes: a backslash stands for itself.
bool text_to_cp437(const std::string& text, std::string* bytes, std::string* reason) {
  bytes->clear();
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t c;
    if (!next_utf8(text, &i, &c)) {
      *reason = "the text is not valid UTF-8";
      return false;
    }
    if (c == '\t') {
      *reason = "a tab has no column: use blanks";
      return false;
    }
    if (c < 0x20 || c == 0x7F) {
      *reason = "a control character cannot be drawn";
      return false;
    }
    if (!append_character(c, bytes, reason)) return false;
  }
  return true;
}

// bar is an index that must lie within the line; the text begins one character after it and loses
// its trailing blanks.
bool bar_text_to_cp437(const SourceLine& line, std::size_t bar, std::string* bytes, Diagnostics& diagnostics) {
  std::string text = line.text.substr(bar + 1);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  std::string reason;
  if (!text_to_cp437(text, bytes, &reason)) {
    diagnostics.error(line.place, reason);
    return false;
  }
  return true;
}

// With sequence set, bytes from 0x80 up are written as \x escapes; without it they become the
// characters of code page 437. The byte 0x82 thus gives either \x82 or é.
std::string quote(const std::string& bytes, bool sequence) {
  std::string out = "\"";
  for (char ch : bytes) {
    auto b = static_cast<uint8_t>(ch);
    switch (b) {
      case '\\': out += "\\\\"; continue;
      case '"': out += "\\\""; continue;
      case 0x1B: out += "\\e"; continue;
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\t': out += "\\t"; continue;
      case '\a': out += "\\a"; continue;
      case '\b': out += "\\b"; continue;
      case '\f': out += "\\f"; continue;
      default: break;
    }
    if (b < 0x20 || b == 0x7F || (sequence && b >= 0x80)) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    } else {
      platform::append_utf8(out, cp437_to_unicode(b));
    }
  }
  out += "\"";
  return out;
}

// A byte that maps to character 0 becomes a blank, so the text cannot always be turned back into
// the same bytes.
std::string cp437_to_text(const std::string& bytes) {
  std::string out;
  for (char ch : bytes) {
    char32_t c = cp437_to_unicode(static_cast<uint8_t>(ch));
    platform::append_utf8(out, c == 0 ? U' ' : c);
  }
  return out;
}

// Takes an optional minus and digits, with no plus sign, blanks or fraction. The limit of ten
// characters, sign included, keeps v at 9999999999 or below, which fits a 64-bit long. *value is
// set only on success.
bool parse_number(const std::string& word, long low, long high, long* value) {
  if (word.empty() || word.size() > 10) return false;
  std::size_t i = 0;
  bool negative = false;
  if (word[0] == '-') {
    negative = true;
    i = 1;
    if (word.size() == 1) return false;
  }
  long v = 0;
  for (; i < word.size(); ++i) {
    if (word[i] < '0' || word[i] > '9') return false;
    v = v * 10 + (word[i] - '0');
  }
  if (negative) v = -v;
  if (v < low || v > high) return false;
  *value = v;
  return true;
}

// Row and column are set only when both parts are good. A second comma fails in parse_number, so
// 3,4,5 is refused.
bool parse_position(const std::string& word, int* row, int* column) {
  std::size_t comma = word.find(',');
  if (comma == std::string::npos) return false;
  long r, c;
  if (!parse_number(word.substr(0, comma), 0, 9999, &r)) return false;
  if (!parse_number(word.substr(comma + 1), 0, 9999, &c)) return false;
  *row = static_cast<int>(r);
  *column = static_cast<int>(c);
  return true;
}

// Marks the option as used, which finish relies on. Of two options with the same key only the
// first is found, so the second stays unmarked and finish reports it.
const std::string* Options::find(const std::string& key) {
  for (std::size_t i = 0; i < statement_.options.size(); ++i) {
    if (statement_.options[i].first == key) {
      used_[i] = true;
      return &statement_.options[i].second;
    }
  }
  return nullptr;
}

// An absent option counts as success and leaves *value alone, so a default set beforehand
// survives; letter and string work alike.
bool Options::number(const std::string& key, long low, long high, long* value) {
  const std::string* raw = find(key);
  if (!raw) return true;
  if (!parse_number(*raw, low, high, value)) {
    diagnostics_.error(statement_.place, key + "= needs a number from " + std::to_string(low) + " to " +
                                             std::to_string(high));
    return false;
  }
  return true;
}

bool Options::letter(const std::string& key, const std::string& allowed, char* value) {
  const std::string* raw = find(key);
  if (!raw) return true;
  if (raw->size() != 1 || allowed.find((*raw)[0]) == std::string::npos) {
    std::string list;
    for (char c : allowed) {
      if (!list.empty()) list += ", ";
      list += c;
    }
    diagnostics_.error(statement_.place, key + "= takes one of " + list);
    return false;
  }
  *value = (*raw)[0];
  return true;
}

bool Options::string(const std::string& key, std::string* bytes) {
  const std::string* raw = find(key);
  if (!raw) return true;
  std::string reason;
  if (!decode_string(*raw, bytes, &reason)) {
    diagnostics_.error(statement_.place, key + "=: " + reason);
    return false;
  }
  return true;
}

// Reports each option that no lookup has asked for, so it has to come after the last lookup.
bool Options::finish() {
  bool ok = true;
  for (std::size_t i = 0; i < statement_.options.size(); ++i) {
    if (!used_[i]) {
      diagnostics_.error(statement_.place, "unknown option " + statement_.options[i].first + "=");
      ok = false;
    }
  }
  return ok;
}

}  // namespace qvdef

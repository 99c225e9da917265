// Reading the text sources: lines, statements of words and options, quoted
// strings with escapes, and the code-page conversion of texts.
//
// A statement is one line of words separated by blanks. A word beginning with
// '#' starts a comment that runs to the end of the line. A word in double
// quotes is a string: its characters become CP437 bytes, and the escapes
// backslash-backslash, backslash-quote, \e (escape), \n, \r, \t, \a, \b, \f
// and \xHH give single bytes. A word of the
// form key=value is an option (the value may be a quoted string).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "suite/compiler/diagnostics.h"

namespace qvdef {

struct SourceLine {
  SourcePlace place;
  std::string text;  // the line without its line end
};

// Splits a source text into its lines (a trailing "\r" is dropped).
std::vector<SourceLine> split_lines(const std::string& file, const std::string& content);

struct Statement {
  SourcePlace place;
  int indent = 0;                    // blanks before the first word
  std::vector<std::string> words;    // in order, strings still quoted
  std::vector<std::pair<std::string, std::string>> options;  // key, value (raw)
  bool empty() const { return words.empty() && options.empty(); }
  const std::string& keyword() const { return words.front(); }
};

// The statement of a line; false (with an error) for an unterminated string.
bool parse_statement(const SourceLine& line, Statement* statement, Diagnostics& diagnostics);

// The statement of a line of a source whose statements begin with a keyword:
// false for a blank or comment line, and (with an error) for an unterminated
// string or options without a word before them.
bool parse_keyword_statement(const SourceLine& line, Statement* statement, Diagnostics& diagnostics);

bool is_quoted(const std::string& word);

// A quoted word as file bytes; false with a reason for a bad escape or a
// character that code page 437 lacks.
bool decode_string(const std::string& word, std::string* bytes, std::string* reason);

// Plain UTF-8 text (as in a drawing) as CP437 bytes; false with a reason.
bool text_to_cp437(const std::string& text, std::string* bytes, std::string* reason);

// The text after the bar ('|' at `bar`) of a drawing or help line, as it
// shows: trailing blanks dropped, as CP437 bytes; false (with the error) when
// it does not convert.
bool bar_text_to_cp437(const SourceLine& line, std::size_t bar, std::string* bytes, Diagnostics& diagnostics);

// Bytes as a quoted string that decode_string reads back to the same bytes:
// bytes 80h-FFh as their CP437 characters, or, for control sequences
// (`sequence`), as \xHH.
std::string quote(const std::string& bytes, bool sequence = false);

// CP437 bytes as UTF-8 (control bytes shown as blanks).
std::string cp437_to_text(const std::string& bytes);

// A whole decimal number within [low, high].
bool parse_number(const std::string& word, long low, long high, long* value);

// "row,column" (each a whole number of 0 or more).
bool parse_position(const std::string& word, int* row, int* column);

// The options of a statement, taken one by one; what is left is refused.
class Options {
 public:
  Options(const Statement& statement, Diagnostics& diagnostics)
      : statement_(statement), diagnostics_(diagnostics), used_(statement.options.size(), false) {}
  // The raw value of an option, or nullptr.
  const std::string* find(const std::string& key);
  bool number(const std::string& key, long low, long high, long* value);
  bool letter(const std::string& key, const std::string& allowed, char* value);
  bool string(const std::string& key, std::string* bytes);
  // Refuses every option not taken; false when there was one.
  bool finish();

 private:
  const Statement& statement_;
  Diagnostics& diagnostics_;
  std::vector<bool> used_;
};

}  // namespace qvdef

/*
 * Turns help sources into help records and back, with HelpFile as the form in between. On the way
 * in, parse_help gathers keys and their lines, check_help sorts them and reports what the records
 * cannot hold, and encode_help lays one line in one record. On the way back, decode_help rebuilds
 * the texts from records and print_help writes them as source. Checking comes before encoding,
 * because the encoder narrows counts and line numbers to single bytes without testing them.
 */
#include "suite/compiler/help_file.h"

#include <algorithm>
#include <tuple>

#include "lib/text/byte_order.h"
#include "suite/compiler/records.h"

namespace qvdef {

std::string help_file_name(const std::string& module) { return module + "HELP.DAT"; }

// The current pointer is the key that the following bar lines belong to. It is null until a key is
// accepted, and a refused key leaves it null, so its lines are not added to the key before it.
void parse_help(const std::vector<SourceLine>& lines, std::size_t first, HelpFile* file, Diagnostics& d) {
  HelpText* current = nullptr;
  for (std::size_t i = first; i < lines.size(); ++i) {
    const SourceLine& line = lines[i];
    std::size_t bar = line.text.find_first_not_of(' ');
    if (bar != std::string::npos && line.text[bar] == '|') {
      // A line of the text above, as it shows: everything after the bar.
      if (!current) {
        d.error(line.place, "a text line comes before any key");
        continue;
      }
      std::string bytes;
      if (!bar_text_to_cp437(line, bar, &bytes, d)) continue;
      // The length is taken after conversion to CP437, which has one byte a character, so an
      // accented letter of two UTF-8 bytes counts once.
      if (bytes.size() > static_cast<std::size_t>(kHelpLineLength)) {
        d.error(line.place, "the help line has " + std::to_string(bytes.size()) + " characters, more than 60");
        continue;
      }
      current->lines.push_back(bytes);
      continue;
    }
    Statement s;
    if (!parse_statement(line, &s, d) || s.empty()) continue;
    current = nullptr;
    if (s.words.empty() || s.keyword() != "key" || s.words.size() != 5 || !s.options.empty()) {
      d.error(s.place, "expected: key PROGRAM SECTION LETTER NUMBER, or a text line beginning with '|'");
      continue;
    }
    HelpText t;
    t.place = s.place;
    long program, section, number;
    if (!parse_number(s.words[1], 0, 99, &program) || !parse_number(s.words[2], 0, 255, &section) ||
        s.words[3].size() != 1 || s.words[3][0] <= ' ' || static_cast<uint8_t>(s.words[3][0]) >= 0x7F ||
        !parse_number(s.words[4], 0, 32767, &number)) {
      d.error(s.place, "a key is a program (0-99), a section (0-255), a letter and a number (0-32767)");
      continue;
    }
    t.program = static_cast<int>(program);
    t.section = static_cast<int>(section);
    t.letter = s.words[3][0];
    t.number = static_cast<int>(number);
    file->texts.push_back(t);
    // Growing the vector can move its elements, so the pointer is taken afresh after each
    // push_back and not kept across one.
    current = &file->texts.back();
  }
}

// Compares the fields in the order of the record's leading bytes, with the letter unsigned as a
// byte in the file is.
static auto key_of(const HelpText& t) {
  return std::make_tuple(t.program, t.section, static_cast<uint8_t>(t.letter), t.number);
}

static std::string describe(const HelpText& t) {
  return "help key " + std::to_string(t.program) + " " + std::to_string(t.section) + " " + t.letter + " " +
         std::to_string(t.number);
}

// The sort puts equal keys side by side, so comparing neighbours finds duplicates. It is stable,
// which puts the error on the later definition.
void check_help(HelpFile* file, Diagnostics& d) {
  std::stable_sort(file->texts.begin(), file->texts.end(),
                   [](const HelpText& a, const HelpText& b) { return key_of(a) < key_of(b); });
  for (std::size_t i = 0; i < file->texts.size(); ++i) {
    const HelpText& t = file->texts[i];
    if (i > 0 && key_of(t) == key_of(file->texts[i - 1]))
      d.error(t.place, describe(t) + " is defined twice");
    if (t.lines.empty()) d.error(t.place, describe(t) + " has no text line");
    if (t.lines.size() > 255) d.error(t.place, describe(t) + " has more than 255 lines");
    // The general keys (program 0, section 0, number 0) are read from
    // UTILHELP.DAT, except the module menu's own 'O'.
    if (file->module != "UTIL" && t.program == 0 && t.section == 0 && t.number == 0 && t.letter != 'O')
      d.warning(t.place, describe(t) + " is read from UTILHELP.DAT, never from " + help_file_name(file->module));
  }
}

std::string encode_help(const HelpFile& file) {
  std::vector<Record> records;
  for (const HelpText& t : file.texts) {
    for (std::size_t k = 0; k < t.lines.size(); ++k) {
      Record r(kHelpRecordLength, '\0');
      r[0] = static_cast<char>(t.program);
      r[1] = static_cast<char>(t.section);
      r[2] = t.letter;
      // Big-endian, so that sorting by raw bytes agrees with the numbers: 300 is 01 2C and comes
      // after 255, which is 00 FF.
      put_be16(&r[4], static_cast<uint16_t>(t.number));
      r[6] = static_cast<char>(k + 1);
      r[7] = k == 0 ? static_cast<char>(t.lines.size()) : '\0';
      put_padded(&r, 8, kHelpLineLength, t.lines[k]);
      records.push_back(r);
    }
  }
  sort_records(&records, 7);
  auto n = static_cast<uint32_t>(records.size());
  std::string out = header_record(kHelpRecordLength, n + 1, n, n, n);
  for (const Record& r : records) out += r;
  return out;
}

bool decode_help(const std::string& bytes, HelpFile* file, std::string* error) {
  file->texts.clear();
  FileHeader h;
  if (!read_record_file_header(bytes, kHelpRecordLength, &h, error)) return false;
  for (uint32_t n = 1; n <= h.highest; ++n) {
    std::string r = record_at(bytes, kHelpRecordLength, n);
    if (looks_free(r)) continue;
    HelpText t;
    t.program = byte_at(r, 0);
    t.section = byte_at(r, 1);
    t.letter = r[2];
    t.number = get_be16(&r[4]);
    std::string line = get_padded(r, 8, kHelpLineLength);
    if (byte_at(r, 6) == 1 || file->texts.empty() || key_of(file->texts.back()) != key_of(t)) {
      t.lines.push_back(line);
      file->texts.push_back(t);
    } else {
      file->texts.back().lines.push_back(line);
    }
  }
  return true;
}

std::string print_help(const HelpFile& file) {
  std::string out = "help " + file.module +
                    "\n# key PROGRAM SECTION LETTER NUMBER, then the text's lines after '|' (60 characters).\n";
  for (const HelpText& t : file.texts) {
    out += "\nkey " + std::to_string(t.program) + " " + std::to_string(t.section) + " " + t.letter + " " +
           std::to_string(t.number) + "\n";
    for (const std::string& line : t.lines) out += "|" + cp437_to_text(line) + "\n";
  }
  return out;
}

}  // namespace qvdef

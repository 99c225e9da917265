/*
 * Converts a company descriptor between its source statements and its fixed binary form of three
 * records of equal length. parse_descriptor fills a Descriptor from statements and
 * encode_descriptor lays it out as bytes; decode_descriptor and print_descriptor go the other way.
 * Both directions share the same field offsets and the same table of operation names, so a change
 * to one side needs the same change on the other. Parsing reports problems through Diagnostics and
 * carries on, so the Descriptor is only meaningful once the caller has seen that no error was
 * recorded.
 */
#include "suite/compiler/descriptor.h"

#include "lib/system/system_tables.h"
#include "lib/text/byte_order.h"
#include "suite/compiler/records.h"

namespace qvdef {

namespace {

// The position in this table is part of the file format: operation i has access code 100 + i, so
// "delete" is code 102. Reordering the names would change what is written.
const char* const kOperationNames[8] = {"clear", "purge",  "delete", "reprint",
                                        "system-manager", "add", "change", "price-change"};

// The limit applies to the decoded bytes, not to the quoted word in the source. The bytes are
// stored before the limit is tested, so a refused text can remain in the target and the recorded
// error is what stops its use.
bool read_text(const Statement& s, const std::string& word, std::size_t limit, std::string* bytes, Diagnostics& d) {
  std::string reason;
  if (!decode_string(word, bytes, &reason)) {
    d.error(s.place, s.keyword() + ": " + reason);
    return false;
  }
  if (bytes->size() > limit || bytes->find('\0') != std::string::npos) {
    d.error(s.place, s.keyword() + ": the text has more than " + std::to_string(limit) + " characters");
    return false;
  }
  return true;
}

// "N" or "N-M": program numbers 0 to 99.
bool parse_program_range(const std::string& word, int* from, int* to) {
  std::size_t dash = word.find('-');
  long a, b;
  if (dash == std::string::npos) {
    if (!parse_number(word, 0, 99, &a)) return false;
    *from = *to = static_cast<int>(a);
    return true;
  }
  // The range may not run backwards: "3-3" is accepted and "7-3" is refused. The outputs are
  // written only after both ends are valid.
  if (!parse_number(word.substr(0, dash), 0, 99, &a) || !parse_number(word.substr(dash + 1), 0, 99, &b) || b < a)
    return false;
  *from = static_cast<int>(a);
  *to = static_cast<int>(b);
  return true;
}

}  // namespace

std::string descriptor_file_name(const std::string& module, const std::string& company) {
  return module + company + "DS.DAT";
}

// Each faulty statement is reported and skipped, so one pass shows the errors of the whole source.
// A repeated statement overwrites the earlier value.
void parse_descriptor(const std::vector<SourceLine>& lines, std::size_t first, Descriptor* c, Diagnostics& d) {
  for (std::size_t i = first; i < lines.size(); ++i) {
    Statement s;
    if (!parse_statement(lines[i], &s, d) || s.empty()) continue;
    if (s.words.empty() || !s.options.empty()) {
      d.error(s.place, "a statement is a word and its values");
      continue;
    }
    const std::string& k = s.keyword();
    if (k == "name" || k == "heading") {
      if (s.words.size() != 2) {
        d.error(s.place, k + " takes one string");
        continue;
      }
      // The result can be dropped because read_text has already reported any failure to d.
      read_text(s, s.words[1], k == "name" ? kCompanyTextLength : kCompanyHeadingLength,
                k == "name" ? &c->name : &c->heading, d);
      continue;
    }
    if (k == "text") {
      long n;
      if (s.words.size() != 3 || !parse_number(s.words[1], 1, 4, &n)) {
        d.error(s.place, "text takes a number from 1 to 4 and a string");
        continue;
      }
      read_text(s, s.words[2], kCompanyTextLength, &c->texts[n - 1], d);
      continue;
    }
    if (k == "programs") {
      // programs N N-M ... path INDEX
      long index;
      // The shortest valid form has four words: programs, one number or range, path, and the
      // index.
      if (s.words.size() < 4 || s.words[s.words.size() - 2] != "path" ||
          !parse_number(s.words.back(), 0, 255, &index)) {
        d.error(s.place, "expected: programs N N-M ... path INDEX");
        continue;
      }
      // Stops before the last two words, "path INDEX". With "programs 0-2 7 path 1" it visits
      // "0-2" and "7" and sets entries 0, 1, 2 and 7 to 1.
      for (std::size_t w = 1; w + 2 < s.words.size(); ++w) {
        int from, to;
        if (!parse_program_range(s.words[w], &from, &to)) {
          d.error(s.place, "a program is a number from 0 to 99, or a range N-M");
          break;
        }
        for (int p = from; p <= to; ++p) c->program_paths[p] = static_cast<uint8_t>(index);
      }
      // Keeps the place of the statement so that the index can later be checked against the path
      // table, which is not known here.
      c->path_places.push_back(s.place);
      continue;
    }
    if (k == "access") {
      // access PROGRAM-NUMBER CODE, or access OPERATION CODE
      long number = -1, code;
      for (int op = 0; op < 8; ++op)
        if (s.words.size() == 3 && s.words[1] == kOperationNames[op]) number = 100 + op;
      if (s.words.size() == 3 && number < 0 && s.words[1] == "program") number = -2;
      // A program number is its own slot, 0 to 99, below the operations at 100 to 107. A failed
      // parse resets number to -1 so that the test below refuses the statement.
      if (s.words.size() == 4 && s.words[1] == "program" && !parse_number(s.words[2], 0, 99, &number)) number = -1;
      if (number < 0 || !parse_number(s.words.back(), 0, 32767, &code)) {
        d.error(s.place, "expected: access OPERATION CODE or access program N CODE (code 1-32767, 0 = none); "
                         "operations: clear, purge, delete, reprint, system-manager, add, change, price-change");
        continue;
      }
      c->access_codes[number] = static_cast<int16_t>(code);
      continue;
    }
    d.error(s.place, "unknown statement " + k + " (name, text, heading, programs, access)");
  }
}

// Builds each record at full length before joining them, since the reader finds the second and
// third by position alone.
std::string encode_descriptor(const Descriptor& c) {
  Record company(kDescriptorRecordLength, '\0');
  put_text(&company, kCompanyCode, 3, c.company);
  put_padded(&company, kCompanyName, kCompanyTextLength, c.name);
  // The four texts lie 31 bytes apart, so with the first at 34 the second begins at 65.
  for (int i = 0; i < 4; ++i) put_padded(&company, kCompanyPayrollText + kCompanyTextLength * i, kCompanyTextLength, c.texts[i]);
  put_text(&company, kCompanyHeading, kDescriptorRecordLength - kCompanyHeading, c.heading);
  Record paths(c.program_paths.begin(), c.program_paths.end());
  Record codes(kDescriptorRecordLength, '\0');
  // Code n takes bytes 2n and 2n + 1, high byte first: 321 for program 4 is stored as 01 41 at
  // bytes 8 and 9 of this record.
  for (int i = 0; i < kAccessCodes; ++i) put_be16(&codes[2 * i], static_cast<uint16_t>(c.access_codes[i]));
  return company + paths + codes;
}

bool decode_descriptor(const std::string& bytes, Descriptor* c, std::string* error) {
  if (bytes.size() != 3u * kDescriptorRecordLength) {
    *error = "a company descriptor is three records of 216 bytes";
    return false;
  }
  // The module is not in the record; the caller sets it from the file name before decoding.
  c->company = get_text(bytes, kCompanyCode, 3);
  c->name = get_padded(bytes, kCompanyName, kCompanyTextLength);
  for (int i = 0; i < 4; ++i) c->texts[i] = get_padded(bytes, kCompanyPayrollText + kCompanyTextLength * i, kCompanyTextLength);
  c->heading = get_text(bytes, kCompanyHeading, kDescriptorRecordLength - kCompanyHeading);
  for (int i = 0; i < kDescriptorRecordLength; ++i) c->program_paths[i] = byte_at(bytes, kDescriptorRecordLength + i);
  for (int i = 0; i < kAccessCodes; ++i)
    c->access_codes[i] = static_cast<int16_t>(get_be16(&bytes[2 * kDescriptorRecordLength + 2 * i]));
  return true;
}

std::string print_descriptor(const Descriptor& c) {
  std::string out = "company " + c.module + " " + c.company + "\n";
  out += "name " + quote(c.name) + "\n";
  for (int i = 0; i < 4; ++i)
    if (!c.texts[i].empty()) out += "text " + std::to_string(i + 1) + " " + quote(c.texts[i]) + "\n";
  if (!c.heading.empty()) out += "heading " + quote(c.heading) + "\n";
  // Program paths, as runs of programs with the same path index.
  for (int index = 1; index < 256; ++index) {
    std::string list;
    for (int p = 0; p < 100; ++p) {
      if (c.program_paths[p] != index) continue;
      // Extends the run from p as far as the index stays the same, then moves p to its end.
      // Entries 0, 1, 2 and 7 print as " 0-2 7".
      int q = p;
      while (q + 1 < 100 && c.program_paths[q + 1] == index) ++q;
      list += " " + std::to_string(p) + (q > p ? "-" + std::to_string(q) : "");
      p = q;
    }
    if (!list.empty()) out += "programs" + list + " path " + std::to_string(index) + "\n";
  }
  for (int n = 0; n < kAccessCodes; ++n) {
    if (c.access_codes[n] == 0) continue;
    // Slots from 100 up print an operation's name, the reverse of the numbering in
    // parse_descriptor.
    std::string what = n >= 100 ? kOperationNames[n - 100] : "program " + std::to_string(n);
    out += "access " + what + " " + std::to_string(c.access_codes[n]) + "\n";
  }
  return out;
}

}  // namespace qvdef

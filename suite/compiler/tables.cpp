/*
 * Converts the configuration tables between their text form and fixed-length binary records. Going
 * in, parse_tables reads statements into a Tables value, check_tables sorts and cross-checks it,
 * and the encode functions write the config, application and path files. Going back, the decode
 * functions fill a Tables value from file bytes and print_tables writes it as text. The encoders
 * report no errors and rely on check_tables having run: encode_config takes the highest printer
 * number from the last entry, and encode_path_table writes by position, not by index. Errors in
 * the text are collected in the Diagnostics, and reading goes on with the next line.
 */
#include "suite/compiler/tables.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "lib/system/system_tables.h"
#include "lib/text/byte_order.h"

namespace qvdef {

namespace {

// Eight characters of MM/DD/YY and the ending zero byte.
constexpr int kDateSlot = 9;
// The two sink slots are sized by what follows them: the path runs up to the arguments, and the
// arguments run to the end of the record. Moving either offset therefore changes the limits
// set_printer_field enforces.
constexpr int kPrinterSinkPathSlot = kPrinterSinkArguments - kPrinterSinkPath;
constexpr int kPrinterSinkArgumentsSlot = kConfigRecordLength - kPrinterSinkArguments;

// How a station field is written in the text and stored in the record. set_station_field and
// print_station both switch on it, so a new kind needs a case in each.
enum class FieldKind { kSequence, kCharacter, kNumber, kYesNo, kDate, kCompany, kWriter };

// One row of the table that drives both reading and printing of station fields. A plain field
// added there is handled in both directions; attributes and keys are numbered groups and are
// handled apart from it.
struct StationField {
  const char* name;
  int offset;
  FieldKind kind;
};

// The station record's fields by their source names, in record order.
const StationField kStationFields[] = {
    {"name", kStationName, FieldKind::kSequence},
    {"clear", kStationClearScreen, FieldKind::kSequence},
    {"aux-start", kStationAuxStart, FieldKind::kSequence},
    {"aux-end", kStationAuxEnd, FieldKind::kSequence},
    {"print-clear", kStationPrintClear, FieldKind::kSequence},
    {"fill", kStationFill, FieldKind::kCharacter},
    {"vertical", kStationVertical, FieldKind::kCharacter},
    {"horizontal", kStationHorizontal, FieldKind::kCharacter},
    {"top-left", kStationTopLeft, FieldKind::kCharacter},
    {"top-right", kStationTopRight, FieldKind::kCharacter},
    {"bottom-right", kStationBottomRight, FieldKind::kCharacter},
    {"bottom-left", kStationBottomLeft, FieldKind::kCharacter},
    {"cursor-prefix", kStationCursorPrefix, FieldKind::kSequence},
    {"cursor-middle", kStationCursorMiddle, FieldKind::kSequence},
    {"cursor-suffix", kStationCursorSuffix, FieldKind::kSequence},
    {"row-offset", kStationRowOffset, FieldKind::kNumber},
    {"column-offset", kStationColumnOffset, FieldKind::kNumber},
    {"row-first", kStationRowFirst, FieldKind::kYesNo},
    {"encoding", kStationEncoding, FieldKind::kNumber},
    {"date", kStationWorkingDate, FieldKind::kDate},
    {"last-date", kStationLastDate, FieldKind::kDate},
    {"company", kStationCompany, FieldKind::kCompany},
    {"writer", kStationWriter, FieldKind::kWriter},
};

// The sixteen key sequences, in the order of their slots: the key codes
// -11, -12, -13, -14, -1 to -9, -16, -15, -17.
const char* const kKeyNames[16] = {"up", "down", "left", "right", "f1", "f2", "f3", "f4",
                                   "f5", "f6", "f7", "f8", "f9", "delete", "rubout", "escape"};

// The position in this list is the byte stored in the record: "colour" is stored as 2.
const char* const kWriterNames[4] = {"terminal", "mono", "colour", "bios"};

// The name encode_config gives to each station slot without a definition. decode_config recognises
// such slots by it, and check_tables refuses it as the name of a defined station.
const char* const kUndefinedStation = "UNDEFINED";

// Exactly `length` characters from A-Z and 0-9. Lower case is refused, not converted.
bool is_code(const std::string& word, std::size_t length) {
  if (word.size() != length) return false;
  for (char c : word)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

// A string of at most `limit` bytes with no zero byte (it ends in one).
bool read_slot_string(const Statement& s, const std::string& word, std::size_t limit, std::string* bytes,
                      Diagnostics& d) {
  // The limit counts decoded bytes, not characters of the source: "\x1B[2J" is eight characters
  // between the quotes but four bytes. Callers filling a zero-ended slot pass the slot length less
  // one, to leave room for the ending byte.
  std::string reason;
  if (!decode_string(word, bytes, &reason)) {
    d.error(s.place, s.keyword() + ": " + reason);
    return false;
  }
  if (bytes->find('\0') != std::string::npos) {
    d.error(s.place, s.keyword() + ": the string cannot hold a zero byte (it ends the string)");
    return false;
  }
  if (bytes->size() > limit) {
    d.error(s.place, s.keyword() + ": the string has " + std::to_string(bytes->size()) +
                         " bytes, more than " + std::to_string(limit));
    return false;
  }
  return true;
}

// Accepts MM/DD/YY or MM.DD.YY, with the same separator in both places. The day is checked only
// against 31, not against the month: 02/31/99 passes, 13/01/99 and 12/31.99 do not. The length
// test comes first because the rest indexes the text directly.
bool valid_date(const std::string& text) {
  if (text.size() != 8 || text[2] != text[5] || (text[2] != '/' && text[2] != '.')) return false;
  for (int i : {0, 1, 3, 4, 6, 7})
    if (text[i] < '0' || text[i] > '9') return false;
  int month = (text[0] - '0') * 10 + text[1] - '0';
  int day = (text[3] - '0') * 10 + text[4] - '0';
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// Writes one field line into the station record at `r`. Attributes and keys take an index and a
// string; other fields are looked up in kStationFields and take one value. On false the error has
// already been reported and this field's bytes are unchanged.
bool set_station_field(const Statement& s, Record* r, const std::string& today, Diagnostics& d) {
  const std::string& name = s.keyword();
  if (name == "attribute" || name == "key") {
    if (s.words.size() != 3) {
      d.error(s.place, name + " takes a " + (name == "key" ? "key name" : "number from 0 to 6") + " and a string");
      return false;
    }
    // Stays -1 when the number does not parse or the key name is unknown, so one test below covers
    // both cases.
    int index = -1;
    if (name == "attribute") {
      long n;
      if (parse_number(s.words[1], 0, 6, &n)) index = static_cast<int>(n);
    } else {
      for (int i = 0; i < 16; ++i)
        if (s.words[1] == kKeyNames[i]) index = i;
    }
    if (index < 0) {
      d.error(s.place, name == "key" ? "unknown key " + s.words[1] +
                                           " (up, down, left, right, f1-f9, delete, rubout, escape)"
                                     : "an attribute number is from 0 to 6");
      return false;
    }
    std::string bytes;
    if (!read_slot_string(s, s.words[2], kStringSlot - 1, &bytes, d)) return false;
    // The strings of a group lie one after another in slots of equal length: "f1" is entry 4 of
    // kKeyNames, so it goes to kStationKeys + 4 * kStringSlot.
    int offset = (name == "key" ? kStationKeys : kStationAttributes) + kStringSlot * index;
    put_text(r, offset, kStringSlot, bytes);
    return true;
  }
  const StationField* field = nullptr;
  for (const StationField& f : kStationFields)
    if (name == f.name) field = &f;
  if (!field) {
    d.error(s.place, "unknown station field " + name);
    return false;
  }
  if (s.words.size() != 2) {
    d.error(s.place, name + " takes one value");
    return false;
  }
  const std::string& value = s.words[1];
  long n;
  std::string bytes;
  switch (field->kind) {
    case FieldKind::kSequence:
      if (!read_slot_string(s, value, kStringSlot - 1, &bytes, d)) return false;
      put_text(r, field->offset, kStringSlot, bytes);
      return true;
    case FieldKind::kCharacter:
      if (!read_slot_string(s, value, 1, &bytes, d)) return false;
      // The limit of 1 above stops longer strings; this test is for the empty one. The character
      // is stored as a bare byte with no ending zero.
      if (bytes.size() != 1) {
        d.error(s.place, name + " is one character");
        return false;
      }
      (*r)[field->offset] = bytes[0];
      return true;
    case FieldKind::kNumber:
      if (!parse_number(value, 0, 255, &n)) {
        d.error(s.place, name + " is a number from 0 to 255");
        return false;
      }
      (*r)[field->offset] = static_cast<char>(n);
      return true;
    case FieldKind::kYesNo:
      if (value != "yes" && value != "no") {
        d.error(s.place, name + " is yes or no");
        return false;
      }
      (*r)[field->offset] = value == "yes" ? 'Y' : 'N';
      return true;
    case FieldKind::kDate:
      if (value == "today") {
        bytes = today;
      } else if (!read_slot_string(s, value, kDateSlot - 1, &bytes, d)) {
        return false;
      }
      // An empty string is allowed and leaves the station without a date. The caller's `today`
      // text goes through the same check as a written date.
      if (!bytes.empty() && !valid_date(bytes)) {
        d.error(s.place, name + " is a date \"MM/DD/YY\", today, or \"\"");
        return false;
      }
      put_text(r, field->offset, kDateSlot, bytes);
      return true;
    case FieldKind::kCompany:
      // Two characters at most, then is_company_code insists on exactly two. The slot is 3 bytes
      // because of the ending zero.
      if (!read_slot_string(s, value, 2, &bytes, d)) return false;
      if (!is_company_code(bytes)) {
        d.error(s.place, "a company code is two capital letters or digits");
        return false;
      }
      put_text(r, field->offset, 3, bytes);
      return true;
    case FieldKind::kWriter:
      for (int i = 0; i < 4; ++i) {
        if (value == kWriterNames[i]) {
          (*r)[field->offset] = static_cast<char>(i);
          return true;
        }
      }
      d.error(s.place, "writer is terminal, mono, colour or bios");
      return false;
  }
  // Each case above returns, so this is reached only by a kind outside the enum.
  return false;
}

// Writes one field line into the printer record at `r`: the name, the start or end string of a
// print mode, or the sink. The record has a single sink, so a later file, device or command line
// replaces the kind and path of an earlier one.
bool set_printer_field(const Statement& s, Record* r, Diagnostics& d) {
  const std::string& name = s.keyword();
  std::string bytes;
  if (name == "name") {
    if (s.words.size() != 2 || !read_slot_string(s, s.words[1], kStringSlot - 1, &bytes, d)) {
      // A string that failed has already been reported by read_slot_string; only the wrong word
      // count still needs its message.
      if (s.words.size() != 2) d.error(s.place, "name takes one string");
      return false;
    }
    put_text(r, kPrinterName, kStringSlot, bytes);
    return true;
  }
  if (name == "start" || name == "end") {
    long mode;
    if (s.words.size() != 3 || !parse_number(s.words[1], 0, 9, &mode)) {
      d.error(s.place, name + " takes a print mode (0-9) and a string");
      return false;
    }
    // The control strings end in a zero byte, so they cannot hold one.
    if (!read_slot_string(s, s.words[2], kPrinterStringLength - 1, &bytes, d)) return false;
    int base = name == "start" ? kPrinterStart : kPrinterEnd;
    // Ten strings lie in a row for start and ten for end: "start 3" goes to kPrinterStart + 3 *
    // kPrinterStringLength.
    put_text(r, base + kPrinterStringLength * static_cast<int>(mode), kPrinterStringLength, bytes);
    return true;
  }
  if (name == "file" || name == "device" || name == "command") {
    if (s.words.size() < 2 || (name != "command" && s.words.size() != 2)) {
      d.error(s.place, name == "command" ? "command takes the program and its arguments, as strings"
                                         : name + " takes one path");
      return false;
    }
    if (!read_slot_string(s, s.words[1], kPrinterSinkPathSlot - 1, &bytes, d)) return false;
    if (bytes.empty()) {
      d.error(s.place, name + ": the path is empty");
      return false;
    }
    // A printer file lies in the installation (its spool folder): an
    // absolute path or one that climbs out could aim the printer at any
    // file the stations may write. Devices and commands are the host's own.
    if (name == "file" && !is_installation_path(bytes)) {
      d.error(s.place, "file: the path lies outside the installation (no leading '/', no \"..\")");
      return false;
    }
    (*r)[kPrinterSinkKind] = name == "file" ? 'F' : name == "device" ? 'D' : 'C';
    put_text(r, kPrinterSinkPath, kPrinterSinkPathSlot, bytes);
    std::string arguments;
    // Packs the arguments end to end, each closed by a zero byte: "-d" "lp" become 3 + 3 = 6
    // bytes. For file and device the loop does not run, as they have exactly two words, and the
    // list stays empty.
    for (std::size_t i = 2; i < s.words.size(); ++i) {
      std::string a;
      if (!read_slot_string(s, s.words[i], kPrinterSinkArgumentsSlot, &a, d)) return false;
      // print_printer stops at the first empty argument, so one in the middle would hide those
      // after it.
      if (a.empty()) {
        d.error(s.place, "command: an argument cannot be empty (an empty one ends the list)");
        return false;
      }
      arguments += a;
      arguments.push_back('\0');
    }
    // The extra 1 is the zero byte that ends the whole list, after the one that ends the last
    // argument. The test is on the sum, since arguments that fit one by one may not fit together.
    if (arguments.size() + 1 > static_cast<std::size_t>(kPrinterSinkArgumentsSlot)) {
      d.error(s.place, "command: the arguments take more than " + std::to_string(kPrinterSinkArgumentsSlot - 1) +
                           " bytes");
      return false;
    }
    put_text(r, kPrinterSinkArguments, kPrinterSinkArgumentsSlot, arguments);
    return true;
  }
  d.error(s.place, "unknown printer field " + name + " (name, start, end, file, device, command)");
  return false;
}

// The record that field lines currently belong to. In kNone a field line is refused as an unknown
// statement.
enum class Block { kNone, kSystem, kStation, kPrinter };

}  // namespace

// Refuses an empty path, a leading '/' and any ".." in the text, even inside a name such as
// "a..b". It looks only at the text and does not consult the file system.
bool is_installation_path(const std::string& path) {
  return !path.empty() && path[0] != '/' && path.find("..") == std::string::npos;
}

bool is_module_code(const std::string& word) { return is_code(word, 4); }
bool is_company_code(const std::string& word) { return is_code(word, 2); }

// Reads statements from line `first` on. The "tables" line that print_tables writes at the top has
// no case here and would be refused as unknown, so `first` has to lie past it. Duplicate stations,
// printers, applications and paths are accepted here and left to check_tables.
void parse_tables(const std::vector<SourceLine>& lines, std::size_t first, const std::string& today,
                  Tables* tables, Diagnostics& d) {
  Block block = Block::kNone;
  Record* record = nullptr;
  for (std::size_t i = first; i < lines.size(); ++i) {
    Statement s;
    // False means a blank line, a comment or an error already reported; in each case there is
    // nothing more to do with the line.
    if (!parse_keyword_statement(lines[i], &s, d)) continue;
    const std::string& k = s.keyword();
    // Closes the open block before the new header is checked. If the header is then refused, the
    // fields below it are reported as errors and do not land in the previous record.
    if (k == "system" || k == "station" || k == "printer") {
      block = Block::kNone;
      record = nullptr;
    }
    if (k == "system") {
      if (s.words.size() != 1 || !s.options.empty()) {
        d.error(s.place, "system stands alone; its fields follow on their own lines");
        continue;
      }
      if (tables->has_system) {
        d.error(s.place, "the system record is defined twice");
        continue;
      }
      tables->has_system = true;
      tables->system_place = s.place;
      tables->system.assign(kConfigRecordLength, '\0');
      block = Block::kSystem;
      record = &tables->system;
      continue;
    }
    if (k == "station") {
      long n, like;
      bool has_like = s.words.size() == 4 && s.words[2] == "like";
      if ((s.words.size() != 2 && !has_like) || !parse_number(s.words[1], 0, kStationCount - 1, &n) ||
          (has_like && !parse_number(s.words[3], 0, kStationCount - 1, &like))) {
        d.error(s.place, "expected: station N (0-31), or station N like M");
        continue;
      }
      StationDefinition def;
      def.place = s.place;
      def.number = static_cast<int>(n);
      def.bytes.assign(kConfigRecordLength, '\0');
      if (has_like) {
        // Only stations above this line can be copied. The new one is not in the list yet, so
        // "station 3 like 3" fails unless an earlier station 3 exists.
        auto it = std::find_if(tables->stations.begin(), tables->stations.end(),
                               [&](const StationDefinition& x) { return x.number == like; });
        if (it == tables->stations.end()) {
          d.error(s.place, "station " + s.words[3] + " is not defined above");
          continue;
        }
        // Copies the whole record, name included; the field lines that follow overwrite single
        // fields. It is a copy of the bytes, so the two stations are independent afterwards.
        def.bytes = it->bytes;
      }
      tables->stations.push_back(def);
      block = Block::kStation;
      // The pointer goes into the vector and would dangle if the vector grew. Stations are added
      // only here, and each addition sets the pointer anew.
      record = &tables->stations.back().bytes;
      continue;
    }
    if (k == "printer") {
      long n;
      if (s.words.size() != 2 || !parse_number(s.words[1], 0, kHighestPrinter, &n)) {
        d.error(s.place, "expected: printer N (0-" + std::to_string(kHighestPrinter) + ")");
        continue;
      }
      PrinterDefinition def;
      def.place = s.place;
      def.number = static_cast<int>(n);
      def.bytes.assign(kConfigRecordLength, '\0');
      tables->printers.push_back(def);
      block = Block::kPrinter;
      record = &tables->printers.back().bytes;
      continue;
    }
    if (k == "application") {
      block = Block::kNone;
      ApplicationDefinition def;
      def.place = s.place;
      if (s.words.size() != 3 || !is_module_code(s.words[1]) || !is_company_code(s.words[2])) {
        d.error(s.place, "expected: application MODULE COMPANY [station=COMPANY ...]");
        continue;
      }
      def.module = s.words[1];
      // Every station starts with the common company, then the options replace single ones:
      // "application MENU AA 3=BB" gives station 3 BB and the other stations AA.
      def.companies.fill(s.words[2]);
      bool ok = true;
      for (const auto& [key, value] : s.options) {
        long station;
        if (!parse_number(key, 0, kStationCount - 1, &station) || !is_company_code(value)) {
          d.error(s.place, "a station's own company is STATION=COMPANY (station 0-31)");
          ok = false;
          continue;
        }
        def.companies[station] = value;
      }
      // The loop goes on after a bad option so that each is reported, but the application is then
      // left out as a whole.
      if (ok) tables->applications.push_back(def);
      continue;
    }
    if (k == "path") {
      block = Block::kNone;
      long n;
      PathDefinition def;
      def.place = s.place;
      std::string reason;
      if (s.words.size() != 3 || !s.options.empty() || !parse_number(s.words[1], 1, 255, &n)) {
        d.error(s.place, "expected: path N (1-255) \"DIRECTORY/\"");
        continue;
      }
      if (!read_slot_string(s, s.words[2], kPathEntryLength - 1, &def.directory, d)) continue;
      // An empty prefix is accepted; any other must end in '/', such as "data/".
      if (!def.directory.empty() && def.directory.back() != '/') {
        d.error(s.place, "a directory prefix ends in '/'");
        continue;
      }
      def.index = static_cast<int>(n);
      tables->paths.push_back(def);
      continue;
    }
    // Of the statements, application is the one that takes options. The field functions below read
    // only the words, so an option would otherwise pass unnoticed.
    if (!s.options.empty()) {
      d.error(s.place, "a field is written as NAME VALUE");
      continue;
    }
    switch (block) {
      case Block::kSystem: {
        long order;
        if (k != "date-order" || s.words.size() != 2 || !parse_number(s.words[1], 0, 255, &order)) {
          d.error(s.place, "the system record has one field: date-order N (1 month first, 2 day first)");
          continue;
        }
        (*record)[kSystemDateOrder] = static_cast<char>(order);
        break;
      }
      case Block::kStation:
        // The result is not needed: a failure is already in the diagnostics, and the next lines
        // are still worth checking.
        set_station_field(s, record, today, d);
        break;
      case Block::kPrinter:
        set_printer_field(s, record, d);
        break;
      case Block::kNone:
        d.error(s.place, "unknown statement " + k + " (system, station, printer, application, path)");
        break;
    }
  }
}

// Sorts stations, printers and paths by number and reports what a single line cannot show.
// Applications keep their source order, which is also their order in the file.
void check_tables(Tables* tables, Diagnostics& d) {
  auto by_number = [](const auto& a, const auto& b) { return a.number < b.number; };
  // Sorting puts equal numbers side by side, so comparing neighbours finds duplicates. The sort is
  // stable, so the error points at the later definition in the source.
  std::stable_sort(tables->stations.begin(), tables->stations.end(), by_number);
  std::stable_sort(tables->printers.begin(), tables->printers.end(), by_number);
  for (std::size_t i = 1; i < tables->stations.size(); ++i)
    if (tables->stations[i].number == tables->stations[i - 1].number)
      d.error(tables->stations[i].place, "station " + std::to_string(tables->stations[i].number) + " is defined twice");
  for (std::size_t i = 1; i < tables->printers.size(); ++i)
    if (tables->printers[i].number == tables->printers[i - 1].number)
      d.error(tables->printers[i].place, "printer " + std::to_string(tables->printers[i].number) + " is defined twice");
  for (const StationDefinition& s : tables->stations) {
    std::string name = get_text(s.bytes, kStationName, kStringSlot);
    if (name.empty() || name == kUndefinedStation)
      d.error(s.place, "station " + std::to_string(s.number) + " needs a name (a station without one is not set up)");
  }
  for (std::size_t i = 0; i < tables->applications.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (tables->applications[i].module == tables->applications[j].module)
        d.error(tables->applications[i].place, "application " + tables->applications[i].module + " is defined twice");
  std::stable_sort(tables->paths.begin(), tables->paths.end(),
                   [](const PathDefinition& a, const PathDefinition& b) { return a.index < b.index; });
  for (std::size_t i = 0; i < tables->paths.size(); ++i) {
    // After sorting, entry i must have index i + 1. Indexes 1, 2, 4 fail at 4 as a gap; 1, 2, 2
    // fail at the second 2 as a duplicate. Only the first fault is reported, since one slip shifts
    // the entries after it.
    if (tables->paths[i].index != static_cast<int>(i) + 1) {
      d.error(tables->paths[i].place, i > 0 && tables->paths[i].index == tables->paths[i - 1].index
                                          ? "path " + std::to_string(tables->paths[i].index) + " is defined twice"
                                          : "path entries are numbered 1, 2, 3 ... without a gap");
      break;
    }
  }
}

std::string encode_config(const Tables& tables) {
  // Printers are sorted, so the last has the highest number. With printers 0 and 3 defined there
  // are four printer records, and those of 1 and 2 stay zero.
  int printers = tables.printers.empty() ? 0 : tables.printers.back().number + 1;
  std::vector<Record> records(static_cast<std::size_t>(kPrinterRecordBase + printers),
                              Record(kConfigRecordLength, '\0'));
  if (tables.has_system) records[0] = tables.system;
  // Record 0 is the system and record 1 + N is station N. Each station slot first gets the
  // placeholder name, then defined stations replace their record whole; the other order would
  // overwrite their names.
  for (int s = 0; s < kStationCount; ++s) put_text(&records[1 + s], kStationName, kStringSlot, kUndefinedStation);
  for (const StationDefinition& s : tables.stations) records[1 + s.number] = s.bytes;
  for (const PrinterDefinition& p : tables.printers) records[kPrinterRecordBase + p.number] = p.bytes;
  std::string out;
  for (const Record& r : records) out += r;
  return out;
}

std::string encode_application_table(const Tables& tables) {
  auto n = static_cast<uint32_t>(tables.applications.size());
  // The header takes record 0, so the first application is record 1, and the file holds n + 1
  // records.
  std::string out = header_record(kApplicationRecordLength, n + 1, n, n, n);
  for (const ApplicationDefinition& a : tables.applications) {
    Record r(kApplicationRecordLength, '\0');
    put_text(&r, kApplicationModule, 5, a.module);
    // Two characters and a zero byte per station: station 7 starts 21 bytes into the list.
    for (int s = 0; s < kStationCount; ++s) put_text(&r, kApplicationCompanies + 3 * s, 3, a.companies[s]);
    out += r;
  }
  return out;
}

// The index is not stored: a path's number is its record's position after the header, hence the
// rule against gaps in check_tables.
std::string encode_path_table(const Tables& tables) {
  auto n = static_cast<uint32_t>(tables.paths.size());
  std::string out = header_record(kPathEntryLength, n + 1, n, n, n);
  for (const PathDefinition& p : tables.paths) {
    Record r(kPathEntryLength, '\0');
    put_text(&r, 0, kPathEntryLength, p.directory);
    out += r;
  }
  return out;
}

// Appends to `tables` and gives the definitions no source place. The size is checked first, so
// that the system and station records can be read without further tests.
bool decode_config(const std::string& bytes, Tables* tables, std::string* error) {
  if (bytes.size() % kConfigRecordLength || bytes.size() < static_cast<std::size_t>(kPrinterRecordBase) * kConfigRecordLength) {
    *error = "UTCONFIG.DAT holds 810-byte records: the system record, 32 stations, then printers";
    return false;
  }
  tables->has_system = true;
  tables->system = record_at(bytes, kConfigRecordLength, 0);
  Record undefined(kConfigRecordLength, '\0');
  put_text(&undefined, kStationName, kStringSlot, kUndefinedStation);
  for (int s = 0; s < kStationCount; ++s) {
    Record r = record_at(bytes, kConfigRecordLength, 1 + s);
    // The whole record is compared, not just the name, so a slot with the placeholder name but
    // other bytes set is kept.
    if (r == undefined) continue;
    tables->stations.push_back({{}, s, r});
  }
  auto count = static_cast<int>(bytes.size() / kConfigRecordLength);
  for (int n = kPrinterRecordBase; n < count; ++n) {
    Record r = record_at(bytes, kConfigRecordLength, n);
    // Zero records between printers are unused numbers and are skipped. The last record is kept
    // even when zero, because encode_config sizes the file by the highest printer and would
    // otherwise write a shorter one.
    if (r == Record(kConfigRecordLength, '\0') && n + 1 < count) continue;
    tables->printers.push_back({{}, n - kPrinterRecordBase, r});
  }
  return true;
}

bool decode_application_table(const std::string& bytes, Tables* tables, std::string* error) {
  if (bytes.size() % kApplicationRecordLength || bytes.empty()) {
    *error = "UTAPPLTB.DAT holds 128-byte records";
    return false;
  }
  FileHeader h = read_header(bytes);
  // Record 0 is the header, so a file of 3 records can have 2 as its highest number at most.
  // Without this test the loop would read past the end.
  if (h.highest >= bytes.size() / kApplicationRecordLength) {
    *error = "the header names more records than the file holds";
    return false;
  }
  for (uint32_t n = 1; n <= h.highest; ++n) {
    Record r = record_at(bytes, kApplicationRecordLength, n);
    ApplicationDefinition a;
    a.module = get_text(r, kApplicationModule, 5);
    for (int s = 0; s < kStationCount; ++s) a.companies[s] = get_text(r, kApplicationCompanies + 3 * s, 3);
    tables->applications.push_back(a);
  }
  return true;
}

bool decode_path_table(const std::string& bytes, Tables* tables, std::string* error) {
  if (bytes.size() % kPathEntryLength || bytes.empty()) {
    *error = "UTPATHTB.DAT holds 52-byte records";
    return false;
  }
  FileHeader h = read_header(bytes);
  // The same bound as for applications: the highest number must be less than the record count, as
  // the header takes one.
  if (h.highest >= bytes.size() / kPathEntryLength) {
    *error = "the header names more records than the file holds";
    return false;
  }
  for (uint32_t n = 1; n <= h.highest; ++n)
    tables->paths.push_back({{}, static_cast<int>(n), get_text(record_at(bytes, kPathEntryLength, n), 0, kPathEntryLength)});
  return true;
}

namespace {

// Every byte as \xHH: how a video station's attribute bytes read best.
std::string hex_string(const std::string& bytes) {
  std::string out = "\"";
  for (char c : bytes) {
    char hex[8];
    // The cast keeps bytes from 80h up from being sign-extended where char is signed: E0h must
    // give \xE0, not \xFFFFFFE0, which the buffer would cut short.
    std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<uint8_t>(c));
    out += hex;
  }
  return out + "\"";
}

// Prints the fields that are set, in the order of kStationFields. Zero fields are left out, since
// a new station record starts as zeros; the name and the writer are printed in any case.
std::string print_station(const Record& r) {
  bool video = r[kStationWriter] != 0;
  std::string out;
  auto field = [&](const std::string& name, const std::string& value) { out += "  " + name + " " + value + "\n"; };
  for (const StationField& f : kStationFields) {
    switch (f.kind) {
      case FieldKind::kSequence: {
        std::string v = get_text(r, f.offset, kStringSlot);
        // The name is text, so its high bytes are shown as characters; the other strings are
        // control sequences and use \xHH for them.
        if (!v.empty() || f.offset == kStationName) field(f.name, quote(v, f.offset != kStationName));
        // Attributes and keys have no row in kStationFields, so they are hooked in after two
        // fields that have: attributes after "clear", keys after "print-clear".
        if (f.offset == kStationClearScreen) {
          for (int i = 0; i < 7; ++i) {
            std::string a = get_text(r, kStationAttributes + kStringSlot * i, kStringSlot);
            if (!a.empty()) field("attribute " + std::to_string(i), video ? hex_string(a) : quote(a, true));
          }
        }
        if (f.offset == kStationPrintClear) {
          for (int i = 0; i < 16; ++i) {
            std::string k = get_text(r, kStationKeys + kStringSlot * i, kStringSlot);
            if (!k.empty()) field(std::string("key ") + kKeyNames[i], quote(k, true));
          }
        }
        break;
      }
      case FieldKind::kCharacter:
        if (r[f.offset] != '\0') field(f.name, quote(r.substr(f.offset, 1)));
        break;
      case FieldKind::kNumber:
        if (r[f.offset] != '\0') field(f.name, std::to_string(byte_at(r, f.offset)));
        break;
      case FieldKind::kYesNo:
        if (r[f.offset] != '\0') field(f.name, r[f.offset] == 'Y' ? "yes" : "no");
        break;
      case FieldKind::kDate:
        if (r[f.offset] != '\0') field(f.name, quote(get_text(r, f.offset, kDateSlot)));
        break;
      case FieldKind::kCompany:
        if (r[f.offset] != '\0') field(f.name, quote(get_text(r, f.offset, 3)));
        break;
      case FieldKind::kWriter:
        // The test keeps the index inside the four names; a higher byte prints as bios.
        field(f.name, byte_at(r, f.offset) < 4 ? kWriterNames[byte_at(r, f.offset)] : "bios");
        break;
    }
  }
  return out;
}

std::string print_printer(const Record& r) {
  std::string out;
  std::string name = get_text(r, kPrinterName, kStringSlot);
  if (!name.empty()) out += "  name " + quote(name) + "\n";
  for (int m = 0; m < 10; ++m) {
    std::string start = get_text(r, kPrinterStart + kPrinterStringLength * m, kPrinterStringLength);
    std::string end = get_text(r, kPrinterEnd + kPrinterStringLength * m, kPrinterStringLength);
    if (!start.empty()) out += "  start " + std::to_string(m) + " " + quote(start, true) + "\n";
    if (!end.empty()) out += "  end " + std::to_string(m) + " " + quote(end, true) + "\n";
  }
  // With any other byte as the kind no sink line is printed.
  char kind = r[kPrinterSinkKind];
  if (kind == 'F' || kind == 'D' || kind == 'C') {
    out += std::string("  ") + (kind == 'F' ? "file" : kind == 'D' ? "device" : "command") + " " +
           quote(get_text(r, kPrinterSinkPath, kPrinterSinkPathSlot));
    std::size_t at = kPrinterSinkArguments;
    // Steps over each argument and its zero byte, and stops at an empty one: for "-d" "lp" it
    // moves 3 bytes, then 3 more, and finds the ending zero. The size test stops it at the end of
    // the record if no such zero is there.
    while (at < r.size() && r[at] != '\0') {
      std::string a = get_text(r, at, r.size() - at);
      out += " " + quote(a);
      at += a.size() + 1;
    }
    out += "\n";
  }
  return out;
}

}  // namespace

// Writes statements in the form parse_tables reads, below a first line "tables".
std::string print_tables(const Tables& tables) {
  std::string out = "tables\n";
  if (tables.has_system) {
    out += "\nsystem\n";
    if (tables.system[kSystemDateOrder] != '\0')
      out += "  date-order " + std::to_string(byte_at(tables.system, kSystemDateOrder)) + "\n";
  }
  for (const StationDefinition& s : tables.stations)
    out += "\nstation " + std::to_string(s.number) + "\n" + print_station(s.bytes);
  for (const PrinterDefinition& p : tables.printers)
    out += "\nprinter " + std::to_string(p.number) + "\n" + print_printer(p.bytes);
  if (!tables.applications.empty()) out += "\n";
  for (const ApplicationDefinition& a : tables.applications) {
    // The company most stations have is written once; the others by station.
    std::string common = a.companies[0];
    int best = 0;
    for (const std::string& c : a.companies) {
      int n = static_cast<int>(std::count(a.companies.begin(), a.companies.end(), c));
      // Strictly greater, so on a tie the company of the lowest station wins and the output is the
      // same each time.
      if (n > best) {
        best = n;
        common = c;
      }
    }
    // With 31 stations on AA and station 3 on BB this gives "application MENU AA 3=BB", which
    // parse_tables expands to the same 32 companies.
    out += "application " + a.module + " " + common;
    for (int s = 0; s < kStationCount; ++s)
      if (a.companies[s] != common) out += " " + std::to_string(s) + "=" + a.companies[s];
    out += "\n";
  }
  if (!tables.paths.empty()) out += "\n";
  for (const PathDefinition& p : tables.paths) out += "path " + std::to_string(p.index) + " " + quote(p.directory) + "\n";
  return out;
}

}  // namespace qvdef

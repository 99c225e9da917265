// The checker's rules over a dictionary's bytes.
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "lib/data/dictionary.h"
#include "lib/text/byte_order.h"
#include "suite/tools/checks.h"

namespace qvtools {

namespace {

// Size of a dictionary record in bytes. Record n starts at n times this, so record 3 is at byte
// 444.
constexpr std::size_t kDictRecord = 148;

// Tells key fields from others by their mark; the key-copy area and the re-keying of indexes
// depend on it.
bool is_key_mark(char mark) { return mark == 'P' || mark == 'S'; }

std::string file_label(const FileDef& f) { return "file " + std::to_string(f.number); }

// Checks the raw records against the header in record 0 and against each other. The highest record
// must be at least 1 and lie within the bytes: check_dictionary_rules makes sure of both, and the
// record lookup here has no bounds test of its own.
void check_records_in_order(const std::string& bytes, int32_t highest, Report* report) {
  auto record = [&](int32_t n) { return reinterpret_cast<const uint8_t*>(bytes.data()) + n * kDictRecord; };
  const uint8_t* header = record(0);
  if (static_cast<int32_t>(get_be32(header + 8)) < highest)
    report->error("dictionary: its capacity is below its highest record");
  // No record up to the highest may be free, so the two numbers must agree.
  if (static_cast<int32_t>(get_be32(header + 4)) != highest)
    report->error("dictionary: records in use differ from the highest record");
  // The header fields take the first 16 bytes. One warning is enough, so the loop stops at the
  // first byte that is not zero.
  for (std::size_t i = 16; i < kDictRecord; ++i) {
    if (header[i] != 0) {
      report->warning("dictionary: record 0 holds bytes after its header");
      break;
    }
  }
  // The one added is record 0: a highest record of 9 means 10 records, or 1480 bytes.
  if (static_cast<std::size_t>(highest) + 1 != bytes.size() / kDictRecord)
    report->warning("dictionary: records after the highest in use");
  for (int32_t n = 1; n <= highest; ++n) {
    const uint8_t* r = record(n);
    if (is_free_record(r)) report->error("dictionary: record " + std::to_string(n) + " is free");
    // The order is by file number in byte 0, then by record type in byte 1. Equal pairs pass,
    // which lets one layout run over several records. Record 1 has only the header before it and
    // is not compared.
    if (n > 1) {
      const uint8_t* p = record(n - 1);
      if (r[0] < p[0] || (r[0] == p[0] && r[1] < p[1]))
        report->error("dictionary: record " + std::to_string(n) + " is out of order");
    }
  }
  const uint8_t* trailer = record(highest);
  if (trailer[0] != 0xFF) report->error("dictionary: the last record is not the trailer (byte 0 = 0xFF)");
  // Stops short of the trailer, whose record type is not judged.
  for (int32_t n = 1; n < highest; ++n) {
    const uint8_t* r = record(n);
    if (r[1] > 2) report->error("dictionary: record " + std::to_string(n) + " has record type " + std::to_string(r[1]));
  }
}

// Checks the parsed fields of one definition and then its raw records, which hold the starting
// offsets and entry counts. The rules after the test for kind 'M' concern record layouts and the
// key-copy area, so index parts leave before them.
void check_fields(const FileDef& f, const std::string& bytes, Report* report) {
  const std::string label = file_label(f);
  int entries = 0;
  std::set<std::pair<int, int>> seen;
  int32_t length[3] = {0, 0, 0};
  std::map<int, int32_t> first_record;  // of each layout
  for (const FieldDef& e : f.fields) {
    ++entries;
    // The layout is part of the pair, so field 1 may stand in both layout 1 and layout 2, but not
    // twice in one.
    if (!seen.insert({e.record_type, e.number}).second)
      report->error(label + ": field " + std::to_string(e.record_type) + "-" + std::to_string(e.number) + " twice");
    // Zero means the type has no fixed length. Text is the one such type known here, so another
    // letter is only warned about.
    int fixed = fixed_field_length(e.type);
    if (e.type == 'T') {
      if (e.length < 1) report->error(label + ": text field " + std::to_string(e.number) + " of length 0");
    } else if (fixed != 0) {
      if (e.length != fixed)
        report->error(label + ": field " + std::to_string(e.number) + " type " + e.type + " of length " +
                      std::to_string(e.length));
    } else {
      report->warning(label + ": field " + std::to_string(e.number) + " has type letter " +
                      std::to_string(static_cast<unsigned char>(e.type)));
    }
    // The test keeps a bad record type from indexing past the three sums; check_records_in_order
    // reports the type itself.
    if (e.record_type <= 2) length[e.record_type] += e.length;
    // Only the first entry sets this, so a layout's continuation records are not required to start
    // at offset 0.
    if (!first_record.count(e.record_type)) first_record[e.record_type] = e.record;
  }
  if (entries != f.field_count)
    report->error(label + ": " + std::to_string(f.field_count) + " fields counted, " + std::to_string(entries) +
                  " entries");
  // Each layout starts at buffer offset 0.
  for (const auto& [type, n] : first_record)
    if (bytes[static_cast<std::size_t>(n) * kDictRecord + 2] != 0)
      report->error(label + ": layout " + std::to_string(type) + " does not start at offset 0");
  // The definition's further records follow its first one. A different file number, or a record
  // type of 0 that begins a new definition, ends them, and the size test keeps the last read
  // inside the file.
  for (int32_t n = f.record + 1; static_cast<std::size_t>(n + 1) * kDictRecord <= bytes.size(); ++n) {
    const auto* r = reinterpret_cast<const uint8_t*>(bytes.data()) + n * kDictRecord;
    if (r[0] != f.number || r[1] == 0) break;
    // The count is read as signed, so FF FF is reported as -1 and not as 65535.
    if (static_cast<int16_t>(get_be16(r + 146)) > 23 || static_cast<int16_t>(get_be16(r + 146)) < 0)
      report->error(label + ": record " + std::to_string(n) + " counts " +
                    std::to_string(static_cast<int16_t>(get_be16(r + 146))) + " entries (at most 23)");
    if (f.kind == 'K' && r[1] != 1) report->error(label + ": an index part with a field record of type 2");
  }
  if (f.kind != 'M') return;
  // The layouts describe different records, so each is measured alone: layouts of 60 and 200 bytes
  // both fit records of 200.
  for (int type = 1; type <= 2; ++type)
    if (length[type] > f.record_length)
      report->error(label + ": layout " + std::to_string(type) + " of " + std::to_string(length[type]) +
                    " bytes in records of " + std::to_string(f.record_length));
  // The area must have room for a copy of each marked field: key fields of 6 and 10 bytes need 16.
  int32_t key_bytes = 0;
  for (const FieldDef& e : f.layout(2))
    if (is_key_mark(e.mark)) key_bytes += e.length;
  if (f.key_area_length < key_bytes)
    report->error(label + ": key-copy area of " + std::to_string(f.key_area_length) + " bytes for " +
                  std::to_string(key_bytes) + " bytes of key fields");
  std::vector<FieldDef> control = f.layout(1);
  for (const FieldDef& e : control)
    if (is_key_mark(e.mark)) report->error(label + ": control field " + std::to_string(e.number) + " is marked a key");
  // The size is tested first so that the loop never reads past a short layout. Four fields of 4
  // bytes make up the 16 header bytes that the data file check reads from record 0.
  bool header_fields = control.size() >= 4;
  for (std::size_t i = 0; header_fields && i < 4; ++i)
    header_fields = control[i].number == static_cast<int16_t>(i + 1) && control[i].type == 'L' && control[i].length == 4;
  if (!header_fields) report->error(label + ": layout 1 does not begin with the header fields 1-4 (L 4)");
  std::vector<FieldDef> data = f.layout(2);
  // The empty case must come first, because front() on an empty vector is undefined.
  if (data.empty())
    report->error(label + ": no layout 2");
  else if (data.front().type == 'D' || data.front().type == 'F')
    report->warning(label + ": layout 2 begins with a " + std::string(1, data.front().type) +
                    " field, whose bytes can read as a free record");
}

// Tests the plain numbers of a definition. An unknown kind returns early, since the length limits
// that follow depend on the kind.
void check_record_numbers(const FileDef& f, Report* report) {
  const std::string label = file_label(f);
  if (f.number < 1 || f.number > 99) report->error(label + ": file number outside 1-99");
  if (f.kind != 'M' && f.kind != 'K') {
    report->error(label + ": kind is neither 'M' nor 'K'");
    return;
  }
  // A record length read in the wrong byte order is implausible.
  if (f.kind == 'M' && (f.record_length < 16))
    report->error(label + ": record length " + std::to_string(f.record_length) + " (byte order?)");
  // A node size of 512 is stored as 02 00; read in the wrong order it becomes 2 and falls below
  // this limit.
  if (f.kind == 'K' && f.record_length < 32)
    report->error(label + ": node size " + std::to_string(f.record_length) + " (byte order?)");
  if (f.field_count < 0 || f.key_area_length < 0)
    report->error(label + ": negative counts (byte order?)");
}

// Checks the links between masters and index parts from both sides. The first loop follows each
// master's pairs and counts the parts they name; the second goes over the parts themselves, and so
// also finds one that no master names.
void check_index_parts(const DictionaryDef& d, const std::string& module, Report* report) {
  std::map<uint8_t, int> masters_of;  // index part -> masters naming it
  for (const FileDef& m : d.files) {
    if (m.kind != 'M') continue;
    const std::string label = file_label(m);
    bool ended = false;
    for (const auto& pair : m.pairs) {
      // Both 0 and 0xFF mark an unused slot. Once one is seen, a used slot after it is an error:
      // 2, 0, 3 is reported at the 3.
      bool used = pair[0] != 0 && pair[0] != 0xFF;
      if (!used) {
        ended = true;
        continue;
      }
      if (ended) report->error(label + ": its index pairs are not contiguous");
      // Counted before the part is looked up, and once per pair, so a master that names the same
      // part twice gives a count of 2 and fails the final test.
      ++masters_of[pair[0]];
      if (pair[1] != 'P' && pair[1] != 'S')
        report->warning(label + ": index part " + std::to_string(pair[0]) + " is typed neither 'P' nor 'S' (adds skip it)");
      const FileDef* part = d.file(pair[0]);
      if (part == nullptr || part->kind != 'K') {
        report->error(label + ": index pair names file " + std::to_string(pair[0]) + ", which is no index part");
        continue;
      }
      if (part->master != m.number)
        report->error(label + ": index part " + std::to_string(pair[0]) + " names master " +
                      std::to_string(part->master));
      for (const FieldDef& k : part->layout(1)) {
        // A key is built from the master's data record, so each key field must match a layout 2
        // field of the same number, type and length.
        const FieldDef* f = m.field(2, k.number);
        std::string which = "index part " + std::to_string(part->number) + " key field " + std::to_string(k.number);
        if (f == nullptr) {
          report->error(label + ": " + which + " is not in layout 2");
          continue;
        }
        if (f->type != k.type || f->length != k.length)
          report->error(label + ": " + which + " differs in type or length from layout 2");
        if (!is_key_mark(f->mark))
          report->warning(label + ": " + which + " is not marked a key: writes never re-key it");
        // Index order is by raw bytes: a 4-byte -1 is FF FF FF FF and sorts after 1. The index
        // still works, though not in order of value, hence only a warning.
        if (f->type == 'D')
          report->warning(label + ": " + which + " is a double, whose stored bytes do not sort by value");
        else if (f->type == 'F' || f->type == 'I' || f->type == 'L')
          report->warning(label + ": " + which + " is signed: negative values sort after positive ones");
      }
      if (part->layout(1).empty()) report->error(file_label(*part) + ": an index part with no key fields");
    }
    // A primary mark on a field that a program rewrites is never re-keyed.
    if (module == "QVGL" && m.number == 8) {
      const FieldDef* f = m.field(2, 100);
      if (f != nullptr && f->mark == 'P')
        report->warning(label + ": field 100 is rewritten by its program but marked 'P' (never re-keyed)");
    }
  }
  for (const FileDef& f : d.files) {
    if (f.kind != 'K') continue;
    // Looked up with count first, so that a part no master names gets 0 without adding an entry to
    // the map.
    int n = masters_of.count(f.number) ? masters_of[f.number] : 0;
    if (n != 1) report->error(file_label(f) + ": an index part of " + std::to_string(n) + " masters");
  }
}

}  // namespace

// Reads the file a second time because several rules need the raw bytes beside the parsed
// definitions. The definitions must already have been filled from the same path.
void check_dictionary_rules(const std::string& path, const DictionaryDef& d, Report* report) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A header and a trailer are the least a dictionary can hold, 296 bytes. Later steps index the
  // bytes by record number, so a highest record outside the file must stop here; testing for less
  // than 1 first keeps a negative number out of the cast.
  if (bytes.size() < 2 * kDictRecord || d.highest < 1 ||
      static_cast<std::size_t>(d.highest) >= bytes.size() / kDictRecord)
    return;  // read_dictionary said why
  check_records_in_order(bytes, d.highest, report);
  std::set<uint8_t> numbers;
  for (const FileDef& f : d.files) {
    // A repeated number is reported, yet the second definition is still checked in full.
    if (!numbers.insert(f.number).second) report->error(file_label(f) + ": defined twice");
    check_record_numbers(f, report);
    check_fields(f, bytes, report);
  }
  check_index_parts(d, d.module, report);
}

// The report may already hold errors from elsewhere, so only growth during the rule check counts:
// 3 before and 3 after is kSound, even with new warnings, while 4 after is kBreaksRules.
DictionaryRead read_checked_dictionary(const std::string& path, DictionaryDef* dictionary, Report* report) {
  if (!read_dictionary(path, dictionary, report)) return DictionaryRead::kUnreadable;
  std::size_t errors = report->errors.size();
  check_dictionary_rules(path, *dictionary, report);
  return report->errors.size() == errors ? DictionaryRead::kSound : DictionaryRead::kBreaksRules;
}

}  // namespace qvtools

/*
 * Turns seed statements into record images, writes them into a data file, and reads a data file
 * back into seed statements. parse_seed collects the words, encode_seeds lays their values over
 * cleared images, and write_seeds completes the header and stores the images before the index
 * rebuild reads them, so the calls run in that order. print_seeds goes the other way. Both
 * directions take their byte offsets from placed_layout, and value_text mirrors encode_value, so a
 * change to how a field type is stored has to be made in both.
 */
#include "suite/compiler/seeds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "lib/data/dictionary.h"
#include "lib/text/byte_order.h"
#include "lib/text/dates.h"
#include "lib/text/numbers.h"
#include "suite/compiler/records.h"
#include "suite/tools/file_model.h"
#include "suite/tools/index_rebuild.h"
#include "suite/tools/tool_setup.h"

namespace qvdef {

namespace {

int length_of(const qvdefs::Field& f) {
  int fixed = fixed_field_length(f.type);
  return fixed != 0 ? fixed : f.length;
}

// A layout's fields with their places in the record; layout 1 begins with
// the file header, fields 1-4.
struct Placed {
  qvdefs::Field field;
  int place = 0;
};

// Offsets are a running sum of the lengths in declaration order, with no padding. Data fields of
// 4, 8 and 4 bytes get the places 0, 4 and 12; in layout 1 the header takes 16 bytes, so the first
// control field sits at 16.
std::vector<Placed> placed_layout(const qvdefs::MasterFile& m, int record_type) {
  std::vector<qvdefs::Field> fields;
  if (record_type == 1) {
    for (int16_t n = 1; n <= 4; ++n) fields.push_back({n, 'L', 4, 0});
    fields.insert(fields.end(), m.control.begin(), m.control.end());
  } else {
    fields = m.data;
  }
  std::vector<Placed> out;
  int place = 0;
  for (const qvdefs::Field& f : fields) {
    out.push_back({f, place});
    place += length_of(f);
  }
  return out;
}

// A record as clear_record_fields leaves the layout: texts blank, the rest zero.
std::string cleared_record(const qvdefs::MasterFile& m, int record_type) {
  // The length is the file's, not the layout's, so bytes behind the last field stay zero.
  std::string r(static_cast<std::size_t>(qvdefs::record_length_of(m)), '\0');
  for (const Placed& p : placed_layout(m, record_type))
    if (p.field.type == 'T') r.replace(static_cast<std::size_t>(p.place), static_cast<std::size_t>(length_of(p.field)),
                                       static_cast<std::size_t>(length_of(p.field)), ' ');
  return r;
}

double rounded(double v) {
  round_decimal(&v, 4, 'N');
  return v;
}

// The stored bytes of a value, as put_field_value stores it.
bool encode_value(const qvdefs::Field& f, const std::string& word, std::string* bytes, std::string* reason) {
  int length = length_of(f);
  bytes->assign(static_cast<std::size_t>(length), '\0');
  long n;
  double v;
  switch (f.type) {
    case 'T': {
      std::string text;
      if (!decode_string(word, &text, reason)) return false;
      // decode_string has already made one byte of each character, so the size compares directly
      // with the field's bytes. A text that is too long is refused, not cut.
      if (text.size() > static_cast<std::size_t>(length)) {
        *reason = "the text has " + std::to_string(text.size()) + " characters, more than the field's " +
                  std::to_string(length);
        return false;
      }
      text.resize(static_cast<std::size_t>(length), ' ');
      *bytes = text;
      return true;
    }
    case 'D':
    case 'F':
      if (word.empty() || is_quoted(word) || parse_double_text(word.c_str(), &v) != 0) {
        *reason = "a number is expected";
        return false;
      }
      v = rounded(v);
      if (f.type == 'D') {
        put_le_double(bytes->data(), v);
        return true;
      }
      // An F is kept as a whole number of ten-thousandths, scaled in two steps of 100 with a
      // rounding after each: 1.5 becomes 150, then 15000. The range is checked before the cast,
      // since converting a double that does not fit int32_t is undefined.
      v = rounded(rounded(v * 100) * 100);
      if (std::fabs(v) > 2147483647.0) {
        *reason = "the value is beyond the field's range";
        return false;
      }
      put_be32(bytes->data(), static_cast<uint32_t>(static_cast<int32_t>(std::trunc(v))));
      return true;
    case 'I':
      if (!parse_number(word, -32768, 32767, &n)) {
        *reason = "a whole number from -32768 to 32767 is expected";
        return false;
      }
      put_be16(bytes->data(), static_cast<uint16_t>(n));
      return true;
    case 'L':
      if (!parse_number(word, -2147483647, 2147483647, &n)) {
        *reason = "a whole number is expected";
        return false;
      }
      put_be32(bytes->data(), static_cast<uint32_t>(n));
      return true;
    case 'J':
      if (is_quoted(word)) {
        std::string text;
        if (!decode_string(word, &text, reason)) return false;
        // Zero stands for a failed conversion here, and a text that is not eight bytes long is not
        // converted at all. An unquoted 0 is still accepted below as a day number; value_text
        // prints nothing for it.
        n = text.size() == 8 ? date_text_to_days(text.c_str()) : 0;
        if (n == 0) {
          *reason = "a date \"MM/DD/YY\" is expected";
          return false;
        }
      } else if (!parse_number(word, 0, 2147483647, &n)) {
        *reason = "a date \"MM/DD/YY\" or a day number is expected";
        return false;
      }
      put_be32(bytes->data(), static_cast<uint32_t>(n));
      return true;
    case 'Y':
      if (!parse_number(word, 0, 255, &n)) {
        *reason = "a number from 0 to 255 is expected";
        return false;
      }
      (*bytes)[0] = static_cast<char>(n);
      return true;
    default:
      *reason = "the field's type cannot be seeded";
      return false;
  }
}

// An error does not stop the loop: the pair is reported and skipped, so one run shows the mistakes
// of the whole list. After a false result the record may be partly filled.
bool apply_values(const std::vector<SeedValue>& values, const DictionarySource& dict, const qvdefs::MasterFile& m,
                  int record_type, std::string* record, Diagnostics& d) {
  std::vector<Placed> layout = placed_layout(m, record_type);
  bool ok = true;
  std::vector<int> given;
  for (const SeedValue& v : values) {
    const Placed* field = nullptr;
    long number;
    // Numbers are tried first, so a name made only of digits in this range would be taken as a
    // field number.
    if (parse_number(v.field, 1, 32767, &number)) {
      for (const Placed& p : layout)
        if (p.field.number == number) field = &p;
    } else {
      auto names = dict.names.find(m.file_number);
      if (names != dict.names.end()) {
        auto it = names->second.find(v.field);
        // The record type has to match as well: a control field's name used under record ends as
        // an unknown field.
        if (it != names->second.end() && it->second.record_type == record_type)
          for (const Placed& p : layout)
            if (p.field.number == it->second.number) field = &p;
      }
    }
    std::string layout_name = record_type == 1 ? "the control record" : "the data records";
    if (!field) {
      d.error(v.place, "file " + std::to_string(m.file_number) + " has no field " + v.field + " in " + layout_name);
      ok = false;
      continue;
    }
    if (record_type == 1 && field->field.number <= 4) {
      d.error(v.place, "fields 1-4 are the file header, which the compiler fills");
      ok = false;
      continue;
    }
    // Compared by number, so giving one field by name and again by number counts as twice.
    if (std::find(given.begin(), given.end(), field->field.number) != given.end()) {
      d.error(v.place, "field " + v.field + " is given twice");
      ok = false;
      continue;
    }
    given.push_back(field->field.number);
    std::string bytes, reason;
    if (!encode_value(field->field, v.value, &bytes, &reason)) {
      d.error(v.place, "field " + v.field + ": " + reason);
      ok = false;
      continue;
    }
    record->replace(static_cast<std::size_t>(field->place), bytes.size(), bytes);
  }
  return ok;
}

// The lines of `field value` pairs of a statement.
void add_pairs(const Statement& s, std::vector<SeedValue>* values, Diagnostics& d) {
  // A pair written as amount=5 arrives as an option, not as words, and is refused here.
  if (s.words.size() % 2 != 0 || !s.options.empty()) {
    d.error(s.place, "fields are given as FIELD VALUE pairs (a field by its number or name)");
    return;
  }
  for (std::size_t i = 0; i < s.words.size(); i += 2) values->push_back({s.place, s.words[i], s.words[i + 1]});
}

// The reverse of encode_value for one field. An empty result means a cleared value or a type with
// no written form, and print_values then leaves the field out.
std::string value_text(const qvdefs::Field& f, const std::string& bytes) {
  char text[64];
  switch (f.type) {
    case 'T': {
      std::string t = bytes;
      while (!t.empty() && t.back() == ' ') t.pop_back();
      return t.empty() ? "" : quote(t);
    }
    case 'D': {
      double v = get_le_double(bytes.data());
      if (v == 0) return "";
      std::snprintf(text, sizeof text, "%.4f", v);
      return text;
    }
    case 'F': {
      auto n = static_cast<int32_t>(get_be32(bytes.data()));
      if (n == 0) return "";
      // Widened before negating, since -2147483648 has no positive int32_t. The sign is printed
      // apart because the division loses it for small values: -5 gives -0.0005.
      long long a = n < 0 ? -static_cast<long long>(n) : n;
      std::snprintf(text, sizeof text, "%s%lld.%04lld", n < 0 ? "-" : "", a / 10000, a % 10000);
      return text;
    }
    case 'I':
      return get_be16(bytes.data()) ? std::to_string(static_cast<int16_t>(get_be16(bytes.data()))) : "";
    case 'L':
      return get_be32(bytes.data()) ? std::to_string(static_cast<int32_t>(get_be32(bytes.data()))) : "";
    case 'J': {
      auto days = static_cast<int32_t>(get_be32(bytes.data()));
      if (days == 0) return "";
      std::string date = days_to_date_text(days);
      // The date form is used only if it reads back as the same day; otherwise the day number is
      // printed, which keeps the value exact.
      if (date_text_to_days(date.c_str()) == days) return quote(date);
      return std::to_string(days);
    }
    case 'Y':
      return bytes[0] ? std::to_string(static_cast<uint8_t>(bytes[0])) : "";
    default:
      return "";
  }
}

std::string print_values(const qvdefs::MasterFile& m, int record_type, const std::string& record) {
  std::string out;
  for (const Placed& p : placed_layout(m, record_type)) {
    if (record_type == 1 && p.field.number <= 4) continue;
    // A record shorter than its layout ends the listing here, so an empty image gives no lines.
    if (p.place + length_of(p.field) > static_cast<int>(record.size())) break;
    std::string v = value_text(p.field, record.substr(static_cast<std::size_t>(p.place),
                                                      static_cast<std::size_t>(length_of(p.field))));
    if (!v.empty()) out += "  " + std::to_string(p.field.number) + " " + v + "\n";
  }
  return out;
}

}  // namespace

void parse_seed(const std::vector<SourceLine>& lines, std::size_t first, SeedSource* seed, Diagnostics& d) {
  // Points at the section that takes the next pairs, null until control or record is seen. Adding
  // a record can move the vector's elements, so the pointer is set anew after each push_back.
  std::vector<SeedValue>* values = nullptr;
  for (std::size_t i = first; i < lines.size(); ++i) {
    Statement s;
    if (!parse_statement(lines[i], &s, d) || s.empty()) continue;
    if (s.words.size() == 1 && s.keyword() == "control") {
      values = &seed->control;
      continue;
    }
    if (s.words.size() == 1 && s.keyword() == "record") {
      seed->records.push_back({s.place, {}});
      values = &seed->records.back().values;
      continue;
    }
    if (!values) {
      d.error(s.place, "fields come under control or record");
      continue;
    }
    add_pairs(s, values, d);
  }
}

bool encode_seeds(const std::vector<const SeedSource*>& seeds, const DictionarySource& dict,
                  const qvdefs::MasterFile& m, SeededFile* out, Diagnostics& d) {
  // The result compares error counts, so errors already in d do not fail this file.
  int errors = d.error_count();
  out->control = cleared_record(m, 1);
  std::vector<SeedValue> control;
  // The control fields of all sources go through a single apply_values call, so a field set in two
  // sources is reported as given twice.
  for (const SeedSource* s : seeds) control.insert(control.end(), s->control.begin(), s->control.end());
  apply_values(control, dict, m, 1, &out->control, d);
  for (const SeedSource* s : seeds) {
    for (const SeedRecord& r : s->records) {
      std::string record = cleared_record(m, 2);
      if (!apply_values(r.values, dict, m, 2, &record, d)) continue;
      if (looks_free(record)) {
        d.error(r.place, "the record begins with six 0xFF bytes: it would read as a free record");
        continue;
      }
      out->records.push_back(record);
    }
  }
  // Only records that encoded without error are counted. The total spans all sources, and the
  // message is placed at the last one.
  if (static_cast<int64_t>(out->records.size()) > m.capacity && !seeds.empty())
    d.error(seeds.back()->place, "file " + std::to_string(m.file_number) + " holds " + std::to_string(m.capacity) +
                                     " records; the seeds give " + std::to_string(out->records.size()));
  return d.error_count() == errors;
}

bool write_seeds(const std::string& path, const std::string& dictionary_path, const qvdefs::MasterFile& m,
                 const SeededFile& seeded, std::string* error) {
  {
    // Opening for both in and out keeps the existing contents and fails if the file does not
    // exist. Bytes not written here, such as unused records, stay as they are.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    if (!file) {
      *error = "cannot open " + path;
      return false;
    }
    auto write_at = [&](uint64_t offset, const std::string& bytes) {
      file.seekp(static_cast<std::streamoff>(offset));
      file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };
    auto length = static_cast<uint64_t>(qvdefs::record_length_of(m));
    auto count = static_cast<uint32_t>(seeded.records.size());
    std::string control = seeded.control;
    // With two records and a capacity of 4 the header numbers are 3, 2, 4 and 2.
    put_be32(&control[0], count + 1);
    put_be32(&control[4], count);
    put_be32(&control[8], static_cast<uint32_t>(m.capacity));
    put_be32(&control[12], count);
    write_at(0, control);
    for (uint32_t n = 1; n <= count; ++n) write_at(n * length, seeded.records[n - 1]);
    // Closing flushes the stream, so the check after it also catches late write errors, and the
    // index rebuild finds the records in the file.
    file.close();
    if (!file) {
      *error = "writing " + path + " failed";
      return false;
    }
  }
  if (m.indexes.empty()) return true;
  // The index parts are built from the records by the suite's index rebuild.
  qvtools::set_up_library_for_tool();
  qvtools::DictionaryDef dictionary;
  qvtools::Report report;
  const qvtools::FileDef* master = nullptr;
  // master stays null if the dictionary cannot be read, which leads to the error below. The
  // records are already in the file by then.
  if (qvtools::read_dictionary(dictionary_path, &dictionary, &report)) master = dictionary.file(m.file_number);
  if (master && qvtools::rebuild_indexes(dictionary, *master, path, 0, &report)) return true;
  *error = report.errors.empty() ? "the indexes of " + path + " cannot be built" : report.errors.front();
  return false;
}

std::string print_seeds(const std::string& module, const std::string& company, const qvdefs::MasterFile& m,
                        const std::string& data) {
  auto length = static_cast<int>(qvdefs::record_length_of(m));
  std::string control = print_values(m, 1, record_at(data, length, 0));
  std::string records;
  FileHeader h = read_header(data);
  // Free records are passed over, so numbers close up when the output is compiled: if record 2 is
  // free, record 3 is seeded again as record 2.
  for (uint32_t n = 1; n <= h.highest; ++n) {
    std::string r = record_at(data, length, n);
    if (r.empty() || looks_free(r)) continue;
    // The word record is written even when no field follows, so a record in use with cleared
    // fields is kept.
    records += "record\n" + print_values(m, 2, r);
  }
  if (control.empty() && records.empty()) return "";
  std::string out = "seed " + module + " " + company + " " + std::to_string(m.file_number) + "\n";
  if (!control.empty()) out += "control\n" + control;
  return out + records;
}

}  // namespace qvdef

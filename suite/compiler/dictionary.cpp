/*
 * Converts dictionaries between source statements, an in-memory model and 148-byte records, and
 * keeps a catalog of their files and fields. parse_dictionary builds the model and
 * check_dictionary_source then tests it, first file by file and then as a whole. In the other
 * direction decode_dictionary rebuilds the model, read_data_file_sizes adds the capacities and
 * index sizes that only a data file holds, and print_dictionary writes the source. Record type 1
 * means control and 2 means data throughout, in the parser, the catalog and the decoder.
 */
#include "suite/compiler/dictionary.h"

#include <algorithm>
#include <cctype>

#include "lib/data/dictionary.h"
#include "lib/text/byte_order.h"
#include "suite/compiler/records.h"

namespace qvdef {

namespace {

// The first character must be a small letter, so a name cannot be mistaken for a key mark P or S
// or for a field number.
bool is_name(const std::string& word) {
  if (word.empty() || !std::islower(static_cast<unsigned char>(word[0]))) return false;
  for (char c : word)
    if (!std::islower(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c)) && c != '-')
      return false;
  return true;
}

// "T30", "D", "I2": the type letter and its length (0 = the type's own).
bool parse_field_type(const std::string& word, char* type, int* length) {
  if (word.empty() || std::string("DFIJLTY").find(word[0]) == std::string::npos) return false;
  *type = word[0];
  long n = 0;
  if (word.size() > 1 && !parse_number(word.substr(1), 1, 255, &n)) return false;
  // A type with a fixed length may be written with or without it, but a different length is
  // refused; a type without one must state it. "T30" gives 30, while a bare "D" gives 0, so code
  // that needs the real size falls back to fixed_field_length.
  int fixed = fixed_field_length(*type);
  if (fixed != 0 && n != 0 && n != fixed) return false;
  if (fixed == 0 && n == 0) return false;
  *length = static_cast<int>(n);
  return true;
}

// Splits at commas and accepts numbers from 1 to 32767. For "5,12" the first comma is at 1, giving
// 5 and a new start of 2; no further comma is found, so the rest gives 12 and ends the loop. On
// failure the numbers before the bad piece are returned, and the caller must look at ok.
std::vector<int16_t> parse_number_list(const std::string& text, bool* ok) {
  std::vector<int16_t> out;
  std::size_t start = 0;
  *ok = true;
  for (;;) {
    std::size_t comma = text.find(',', start);
    long n;
    if (!parse_number(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start), 1, 32767,
                      &n)) {
      *ok = false;
      return out;
    }
    out.push_back(static_cast<int16_t>(n));
    if (comma == std::string::npos) return out;
    start = comma + 1;
  }
}

}  // namespace

// Works as a small state machine: a file statement sets master, control or data sets layout, and
// field lines go to the layout last opened. A statement in error is reported and skipped, so
// parsing reaches the end of the source.
void parse_dictionary(const std::vector<SourceLine>& lines, std::size_t first, DictionarySource* src,
                      Diagnostics& d) {
  qvdefs::MasterFile* master = nullptr;
  std::vector<qvdefs::Field>* layout = nullptr;
  int layout_type = 0;
  for (std::size_t i = first; i < lines.size(); ++i) {
    Statement s;
    if (!parse_keyword_statement(lines[i], &s, d)) continue;
    const std::string& k = s.keyword();
    Options o(s, d);
    long n;
    if (k == "work-files") {
      long path = 0;
      if (s.words.size() != 1 || !o.find("path")) {
        d.error(s.place, "expected: work-files path=N (the path-table entry of the station work files)");
        continue;
      }
      if (o.number("path", 0, 255, &path) && o.finish()) src->dictionary.work_path_index = static_cast<uint8_t>(path);
      continue;
    }
    if (k == "file") {
      long capacity = 0, path = 0, length = 0;
      if (s.words.size() != 2 || !parse_number(s.words[1], 1, 99, &n)) {
        d.error(s.place, "expected: file N (1-99) capacity=RECORDS [path=N] [length=BYTES]");
        // After a bad file statement no file is current. Its fields and indexes then raise errors
        // instead of joining the file before it.
        master = nullptr;
        continue;
      }
      if (!o.number("capacity", 1, 0x7FFFFFFF, &capacity) || !o.number("path", 0, 255, &path) ||
          !o.number("length", 0, 32767, &length) || !o.finish()) {
        master = nullptr;
        continue;
      }
      // The option's range starts at 1, so 0 here means that capacity= was left out.
      if (capacity == 0) {
        d.error(s.place, "file " + s.words[1] + " needs its capacity (capacity=)");
        master = nullptr;
        continue;
      }
      qvdefs::MasterFile m;
      m.file_number = static_cast<uint8_t>(n);
      m.capacity = static_cast<int32_t>(capacity);
      m.path_index = static_cast<uint8_t>(path);
      m.record_length = static_cast<int16_t>(length);
      src->dictionary.files.push_back(m);
      src->file_places.push_back(s.place);
      // Taken only after push_back, since growing the vector may move the earlier files. For the
      // same reason layout, which points into the previous file, is cleared on the next line.
      master = &src->dictionary.files.back();
      layout = nullptr;
      continue;
    }
    if (!master) {
      d.error(s.place, k + " comes before any file");
      continue;
    }
    if (k == "control" || k == "data") {
      // The section is opened even after this error, so the fields under it do not each raise
      // another one.
      if (s.words.size() != 1 || !s.options.empty()) d.error(s.place, k + " stands alone; its fields follow");
      layout = k == "control" ? &master->control : &master->data;
      layout_type = k == "control" ? 1 : 2;
      continue;
    }
    if (k == "index") {
      qvdefs::IndexPart part;
      // These values stand when an option is absent: 0 for fanout, node and capacity, and 9 for
      // depth.
      long fanout = 0, node = 0, capacity = 0, depth = 9;
      bool ok = s.words.size() == 3 && parse_number(s.words[1], 1, 99, &n) &&
                (s.words[2] == "primary" || s.words[2] == "secondary");
      const std::string* keys = o.find("keys");
      if (!ok || !keys) {
        d.error(s.place, "expected: index N (1-99) primary|secondary keys=FIELD,FIELD... [fanout=M] [node=BYTES] "
                         "[capacity=NODES] [depth=D]");
        continue;
      }
      part.key_fields = parse_number_list(*keys, &ok);
      if (!ok) {
        d.error(s.place, "keys= lists field numbers divided by commas");
        continue;
      }
      if (!o.number("fanout", 0, 32767, &fanout) || !o.number("node", 0, 32767, &node) ||
          !o.number("capacity", 0, 0x7FFFFFFF, &capacity) || !o.number("depth", 1, 9, &depth) || !o.finish())
        continue;
      part.file_number = static_cast<uint8_t>(n);
      part.type = s.words[2] == "primary" ? 'P' : 'S';
      part.fanout = static_cast<int16_t>(fanout);
      part.node_size = static_cast<int16_t>(node);
      part.capacity = static_cast<int32_t>(capacity);
      part.max_depth = static_cast<int16_t>(depth);
      master->indexes.push_back(part);
      continue;
    }
    // A statement whose first word is a number is a field. It is tried after the fixed keywords,
    // which are not numbers.
    if (parse_number(k, 1, 32767, &n)) {
      if (!layout) {
        d.error(s.place, "a field comes under control or data");
        continue;
      }
      qvdefs::Field f;
      f.number = static_cast<int16_t>(n);
      int length = 0;
      if (s.words.size() < 2 || !parse_field_type(s.words[1], &f.type, &length) || !s.options.empty()) {
        d.error(s.place, "expected: NUMBER TYPE [P|S] [name], the type as T30, D, F, I, J, L or Y");
        continue;
      }
      f.length = static_cast<uint8_t>(length);
      std::size_t w = 2;
      if (w < s.words.size() && (s.words[w] == "P" || s.words[w] == "S")) {
        // Only data fields can carry a mark, because index keys are looked up among the data
        // fields.
        if (layout_type == 1) {
          d.error(s.place, "the control record has no key fields");
          continue;
        }
        f.mark = s.words[w++][0];
      }
      // An optional name must be the last word; whatever follows it makes the statement an error.
      if (w < s.words.size()) {
        if (!is_name(s.words[w]) || w + 1 != s.words.size()) {
          d.error(s.place, "a field's name is one word of small letters, digits and '-'");
          continue;
        }
        // Names are kept per file and cover both sections, so a control field and a data field of
        // one file cannot share a name.
        auto& names = src->names[master->file_number];
        if (names.count(s.words[w])) {
          d.error(s.place, "file " + std::to_string(master->file_number) + " names two fields " + s.words[w]);
          continue;
        }
        names[s.words[w]] = {layout_type, f.number};
      }
      layout->push_back(f);
      continue;
    }
    d.error(s.place, "unknown statement " + k + " (work-files, file, control, data, index, or a field)");
  }
}

// Each file is first checked alone, so that a problem is reported at that file's own statement.
// file_places and dictionary.files are filled together and must keep the same order.
void check_dictionary_source(const DictionarySource& src, Diagnostics& d) {
  int errors = d.error_count();
  for (std::size_t i = 0; i < src.dictionary.files.size(); ++i) {
    qvdefs::Dictionary one{{src.dictionary.files[i]}, src.dictionary.work_path_index};
    std::string problem = qvdefs::check_dictionary(one);
    if (!problem.empty()) d.error(src.file_places[i], problem);
  }
  // Compares the count with the one at entry, because d may already hold errors from elsewhere.
  // The check of the whole dictionary runs only when each file passed, which avoids reporting the
  // same problem twice.
  if (d.error_count() != errors) return;
  std::string problem = qvdefs::check_dictionary(src.dictionary);
  if (!problem.empty()) d.error(src.place, "dictionary " + src.module + " " + src.company + ": " + problem);
}

// emplace keeps an entry that is already there. When several dictionaries of one module are added,
// the first definition of a file or field therefore stays.
void DictionaryCatalog::add(const DictionarySource& src) {
  auto& files = files_[src.module];
  auto& fields = fields_[src.module];
  for (const qvdefs::MasterFile& m : src.dictionary.files) {
    files.emplace(m.file_number, CatalogFile{'M', 0});
    // Control fields 1 to 4 are entered for each master file without being declared. They go in
    // before the declared fields, so a declaration with one of these numbers does not replace
    // them.
    for (int n = 1; n <= 4; ++n) fields.emplace(std::make_tuple(m.file_number, 1, n), CatalogField{'L', 4});
    for (const qvdefs::Field& f : m.control)
      fields.emplace(std::make_tuple(m.file_number, 1, f.number),
                     CatalogField{f.type, f.length ? f.length : fixed_field_length(f.type)});
    for (const qvdefs::Field& f : m.data)
      fields.emplace(std::make_tuple(m.file_number, 2, f.number),
                     CatalogField{f.type, f.length ? f.length : fixed_field_length(f.type)});
    // An index part is entered under its own file number and points back to its master file; a
    // master has 0 there.
    for (const qvdefs::IndexPart& p : m.indexes) files.emplace(p.file_number, CatalogFile{'K', m.file_number});
  }
}

bool DictionaryCatalog::has_module(const std::string& module) const { return files_.count(module) != 0; }

// The pointer goes to an entry inside the map and stays valid while more dictionaries are added.
// An unknown module or number gives nullptr.
const CatalogFile* DictionaryCatalog::file(const std::string& module, int number) const {
  auto m = files_.find(module);
  if (m == files_.end()) return nullptr;
  auto f = m->second.find(number);
  return f == m->second.end() ? nullptr : &f->second;
}

const CatalogField* DictionaryCatalog::field(const std::string& module, int file, int record_type, int number) const {
  auto m = fields_.find(module);
  if (m == fields_.end()) return nullptr;
  auto f = m->second.find(std::make_tuple(file, record_type, number));
  return f == m->second.end() ? nullptr : &f->second;
}

// Reads in two steps: the loop gathers masters and index parts separately by file number, and the
// join at the end gives each index its node size and keys.
bool decode_dictionary(const std::string& bytes, qvdefs::Dictionary* dictionary, std::string* error) {
  *dictionary = qvdefs::Dictionary{};
  const std::size_t length = kDictionaryRecordLength;
  if (bytes.size() < 2 * length || bytes.size() % length) {
    *error = "a dictionary holds 148-byte records: its header, its files and its trailer";
    return false;
  }
  FileHeader h = read_header(bytes);
  // Record 0 is the header and record h.highest is the trailer, so highest must be below the
  // record count: a file of 5 records allows at most 4.
  if (h.highest < 1 || h.highest >= bytes.size() / length) {
    *error = "the header names more records than the file holds";
    return false;
  }
  struct Part {
    int16_t node_size = 0;
    std::vector<int16_t> keys;
  };
  // Ordered maps, so the files come out by ascending file number whatever the order of their
  // records.
  std::map<int, Part> parts;
  std::map<int, qvdefs::MasterFile> masters;
  for (uint32_t n = 1; n < h.highest; ++n) {
    std::string r = record_at(bytes, static_cast<int>(length), n);
    int file = byte_at(r, kDictFileNumber), type = byte_at(r, kDictRecordType);
    if (type == 0) {
      // A type 0 record describes a file. For a master it lists up to seven index pairs of file
      // number and type; for an index part the length field holds the node size instead.
      if (r[kDictKind] == 'M') {
        qvdefs::MasterFile& m = masters[file];
        m.file_number = static_cast<uint8_t>(file);
        m.record_length = static_cast<int16_t>(get_be16(&r[kDictRecordLength]));
        m.path_index = byte_at(r, kDictPathIndex);
        for (int i = 0; i < 7 && r[kDictIndexPairs + 2 * i] != '\0'; ++i) {
          qvdefs::IndexPart p;
          p.file_number = byte_at(r, kDictIndexPairs + 2 * i);
          p.type = r[kDictIndexPairs + 2 * i + 1];
          m.indexes.push_back(p);
        }
      } else {
        parts[file].node_size = static_cast<int16_t>(get_be16(&r[kDictRecordLength]));
      }
      continue;
    }
    // The count comes from the file, so it is held to the limit of entries in one record before it
    // drives the loop.
    int count = std::min<int>(get_be16(&r[kDictEntryCount]), kDictEntryLimit);
    for (int i = 0; i < count; ++i) {
      // An entry holds the field number in bytes 0 and 1, high byte first, then the mark, the type
      // and the length.
      const char* e = &r[kDictEntries + kDictEntrySize * i];
      qvdefs::Field f;
      f.number = static_cast<int16_t>(get_be16(e));
      f.mark = e[2] == 'P' || e[2] == 'S' ? e[2] : 0;
      f.type = e[3];
      f.length = static_cast<uint8_t>(e[4]);
      // Whether fields belong to a master or are the keys of an index part depends on masters
      // already holding the file, so a master's type 0 record has to come before its field
      // records.
      if (masters.count(file)) {
        // Control fields 1 to 4 are dropped because they are implied, just as the catalog enters
        // them by itself.
        if (type == 1 && f.number > 4) masters[file].control.push_back(f);
        if (type == 2) masters[file].data.push_back(f);
      } else {
        parts[file].keys.push_back(f.number);
      }
    }
  }
  for (auto& [number, m] : masters) {
    for (qvdefs::IndexPart& p : m.indexes) {
      // An index part without records of its own gets a node size of 0 and no keys, as the map
      // lookup creates an empty Part.
      p.node_size = parts[p.file_number].node_size;
      p.key_fields = parts[p.file_number].keys;
    }
    dictionary->files.push_back(m);
  }
  dictionary->work_path_index = byte_at(record_at(bytes, static_cast<int>(length), h.highest), kDictWorkPathIndex);
  return true;
}

// Walks the data file in the order of m->indexes, which must match the order of the parts in the
// file. The capacity and node size of one part decide where the next begins.
bool read_data_file_sizes(const std::string& data, qvdefs::MasterFile* m, std::string* error) {
  std::size_t record = static_cast<std::size_t>(qvdefs::record_length_of(*m));
  if (data.size() < 16) {
    *error = "the data file has no header";
    return false;
  }
  m->capacity = static_cast<int32_t>(get_be32(&data[8]));
  // The master area takes its capacity plus three records: with capacity 100 and 50-byte records
  // the first index part begins at 103 * 50 = 5150.
  std::size_t base = (static_cast<std::size_t>(m->capacity) + 3) * record;
  for (qvdefs::IndexPart& p : m->indexes) {
    // Tested for each part before its header fields, the last of which ends at byte 27, are read.
    if (base + 32 > data.size()) {
      *error = "the data file ends before index part " + std::to_string(p.file_number);
      return false;
    }
    p.capacity = static_cast<int32_t>(get_be32(&data[base + 8]));
    p.fanout = static_cast<int16_t>(get_be16(&data[base + 24]));
    p.max_depth = static_cast<int16_t>(get_be16(&data[base + 26]));
    base += (static_cast<std::size_t>(p.capacity) + 3) * static_cast<std::size_t>(p.node_size);
  }
  return true;
}

std::string print_dictionary(const std::string& module, const std::string& company, const qvdefs::Dictionary& d) {
  std::string out = "dictionary " + module + " " + company + "\n";
  out += "work-files path=" + std::to_string(d.work_path_index) + "\n";
  auto field_line = [](const qvdefs::Field& f) {
    std::string line = "  " + std::to_string(f.number) + " " + f.type;
    // Only types without a fixed length print one, as in "T30" against "D", which parse_field_type
    // reads back.
    if (fixed_field_length(f.type) == 0) line += std::to_string(f.length);
    if (f.mark) line += std::string(" ") + f.mark;
    return line + "\n";
  };
  for (const qvdefs::MasterFile& m : d.files) {
    // A copy with no record length set shows what record_length_of gives by default; length= is
    // printed only where the stored value differs from that.
    qvdefs::MasterFile plain = m;
    plain.record_length = 0;
    // The capacity is still 0 when no data file was read, and then the index capacity and depth
    // are left out as well.
    bool sized = m.capacity > 0;
    // Without its data file (company "00") the dictionary alone keeps the
    // node sizes; any capacity and the fullest fan-out of the node give them.
    out += "\nfile " + std::to_string(m.file_number) + " capacity=" + std::to_string(sized ? m.capacity : 1);
    if (m.path_index) out += " path=" + std::to_string(m.path_index);
    if (m.record_length != qvdefs::record_length_of(plain)) out += " length=" + std::to_string(m.record_length);
    out += "\n";
    if (!m.control.empty()) out += "control\n";
    for (const qvdefs::Field& f : m.control) out += field_line(f);
    if (!m.data.empty()) out += "data\n";
    for (const qvdefs::Field& f : m.data) out += field_line(f);
    for (const qvdefs::IndexPart& p : m.indexes) {
      out += "index " + std::to_string(p.file_number) + (p.type == 'P' ? " primary" : " secondary") + " keys=";
      int key_length = 4;
      for (std::size_t k = 0; k < p.key_fields.size(); ++k) {
        out += (k ? "," : "") + std::to_string(p.key_fields[k]);
        // Key fields are given by number, so their sizes are looked up among the data fields and
        // added to the starting 4.
        for (const qvdefs::Field& f : m.data)
          if (f.number == p.key_fields[k]) key_length += f.length ? f.length : fixed_field_length(f.type);
      }
      // Without a data file the fan-out is worked out from the node size, rounded down. For a
      // 512-byte node and key fields of 10 bytes, key_length is 14 and the result is 506 / 18 =
      // 28.
      int fanout = sized ? p.fanout : (p.node_size - 6) / (key_length + 4);
      out += " fanout=" + std::to_string(fanout) + " node=" + std::to_string(p.node_size);
      if (sized) out += " capacity=" + std::to_string(p.capacity) + " depth=" + std::to_string(p.max_depth);
      out += "\n";
    }
  }
  return out;
}

}  // namespace qvdef

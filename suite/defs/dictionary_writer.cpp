// The dictionary "%s%4s%2sFR.DAT": 148-byte records, numbers high byte
// first. Record 0 is the header; then, in order of (file number, record
// type), each file's file record and field records; the trailer is last.
#include <algorithm>
#include <string>
#include <vector>

#include "lib/data/dictionary.h"
#include "lib/text/byte_order.h"
#include "suite/defs/defs.h"
#include "suite/defs/field_length.h"

namespace qvdefs {

namespace {

constexpr std::size_t kRecord = kDictionaryRecordLength;
constexpr int kEntriesPerRecord = 23;

// Offsets of the file record and the field records.
constexpr int kRecordLength = 2;
constexpr int kFieldCount = 20;
constexpr int kKeyAreaLength = 24;
constexpr int kPathIndex = 28;
constexpr int kKind = 31;
constexpr int kMasterNumber = 32;
constexpr int kIndexPairs = 34;
constexpr int kContinues = 2;
constexpr int kEntries = 4;
constexpr int kEntryCount = 146;

std::string blank_record() { return std::string(kRecord, '\0'); }

uint8_t* at(std::string& record, int offset) { return reinterpret_cast<uint8_t*>(record.data()) + offset; }

// The field records of one layout, 23 entries to a record; the first starts
// the layout at buffer offset 0, the others continue it.
void add_field_records(uint8_t file, uint8_t type, const std::vector<Field>& fields, bool with_marks,
                       std::vector<std::string>* records) {
  for (std::size_t first = 0; first < fields.size(); first += kEntriesPerRecord) {
    std::string r = blank_record();
    r[0] = static_cast<char>(file);
    r[1] = static_cast<char>(type);
    r[kContinues] = first == 0 ? 0 : 1;
    std::size_t count = std::min<std::size_t>(kEntriesPerRecord, fields.size() - first);
    for (std::size_t i = 0; i < count; ++i) {
      const Field& f = fields[first + i];
      uint8_t* e = at(r, kEntries + 6 * static_cast<int>(i));
      put_be16(e, static_cast<uint16_t>(f.number));
      e[2] = with_marks && (f.mark == 'P' || f.mark == 'S') ? static_cast<uint8_t>(f.mark) : 0;
      e[3] = static_cast<uint8_t>(f.type);
      e[4] = field_length(f);
    }
    put_be16(at(r, kEntryCount), static_cast<uint16_t>(count));
    records->push_back(r);
  }
}

std::vector<Field> control_layout(const MasterFile& m) {
  std::vector<Field> fields = {{1, 'L', 4, 0}, {2, 'L', 4, 0}, {3, 'L', 4, 0}, {4, 'L', 4, 0}};
  fields.insert(fields.end(), m.control.begin(), m.control.end());
  return fields;
}

int key_area_length(const MasterFile& m) {
  int total = 0;
  for (const Field& f : m.data)
    if (f.mark == 'P' || f.mark == 'S') total += field_length(f);
  return total;
}

// The records of one file number, sorted into place afterwards.
struct FileRecords {
  uint8_t number;
  std::vector<std::string> records;
};

FileRecords master_records(const MasterFile& m) {
  FileRecords out{m.file_number, {}};
  std::string r = blank_record();
  r[0] = static_cast<char>(m.file_number);
  std::vector<Field> control = control_layout(m);
  put_be16(at(r, kRecordLength), static_cast<uint16_t>(record_length_of(m)));
  put_be16(at(r, kFieldCount), static_cast<uint16_t>(control.size() + m.data.size()));
  put_be16(at(r, kKeyAreaLength), static_cast<uint16_t>(key_area_length(m)));
  r[kPathIndex] = static_cast<char>(m.path_index);
  r[kKind] = 'M';
  for (std::size_t i = 0; i < m.indexes.size(); ++i) {
    r[kIndexPairs + 2 * static_cast<int>(i)] = static_cast<char>(m.indexes[i].file_number);
    r[kIndexPairs + 2 * static_cast<int>(i) + 1] = m.indexes[i].type;
  }
  out.records.push_back(r);
  add_field_records(m.file_number, 1, control, false, &out.records);
  add_field_records(m.file_number, 2, m.data, true, &out.records);
  return out;
}

FileRecords index_records(const MasterFile& m, const IndexPart& part, const IndexSizing& sizing) {
  FileRecords out{part.file_number, {}};
  std::string r = blank_record();
  r[0] = static_cast<char>(part.file_number);
  put_be16(at(r, kRecordLength), static_cast<uint16_t>(sizing.node_size));
  put_be16(at(r, kFieldCount), static_cast<uint16_t>(part.key_fields.size()));
  r[kPathIndex] = static_cast<char>(m.path_index);
  r[kKind] = 'K';
  r[kMasterNumber] = static_cast<char>(m.file_number);
  out.records.push_back(r);
  // The key definition names master fields by number, with their type and
  // length; its marks are not read.
  std::vector<Field> key;
  for (int16_t number : part.key_fields)
    for (const Field& f : m.data)
      if (f.number == number) key.push_back(Field{f.number, f.type, field_length(f), 0});
  add_field_records(part.file_number, 1, key, false, &out.records);
  return out;
}

}  // namespace

bool dictionary_bytes(const Dictionary& dictionary, std::string* bytes, std::string* error) {
  std::string problem = check_dictionary(dictionary);
  if (!problem.empty()) {
    *error = problem;
    return false;
  }
  std::vector<FileRecords> files;
  for (const MasterFile& m : dictionary.files) {
    files.push_back(master_records(m));
    for (const IndexPart& part : m.indexes) {
      IndexSizing sizing;
      size_index(m, part, &sizing, error);
      files.push_back(index_records(m, part, sizing));
    }
  }
  // Sorted by file number; within a file the records are already in order.
  std::stable_sort(files.begin(), files.end(),
                   [](const FileRecords& a, const FileRecords& b) { return a.number < b.number; });
  std::vector<std::string> records;
  for (const FileRecords& f : files) records.insert(records.end(), f.records.begin(), f.records.end());
  std::string trailer = blank_record();
  trailer[0] = static_cast<char>(0xFF);  // sorts after every file
  trailer[kPathIndex] = static_cast<char>(dictionary.work_path_index);
  records.push_back(trailer);

  std::string header = blank_record();
  uint32_t highest = static_cast<uint32_t>(records.size());
  put_be32(at(header, 0), highest + 1);
  put_be32(at(header, 4), highest);
  put_be32(at(header, 8), highest);
  put_be32(at(header, 12), highest);
  bytes->clear();
  bytes->reserve((records.size() + 1) * kRecord);
  *bytes += header;
  for (const std::string& r : records) *bytes += r;
  return true;
}

std::string dictionary_file_name(const std::string& module, const std::string& company) {
  return module + company + "FR.DAT";
}

}  // namespace qvdefs

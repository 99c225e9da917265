/*
 * Turns a module's dictionary bytes into file and field definitions, then uses them to find the
 * regions of a data file and to build index keys from its records. The calls build on each other:
 * read_dictionary fills the definitions, find_regions follows them through an open DataFile, and
 * scan_master takes those regions and reads the records in batches. Data file bytes pass through
 * DataFile, which splits long transfers, waits out locks and lays a pending journal's old bytes
 * over what it read. The remaining functions work out file names and directories or format bytes.
 */
#include "suite/tools/file_model.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "lib/data/dictionary.h"
#include "lib/data/file_table.h"
#include "lib/data/journal.h"
#include "lib/data/record_manager.h"
#include "lib/text/byte_order.h"
#include "lib/text/file_status.h"

namespace qvtools {

namespace {

constexpr int kDictRecord = kDictionaryRecordLength;
// Tries of a locked read, a brief pause apart: about a second in all.
constexpr int kLockedReadTries = 500;

std::string base_name(const std::string& path) {
  std::size_t cut = path.rfind('/');
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

// Copies the entries in dictionary order, which is also the order in which record_key joins the
// key fields.
std::vector<FieldDef> FileDef::layout(uint8_t record_type) const {
  std::vector<FieldDef> out;
  for (const FieldDef& f : fields)
    if (f.record_type == record_type) out.push_back(f);
  return out;
}

// The pointer leads into fields, so it holds only while that vector is unchanged. The first entry
// wins when a number occurs twice.
const FieldDef* FileDef::field(uint8_t record_type, int16_t number) const {
  for (const FieldDef& f : fields)
    if (f.record_type == record_type && f.number == number) return &f;
  return nullptr;
}

const FileDef* DictionaryDef::file(uint8_t number) const {
  for (const FileDef& f : files)
    if (f.number == number) return &f;
  return nullptr;
}

std::vector<std::pair<uint8_t, char>> DictionaryDef::parts(const FileDef& master) const {
  std::vector<std::pair<uint8_t, char>> out;
  for (const auto& pair : master.pairs) {
    // The list ends at the first pair whose file number is 0 or 0xFF; pairs after it are not
    // looked at, even when they are filled.
    if (pair[0] == 0 || pair[0] == 0xFF) break;
    out.emplace_back(pair[0], static_cast<char>(pair[1]));
  }
  return out;
}

bool split_file_name(const std::string& path, std::string* module, std::string* company, int* number) {
  std::string name = base_name(path);
  // Twelve characters are four of module, two of company, two of number and ".DAT". "ABCD0112.DAT"
  // gives "ABCD", "01" and 12.
  if (name.size() != 12 || name.substr(8) != ".DAT") return false;
  *module = name.substr(0, 4);
  *company = name.substr(4, 2);
  std::string tail = name.substr(6, 2);
  if (tail == "FR") {
    *number = 0;
    return true;
  }
  if (tail[0] < '0' || tail[0] > '9' || tail[1] < '0' || tail[1] > '9') return false;
  *number = (tail[0] - '0') * 10 + (tail[1] - '0');
  return true;
}

// Adds to d->files without emptying it, so the caller passes a fresh DictionaryDef. An odd file
// size is reported but reading goes on with the whole records; a missing file, fewer than two
// records or a bad header count ends it with false.
bool read_dictionary(const std::string& path, DictionaryDef* d, Report* report) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    report->error(path + ": cannot be read");
    return false;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int number = 0;
  // split_file_name may have set module and company before it refuses the last two characters, so
  // both are cleared again here.
  if (!split_file_name(path, &d->module, &d->company, &number) || number != 0) {
    d->module.clear();
    d->company.clear();
  }
  if (bytes.size() % kDictRecord != 0) report->error("dictionary: its size " + std::to_string(bytes.size()) +
                                                     " is not a multiple of 148");
  if (bytes.size() < 2 * kDictRecord) {
    report->error("dictionary: no records");
    return false;
  }
  auto record = [&](int32_t n) { return reinterpret_cast<const uint8_t*>(bytes.data()) + n * kDictRecord; };
  int32_t records = static_cast<int32_t>(bytes.size() / kDictRecord);
  d->highest = static_cast<int32_t>(get_be32(record(0) + 12));
  // This bound keeps record(d->highest) and every record of the loop below inside the bytes read.
  if (d->highest < 1 || d->highest >= records) {
    report->error("dictionary: its header names " + std::to_string(d->highest) + " records, the file holds " +
                  std::to_string(records - 1));
    return false;
  }
  // The record numbered highest supplies only this index; the loop below stops before it and does
  // not take it for a file or field record.
  d->work_path_index = record(d->highest)[28];
  FileDef* current = nullptr;
  // One place for both layouts, restarted by every record whose byte 2 is
  // 0, as the library's reader places them.
  int32_t offset = 0;
  for (int32_t n = 1; n < d->highest; ++n) {
    const uint8_t* r = record(n);
    // Byte 1 tells the records apart: 0 starts a file, 1 and 2 carry its field entries.
    if (r[1] == 0) {
      FileDef f;
      f.number = r[0];
      f.kind = static_cast<char>(r[31]);
      f.record_length = static_cast<int16_t>(get_be16(r + 2));
      f.field_count = static_cast<int16_t>(get_be16(r + 20));
      f.key_area_length = static_cast<int16_t>(get_be16(r + 24));
      f.path_index = r[28];
      f.master = r[32];
      std::memcpy(f.pairs, r + 34, sizeof f.pairs);
      f.record = n;
      d->files.push_back(f);
      // Taken anew after each push_back, because a growing vector may move its elements and leave
      // an older pointer dangling.
      current = &d->files.back();
      offset = 0;
      continue;
    }
    if (current == nullptr || r[0] != current->number) continue;  // the checker reports stray records
    uint8_t type = r[1];
    if (type > 2) continue;
    // A record with a nonzero byte 2 continues the offsets of the record before it. Entries of
    // lengths 4 and 10 get offsets 0 and 4, and the next one gets 14 even if it stands in a
    // continuation record.
    if (r[2] == 0) offset = 0;
    int entries = static_cast<int16_t>(get_be16(r + 146));
    if (entries < 0) entries = 0;
    // Entries take 6 bytes from byte 4 on, so 23 of them end at byte 142, before the count at 146.
    // A larger count would read past the entry area.
    if (entries > 23) entries = 23;
    for (int i = 0; i < entries; ++i) {
      const uint8_t* e = r + 4 + 6 * i;
      FieldDef f;
      f.number = static_cast<int16_t>(get_be16(e));
      f.record_type = type;
      f.mark = static_cast<char>(e[2]);
      f.type = static_cast<char>(e[3]);
      f.length = e[4];
      f.offset = offset;
      f.record = n;
      offset += f.length;
      current->fields.push_back(f);
    }
  }
  return true;
}

DataFile::~DataFile() {
  // The slot is also still open after a failed journal roll-back in open, and is closed here.
  if (slot_ >= 0) (void)close_file(slot_);
}

bool DataFile::open(const std::string& path, bool exclusive, std::string* error) {
  int16_t status = open_file(path.c_str(), exclusive ? 1 : 0, &slot_);
  if (status != 0) {
    *error = path + ": cannot be opened (status " + std::to_string(status) + ")";
    slot_ = -1;
    return false;
  }
  // The library opened the name with its file-name part upper-cased.
  std::string name = path;
  for (std::size_t i = name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1; i < name.size(); ++i)
    name[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[i])));
  if (exclusive) {
    // A tool that writes (the rebuild) rolls a pending journal back first,
    // or a later roll-back would put old bytes over its work.
    status = attach_journal(slot_, name.c_str());
    if (status != 0) {
      *error = path + ": its pending journal cannot be rolled back (status " + std::to_string(status) + ")";
      return false;
    }
  } else {
    // A shared open leaves the file alone and keeps the journal's image in memory, for read to
    // apply to each buffer.
    pending_found_ = read_pending_journal(name, &pending_);
  }
  std::error_code e;
  size_ = static_cast<int64_t>(std::filesystem::file_size(name, e));
  // With a size of 0 find_regions refuses the first region, so an unknown size is not mistaken for
  // a usable file.
  if (e) size_ = 0;
  // Bytes past the size the journal recorded do not count as part of the file, so a region
  // reaching into them is refused.
  if (pending_found_ && pending_.file_size < size_) size_ = pending_.file_size;
  return true;
}

// Transfers go through the library in pieces an int16 count can carry.
bool DataFile::read(int64_t offset, void* buffer, int64_t count) {
  auto* p = static_cast<uint8_t*>(buffer);
  locked_ = false;
  while (count > 0) {
    // A count of 70000 goes as 32000, 32000 and 6000.
    int16_t piece = static_cast<int16_t>(count > 32000 ? 32000 : count);
    int16_t status = seek_file(slot_, offset);
    if (status == kOk) status = read_record(p, -1, piece, slot_);
    // A station holds a record only while it is changed: about a second.
    for (int tries = 0; status == kLocked && tries < kLockedReadTries; ++tries) {
      pause_briefly();
      // Each try seeks again, so it does not depend on where the failed read left the position.
      status = seek_file(slot_, offset);
      if (status == kOk) status = read_record(p, -1, piece, slot_);
    }
    if (status != kOk) {
      locked_ = status == kLocked;
      return false;
    }
    offset += piece;
    p += piece;
    count -= piece;
  }
  // The roll-back's bytes over what was read, the last range first as the
  // roll-back writes them.
  const int64_t start = offset - (p - static_cast<uint8_t*>(buffer));
  const int64_t end = offset;
  // Going backwards lets the earliest range win where two overlap. For a read of 100 to 200 and a
  // range of 100 bytes at 150, from is 150 and to is 200: the range's first 50 bytes land at
  // buffer + 50.
  for (auto r = pending_.ranges.rbegin(); r != pending_.ranges.rend(); ++r) {
    int64_t from = std::max(start, r->offset);
    int64_t to = std::min(end, r->offset + static_cast<int64_t>(r->bytes.size()));
    if (from < to)
      std::memcpy(static_cast<uint8_t*>(buffer) + (from - start), r->bytes.data() + (from - r->offset),
                  static_cast<std::size_t>(to - from));
  }
  return true;
}

// Stops at the first piece that fails, with the pieces before it already written. Unlike read it
// does not wait for a lock, and size_ stays as open set it.
bool DataFile::write(int64_t offset, const void* buffer, int64_t count) {
  const auto* p = static_cast<const uint8_t*>(buffer);
  while (count > 0) {
    int16_t piece = static_cast<int16_t>(count > 32000 ? 32000 : count);
    if (seek_file(slot_, offset) != 0 || write_record(p, -1, piece, slot_) != 0) return false;
    offset += piece;
    p += piece;
    count -= piece;
  }
  return true;
}

bool find_regions(const DictionaryDef& dictionary, const FileDef& master, DataFile& file,
                  std::vector<Region>* regions, std::string* error) {
  regions->clear();
  Region r;
  r.file = master.number;
  r.base = 0;
  r.record_length = master.record_length;
  std::vector<std::pair<uint8_t, char>> parts = dictionary.parts(master);
  // Pass i checks region i and then prepares region i + 1, hence one pass more than there are
  // parts. The next base depends on this region's capacity, so the regions can only be found in
  // order.
  for (std::size_t i = 0; i <= parts.size(); ++i) {
    uint8_t header[16];
    // A record must hold the 16 header bytes. This also keeps the record length above zero, which
    // scan_master relies on when it divides by it.
    if (r.record_length < 16 || !file.read(r.base, header, sizeof header)) {
      *error = "the header of region " + std::to_string(i) + " at " + std::to_string(r.base) +
               (file.locked() ? " is held by another station (locked)" : " does not read");
      return false;
    }
    r.capacity = static_cast<int32_t>(get_be32(header + 8));
    if (r.capacity < 0 || r.base + (static_cast<int64_t>(r.capacity) + 3) * r.record_length > file.size()) {
      *error = "region " + std::to_string(i) + " (file " + std::to_string(r.file) + ", capacity " +
               std::to_string(r.capacity) + ") reaches past the end of the file";
      // The region that does not fit is still added, so on this failure the caller can see its
      // numbers as the last element.
      regions->push_back(r);
      return false;
    }
    regions->push_back(r);
    if (i == parts.size()) break;
    const FileDef* part = dictionary.file(parts[i].first);
    if (part == nullptr) {
      *error = "index part " + std::to_string(parts[i].first) + " is not in the dictionary";
      return false;
    }
    Region next;
    next.file = part->number;
    next.pair_type = parts[i].second;
    // A region takes its capacity plus three records. With capacity 100 and records of 64 bytes
    // the next one starts 103 * 64 = 6592 bytes further on. The 64-bit product keeps large files
    // from overflowing.
    next.base = r.base + (static_cast<int64_t>(r.capacity) + 3) * r.record_length;
    next.record_length = part->record_length;
    r = next;
  }
  return true;
}

// The part's type 1 entries name the key fields, and the master's type 2 entry of the same number
// says where the bytes lie. Fields of 4 and 2 bytes give a key of 10 with the record number, which
// keeps records with equal fields distinct. A field running past the record also gives an empty
// key.
std::string record_key(const FileDef& master, const FileDef& part, const uint8_t* record, int32_t record_number) {
  std::string key;
  for (const FieldDef& k : part.layout(1)) {
    const FieldDef* f = master.field(2, k.number);
    if (f == nullptr || f->offset + f->length > master.record_length) return "";
    key.append(reinterpret_cast<const char*>(record + f->offset), f->length);
  }
  uint8_t n[4];
  put_be32(n, static_cast<uint32_t>(record_number));
  key.append(reinterpret_cast<const char*>(n), 4);
  return key;
}

// Needs the regions of a successful find_regions and a fresh MasterScan, since in_use and locked
// are added to, not reset. Keys are stored in record order, so they still have to be sorted before
// a tree is built from them.
bool scan_master(const DictionaryDef& d, const FileDef& master, DataFile& file, const std::vector<Region>& regions,
                 MasterScan* m) {
  const Region& r = regions[0];
  const int64_t length = r.record_length;
  m->record0.resize(static_cast<std::size_t>(length));
  if (!file.read(0, m->record0.data(), length)) return false;
  m->keys.assign(regions.size(), {});
  m->unbuildable.assign(regions.size(), false);
  std::vector<const FileDef*> parts(regions.size(), nullptr);
  for (std::size_t i = 1; i < regions.size(); ++i) parts[i] = d.file(regions[i].file);
  // Records are read many at a time: the scan of a large file is sequential.
  const int32_t batch = static_cast<int32_t>(std::max<int64_t>(1, (1 << 20) / length));
  std::vector<uint8_t> bytes(static_cast<std::size_t>(batch * length));
  for (int32_t first = 1; first <= r.capacity; first += batch) {
    // The last batch is cut to what is left: with capacity 6000 the second one starts at 5243 and
    // reads 758 records.
    int32_t count = std::min(batch, r.capacity - first + 1);
    std::vector<bool> held(static_cast<std::size_t>(count), false);
    if (!file.read(first * length, bytes.data(), count * length)) {
      // Only a lock leads to the record by record reading; any other failure ends the scan.
      if (!file.locked()) return false;
      // Some record of the batch is held by another station: one at a
      // time, to name those that stay held.
      for (int32_t j = 0; j < count; ++j) {
        if (file.read((first + j) * length, bytes.data() + j * length, length)) continue;
        if (!file.locked()) return false;
        held[static_cast<std::size_t>(j)] = true;
        m->locked.push_back(first + j);
      }
    }
    for (int32_t j = 0; j < count; ++j) {
      const uint8_t* record = bytes.data() + j * length;
      // A held record was not read, so its place in the buffer may have bytes of an earlier batch.
      // It is left out of in_use and of the keys and appears only in m->locked.
      if (held[static_cast<std::size_t>(j)] || is_free_record(record)) continue;
      int32_t n = first + j;
      ++m->in_use;
      m->highest_in_use = n;
      for (std::size_t i = 1; i < regions.size(); ++i) {
        if (parts[i] == nullptr) continue;
        std::string key = record_key(master, *parts[i], record, n);
        if (key.empty())
          m->unbuildable[i] = true;
        else
          m->keys[i].push_back(std::move(key));
      }
    }
  }
  return true;
}

// Looks at six bytes only, so the caller must pass at least that many; what follows them does not
// matter.
bool is_free_record(const uint8_t* record) {
  for (int i = 0; i < 6; ++i)
    if (record[i] != 0xFF) return false;
  return true;
}

std::string default_dictionary_of(const std::string& data_path) {
  std::string name = base_name(data_path);
  if (name.size() < 6) return "";
  std::string dictionary = name.substr(0, 6) + "FR.DAT";
  if (const char* user = std::getenv("TUSER")) {
    // The value is put in front as it stands, so it needs its own trailing slash.
    std::string in_user = std::string(user) + dictionary;
    if (std::filesystem::exists(in_user)) return in_user;
  }
  return data_path.substr(0, data_path.size() - name.size()) + dictionary;
}

std::string data_directory_of(const std::string& dictionary_path, uint8_t path_index) {
  std::string directory = dictionary_path.substr(0, dictionary_path.size() - base_name(dictionary_path).size());
  if (path_index == 0) return directory;
  std::ifstream in(directory + "UTPATHTB.DAT", std::ios::binary);
  std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  constexpr std::size_t kEntry = 52;
  // Entry 2 starts at byte 104 and needs a table of at least 156 bytes; a shorter or absent table
  // falls back to the dictionary's directory.
  std::size_t at = static_cast<std::size_t>(path_index) * kEntry;
  if (table.size() < at + kEntry) return directory;
  std::string entry = table.substr(at, kEntry);
  // An entry without a zero byte is used at its full 52 characters.
  return entry.substr(0, entry.find('\0'));
}

std::string hex_bytes(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  // Taken as unsigned char so that bytes from 0x80 up do not turn into negative indexes.
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

}  // namespace qvtools

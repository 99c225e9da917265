// Encoding and decoding journals and posting units' records (journal_file.h).
#include "lib/data/journal_file.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "lib/text/byte_order.h"

namespace {

constexpr char kJournalMagic[] = "QVJRNL01";
constexpr char kUnitMagic[] = "QVUNIT01";
// The arrays above are nine bytes long with their terminating zero; only the eight characters are
// written and compared.
constexpr std::size_t kMagicBytes = 8;

// FNV-1a over the bytes: enough to tell a range cut off by a crash.
uint32_t checksum(const uint8_t* bytes, std::size_t size, uint32_t hash = 2166136261u) {
  // Passing an earlier result as hash continues it, so two blocks that lie apart are summed as if
  // one followed the other. The multiplication wraps modulo 2^32.
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 16777619u;
  return hash;
}

void append_be16(std::vector<uint8_t>& out, uint16_t v) {
  uint8_t b[2];
  put_be16(b, v);
  out.insert(out.end(), b, b + 2);
}
void append_be32(std::vector<uint8_t>& out, uint32_t v) {
  uint8_t b[4];
  put_be32(b, v);
  out.insert(out.end(), b, b + 4);
}
void append_be64(std::vector<uint8_t>& out, uint64_t v) {
  append_be32(out, static_cast<uint32_t>(v >> 32));
  append_be32(out, static_cast<uint32_t>(v));
}
uint64_t get_be64(const uint8_t* p) { return (uint64_t{get_be32(p)} << 32) | get_be32(p + 4); }

void append_text(std::vector<uint8_t>& out, const std::string& text) {
  append_be16(out, static_cast<uint16_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

// Reads a length-prefixed text at *at; false when it runs past the end.
bool take_text(const uint8_t* bytes, std::size_t size, std::size_t* at, std::string* text) {
  // The prefix is bounded before it is read and the text before it is copied, and *at moves only
  // on success. With size 10 and *at 4, a length of 5 would need 11 bytes and is refused.
  if (*at + 2 > size) return false;
  std::size_t length = get_be16(bytes + *at);
  if (*at + 2 + length > size) return false;
  text->assign(reinterpret_cast<const char*>(bytes + *at + 2), length);
  *at += 2 + length;
  return true;
}

std::string directory_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  // Keeps the trailing slash, so a file name can be appended directly; a bare name gives "" and
  // the result stays relative.
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

std::vector<uint8_t> encode_journal(const JournalImage& journal) {
  std::vector<uint8_t> out(kJournalMagic, kJournalMagic + kMagicBytes);
  append_be64(out, journal.unit_id);
  append_be64(out, static_cast<uint64_t>(journal.file_size));
  append_text(out, journal.unit_path);
  // The sum is taken before its own four bytes are appended, so it covers everything from the
  // magic to the end of the path.
  append_be32(out, checksum(out.data(), out.size()));
  for (const JournalRange& r : journal.ranges) {
    // An index rather than a pointer, because the appends below may move the vector's storage.
    std::size_t start = out.size();
    append_be64(out, static_cast<uint64_t>(r.offset));
    append_be32(out, static_cast<uint32_t>(r.bytes.size()));
    uint32_t sum = checksum(out.data() + start, 12);
    // Continues the sum of the 12 offset and length bytes, so a damaged offset is noticed as well
    // as damaged contents.
    append_be32(out, checksum(r.bytes.data(), r.bytes.size(), sum));
    out.insert(out.end(), r.bytes.begin(), r.bytes.end());
  }
  return out;
}

bool decode_journal(const uint8_t* bytes, std::size_t size, JournalImage* journal) {
  *journal = JournalImage{};
  // 26 bytes are the magic, two 8-byte numbers and the path's length prefix, so the fixed reads
  // below stay in bounds; the path and the checksum are bounded separately.
  if (size < kMagicBytes + 18 || std::memcmp(bytes, kJournalMagic, kMagicBytes) != 0) return false;
  std::size_t at = kMagicBytes;
  uint64_t unit_id = get_be64(bytes + at);
  int64_t file_size = static_cast<int64_t>(get_be64(bytes + at + 8));
  at += 16;
  std::string unit_path;
  if (!take_text(bytes, size, &at, &unit_path) || at + 4 > size) return false;
  if (get_be32(bytes + at) != checksum(bytes, at)) return false;
  at += 4;
  // Filled in only once the checksum has matched, so a refused header leaves the caller an empty
  // image.
  journal->unit_id = unit_id;
  journal->file_size = file_size;
  journal->unit_path = unit_path;
  while (at + 16 <= size) {
    uint64_t offset = get_be64(bytes + at);
    std::size_t length = get_be32(bytes + at + 8);
    uint32_t stored = get_be32(bytes + at + 12);
    // A cut-off range ends the list but not the decoding. A range of 128 bytes takes 144; with 100
    // left it is dropped, and the ranges before it are still returned with true.
    if (at + 16 + length > size) break;
    if (checksum(bytes + at + 16, length, checksum(bytes + at, 12)) != stored) break;
    journal->ranges.push_back(
        JournalRange{static_cast<int64_t>(offset), std::vector<uint8_t>(bytes + at + 16, bytes + at + 16 + length)});
    at += 16 + length;
  }
  return true;
}

std::vector<uint8_t> encode_unit_record(const UnitRecord& unit) {
  std::vector<uint8_t> out(kUnitMagic, kUnitMagic + kMagicBytes);
  append_be64(out, unit.unit_id);
  append_be16(out, static_cast<uint16_t>(unit.journals.size()));
  for (const std::string& j : unit.journals) append_text(out, j);
  append_be32(out, checksum(out.data(), out.size()));
  return out;
}

bool decode_unit_record(const uint8_t* bytes, std::size_t size, UnitRecord* unit) {
  *unit = UnitRecord{};
  // 22 bytes are the magic, the id, the count and the checksum: a record that names no journals.
  if (size < kMagicBytes + 14 || std::memcmp(bytes, kUnitMagic, kMagicBytes) != 0) return false;
  std::size_t at = kMagicBytes;
  uint64_t id = get_be64(bytes + at);
  std::size_t count = get_be16(bytes + at + 8);
  at += 10;
  std::vector<std::string> journals;
  for (std::size_t i = 0; i < count; ++i) {
    std::string j;
    // Unlike a journal's ranges, a list cut short is refused whole, and *unit stays empty.
    if (!take_text(bytes, size, &at, &j)) return false;
    journals.push_back(j);
  }
  if (at + 4 > size || get_be32(bytes + at) != checksum(bytes, at)) return false;
  unit->unit_id = id;
  unit->journals = journals;
  return true;
}

std::string journal_path_for(const std::string& data_path) {
  std::size_t slash = data_path.rfind('/');
  std::size_t name = slash == std::string::npos ? 0 : slash + 1;
  std::size_t dot = data_path.rfind('.');
  // A dot before the name belongs to a directory and is no extension: "a.d/file" becomes
  // "a.d/FILE.JNL".
  std::string path = dot == std::string::npos || dot < name ? data_path : data_path.substr(0, dot);
  // Every file the system names is an upper-case name in its directory.
  for (std::size_t i = name; i < path.size(); ++i)
    path[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(path[i])));
  return path + ".JNL";
}

std::string unit_record_path_for(const std::string& data_path, uint64_t unit_id) {
  char name[16];
  // Eight digits, the extension and the terminating zero take 13 of the 16 bytes; the mask keeps
  // the number to eight digits.
  std::snprintf(name, sizeof name, "%08X.JNU", static_cast<unsigned>(unit_id & 0xFFFFFFFFu));
  return directory_of(data_path) + name;
}

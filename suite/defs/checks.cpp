// The limits of the formats: what the writer refuses, and the sizing of
// index parts.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

#include "suite/defs/defs.h"
#include "suite/defs/field_length.h"

namespace qvdefs {

namespace {

// Checks the descriptions of master files and works out the sizes of their index parts before any
// bytes are written. check_dictionary goes through each master in turn: numbers and capacity, then
// both layouts, then the record length, then every index part, which it hands to size_index. The
// order matters, because key lengths and file sizes are only meaningful once the fields have
// passed. Checking stops at the first problem, returned as text, with "" meaning none.
constexpr int kTargetNodeSize = 512;
// 2^40 bytes, for one master together with its index regions.
constexpr int64_t kLargestFile = int64_t{1} << 40;

std::string field_problem(const Field& f) {
  if (std::string("DFIJLTY").find(f.type) == std::string::npos || f.type == 0)
    return "field " + std::to_string(f.number) + ": unknown type '" + std::string(1, f.type) + "'";
  int fixed = fixed_field_length(f.type);
  // A length of 0 stands for the type's own, so a D field passes with 0 or 8 and is refused with
  // 4.
  if (fixed != 0 && f.length != 0 && f.length != fixed)
    return "field " + std::to_string(f.number) + ": type " + std::string(1, f.type) + " is " +
           std::to_string(fixed) + " bytes long";
  if (f.type == 'T' && f.length == 0) return "field " + std::to_string(f.number) + ": a T field needs a length";
  if (f.number < 1) return "field number " + std::to_string(f.number) + " below 1";
  if (f.mark != 0 && f.mark != ' ' && f.mark != 'P' && f.mark != 'S')
    return "field " + std::to_string(f.number) + ": mark '" + std::string(1, f.mark) + "' is not P or S";
  return "";
}

int layout_length(const std::vector<Field>& fields) {
  int total = 0;
  for (const Field& f : fields) total += field_length(f);
  return total;
}

bool is_key(const Field& f) { return f.mark == 'P' || f.mark == 'S'; }

// The pointer points into the caller's vector and lasts only as long as that is unchanged; nullptr
// means no such field.
const Field* find_field(const std::vector<Field>& fields, int16_t number) {
  for (const Field& f : fields)
    if (f.number == number) return &f;
  return nullptr;
}

// The fewest keys a tree of depth maxdepth + 1 holds: 2(h + 1)^maxdepth - 1,
// capped where it no longer matters.
int64_t keys_past_depth(int h, int max_depth) {
  // With h = 2 and a maximum depth of 3, power grows 3, 9, 27 and the result is 2 x 27 - 1 = 53.
  // The cap inside the loop stops the product before it can overflow 64 bits, and the value then
  // returned is above any 32-bit capacity.
  int64_t power = 1;
  for (int i = 0; i < max_depth; ++i) {
    power *= h + 1;
    if (power > (int64_t{1} << 40)) return int64_t{1} << 41;
  }
  return 2 * power - 1;
}

// The set of numbers is new for each call, so a number must be unique within its layout but may
// occur in both control and data.
std::string layout_problem(const std::vector<Field>& fields, const char* name, bool control) {
  std::set<int16_t> numbers;
  for (const Field& f : fields) {
    std::string p = field_problem(f);
    if (!p.empty()) return std::string(name) + " " + p;
    if (control && f.number <= 4)
      return std::string(name) + " field " + std::to_string(f.number) + ": fields 1-4 are the file header";
    if (control && is_key(f)) return std::string(name) + " field " + std::to_string(f.number) + ": no key marks";
    if (!numbers.insert(f.number).second)
      return std::string(name) + " field " + std::to_string(f.number) + " appears twice";
  }
  return "";
}

}  // namespace

int16_t record_length_of(const MasterFile& master) {
  if (master.record_length != 0) return master.record_length;
  // The control layout starts after the 16-byte header. Control fields of 30 bytes and data fields
  // of 40 give max(16, 46, 40) = 46.
  int longest = std::max({16, 16 + layout_length(master.control), layout_length(master.data)});
  // The cap only keeps the cast in range. A layout that is longer still is refused by
  // check_dictionary, which compares the uncapped sums.
  return static_cast<int16_t>(std::min(longest, 32767));
}

// Settles the key length, fanout, node size and node count in that order, each built on the one
// before. *sizing is written only on success. Key marks and repeated key fields are not looked at
// here but in check_dictionary.
bool size_index(const MasterFile& master, const IndexPart& part, IndexSizing* sizing, std::string* error) {
  std::string where = "index " + std::to_string(part.file_number) + ": ";
  // Starts at 4 for the record number stored with each key; key fields of 10 and 4 bytes give K =
  // 18.
  int key = 4;
  for (int16_t number : part.key_fields) {
    const Field* f = find_field(master.data, number);
    if (f == nullptr) {
      *error = where + "key field " + std::to_string(number) + " is not a data field";
      return false;
    }
    key += field_length(*f);
  }
  if (part.max_depth < 1 || part.max_depth > 9) {
    *error = where + "the maximum depth must be 1 to 9";
    return false;
  }
  int64_t n = master.capacity;
  int fanout = part.fanout;
  // A node of 512 bytes with K = 18 gives 506 / 22 = 23 keys. A node too small for even one key
  // gives 0, so a fanout is chosen below and the node size is then refused as too short for it.
  if (fanout == 0 && part.node_size != 0) fanout = (part.node_size - 6) / (key + 4);
  bool chosen = fanout == 0;
  if (chosen) {
    // The fanout then grows by one key at a time until the depth suffices or the node would pass
    // 32767 bytes. With K = 8, depth 1 and 100 records it starts at 506 / 12 = 42 and stops at
    // 100, where 2 x 51 - 1 = 101 exceeds 100.
    fanout = std::max(4, (kTargetNodeSize - 6) / (key + 4));
    while (n >= keys_past_depth(fanout / 2, part.max_depth) && 6 + (fanout + 1) * (key + 4) <= 32767) ++fanout;
  }
  if (fanout < 4) {
    *error = where + "at least 4 keys a node (fanout " + std::to_string(fanout) + ")";
    return false;
  }
  int64_t node = std::max<int64_t>(32, 6 + int64_t{fanout} * (key + 4));
  // A given node size may be larger than the keys need, and is then kept as it is.
  if (part.node_size != 0) {
    if (part.node_size < node) {
      *error = where + "a node of " + std::to_string(part.node_size) + " bytes cannot hold " +
               std::to_string(fanout) + " keys of " + std::to_string(key) + " bytes";
      return false;
    }
    node = part.node_size;
  }
  // This bound also keeps the later casts to int16_t lossless, since K and M are both smaller than
  // the node that holds them.
  if (node > 32767) {
    *error = where + "a node of " + std::to_string(node) + " bytes is too long";
    return false;
  }
  int h = fanout / 2;
  // Needed for a chosen fanout too, as its growth may have stopped at the node limit. With h = 2
  // and depth 3, 52 records pass and 53 are refused.
  if (n >= keys_past_depth(h, part.max_depth)) {
    *error = where + "a fanout of " + std::to_string(fanout) + " cannot hold " + std::to_string(n) +
             " keys within depth " + std::to_string(part.max_depth);
    return false;
  }
  // The division rounds up. For 1000 records, M = 23 (h = 11) and depth 9, this is 91 + 9 + 1 =
  // 101 nodes.
  int64_t least = (n + h - 1) / h + part.max_depth + 1;
  int64_t capacity = part.capacity != 0 ? part.capacity : least;
  if (capacity < least) {
    *error = where + "a capacity of " + std::to_string(part.capacity) + " nodes is below the " +
             std::to_string(least) + " the master's capacity needs";
    return false;
  }
  // The file holds capacity + 3 nodes, numbered from 0 with two spares at the end, and that count
  // must still fit 32 bits.
  if (capacity > INT32_MAX - 3) {
    *error = where + "too many nodes";
    return false;
  }
  *sizing = IndexSizing{static_cast<int16_t>(key), static_cast<int16_t>(fanout), static_cast<int16_t>(node),
                        static_cast<int32_t>(capacity), part.max_depth};
  return true;
}

// emit_data_file runs this on each master alone and then calls size_index again for the sizes, so
// a part that passes here must be sized the same way there.
std::string check_dictionary(const Dictionary& dictionary) {
  // Masters and index parts of the whole dictionary share this one set, so an index may not reuse
  // the number of any master.
  std::set<int> numbers;
  for (const MasterFile& m : dictionary.files) {
    std::string where = "file " + std::to_string(m.file_number) + ": ";
    if (m.file_number < 1 || m.file_number > 99) return where + "file numbers are 1 to 99";
    if (!numbers.insert(m.file_number).second) return where + "the number is used twice";
    if (m.capacity < 1 || m.capacity > INT32_MAX - 3) return where + "the capacity must be 1 or more";
    std::string p = layout_problem(m.control, "control", true);
    if (p.empty()) p = layout_problem(m.data, "data", false);
    if (!p.empty()) return where + p;
    int control = 16 + layout_length(m.control);
    int data = layout_length(m.data);
    if (m.record_length != 0 && m.record_length < 16) return where + "records of at least 16 bytes";
    int16_t length = record_length_of(m);
    if (control > length || data > length || std::max(control, data) > 32767)
      return where + "the layouts (" + std::to_string(control) + " and " + std::to_string(data) +
             " bytes) do not fit records of " + std::to_string(length);
    // A record whose first six bytes are 0xFF is free: a double or a fixed
    // point number may begin that way, text and counts do not.
    if (!m.data.empty() && (m.data[0].type == 'D' || m.data[0].type == 'F'))
      return where + "the data layout must not begin with a D or F field";
    if (m.indexes.size() > 7) return where + "at most 7 index parts";
    // Counted in 64 bits, header and two spare records included: capacity 1000 with 100-byte
    // records gives 100300.
    int64_t size = (int64_t{m.capacity} + 3) * length;
    for (const IndexPart& part : m.indexes) {
      std::string at = where + "index " + std::to_string(part.file_number) + ": ";
      if (part.file_number < 1 || part.file_number > 99) return at + "file numbers are 1 to 99";
      if (!numbers.insert(part.file_number).second) return at + "the number is used twice";
      if (part.type != 'P' && part.type != 'S') return at + "the type is 'P' or 'S'";
      if (part.key_fields.empty()) return at + "no key fields";
      std::set<int16_t> keys;
      for (int16_t k : part.key_fields) {
        const Field* f = find_field(m.data, k);
        // A key field missing from the data layout passes this test and is reported by size_index.
        if (f != nullptr && !is_key(*f))
          return at + "key field " + std::to_string(k) + " must be marked P or S (it needs a key copy)";
        if (!keys.insert(k).second) return at + "key field " + std::to_string(k) + " twice";
      }
      IndexSizing sizing;
      std::string error;
      // The message already names the index, so only the file is put in front.
      if (!size_index(m, part, &sizing, &error)) return where + error;
      size += (int64_t{sizing.capacity} + 3) * sizing.node_size;
    }
    if (size > kLargestFile) return where + "the file would pass the largest file size";
  }
  return "";
}

}  // namespace qvdefs

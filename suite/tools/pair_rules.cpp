// The checker's rule over pairs of records kept at one record number in two
// files (checks.h).
#include <algorithm>
#include <cstring>
#include <vector>

#include "lib/text/byte_order.h"
#include "suite/tools/checks.h"

namespace qvtools {

namespace {

constexpr int kListedPairs = 20;

// Two files of a module whose records go in pairs at one record number, and
// the fields of each that name the pair's owner (run together).
struct RecordPair {
  const char* module;
  uint8_t first_file;
  std::vector<int16_t> first_fields;
  uint8_t second_file;
  std::vector<int16_t> second_fields;
};

// The general ledger's account (main, sub and department) and its months
// (field 62, the account number).
const RecordPair kRecordPairs[] = {{"QVGL", 1, {5, 6, 7}, 2, {62}}};

struct PairSide {
  const FileDef* def = nullptr;
  DataFile file;
  int32_t capacity = 0;
};

bool open_side(const DictionaryDef& d, uint8_t number, const std::function<std::string(uint8_t)>& path_of,
               PairSide* side) {
  side->def = d.file(number);
  if (side->def == nullptr || side->def->kind != 'M') return false;
  std::string path = path_of(number);
  std::string error;
  if (path.empty() || !side->file.open(path, false, &error)) return false;
  uint8_t header[16];
  if (!side->file.read(0, header, sizeof header)) return false;
  side->capacity = static_cast<int32_t>(get_be32(header + 8));
  return true;
}

// The owner's bytes of a record: its naming fields run together.
std::string owner_of(const FileDef& def, const std::vector<int16_t>& fields, const std::vector<uint8_t>& record) {
  std::string owner;
  for (int16_t number : fields) {
    const FieldDef* f = def.field(2, number);
    if (f == nullptr || f->offset + f->length > static_cast<int32_t>(record.size())) return std::string();
    owner.append(reinterpret_cast<const char*>(record.data() + f->offset), f->length);
  }
  return owner;
}

void check_pair(const DictionaryDef& d, const RecordPair& pair, const std::function<std::string(uint8_t)>& path_of,
                Report* report) {
  PairSide a, b;
  if (!open_side(d, pair.first_file, path_of, &a) || !open_side(d, pair.second_file, path_of, &b)) return;
  const std::string label = "files " + std::to_string(pair.first_file) + " and " + std::to_string(pair.second_file);
  std::vector<uint8_t> ra(static_cast<std::size_t>(a.def->record_length));
  std::vector<uint8_t> rb(static_cast<std::size_t>(b.def->record_length));
  int listed = 0;
  int32_t last = std::min(a.capacity, b.capacity);
  for (int32_t n = 1; n <= last && listed < kListedPairs; ++n) {
    if (!a.file.read(static_cast<int64_t>(n) * a.def->record_length, ra.data(), a.def->record_length) ||
        !b.file.read(static_cast<int64_t>(n) * b.def->record_length, rb.data(), b.def->record_length))
      return;
    bool a_used = !is_free_record(ra.data());
    bool b_used = !is_free_record(rb.data());
    std::string where = label + ": record " + std::to_string(n);
    if (a_used != b_used) {
      report->error(where + " is in use in file " + std::to_string(a_used ? pair.first_file : pair.second_file) +
                    " but free in file " + std::to_string(a_used ? pair.second_file : pair.first_file) +
                    ": half of a pair");
      ++listed;
    } else if (a_used) {
      std::string owner_a = owner_of(*a.def, pair.first_fields, ra);
      std::string owner_b = owner_of(*b.def, pair.second_fields, rb);
      if (owner_a != owner_b) {
        report->error(where + " belongs to \"" + owner_a + "\" in file " + std::to_string(pair.first_file) +
                      " but to \"" + owner_b + "\" in file " + std::to_string(pair.second_file));
        ++listed;
      }
    }
  }
}

}  // namespace

void check_record_pairs(const DictionaryDef& d, const std::function<std::string(uint8_t)>& path_of, Report* report) {
  for (const RecordPair& pair : kRecordPairs)
    if (d.module == pair.module) check_pair(d, pair, path_of, report);
}

}  // namespace qvtools

// The checker's rules over a master's data file and its index parts.
#include <algorithm>
#include <iterator>
#include <cstdio>
#include <set>

#include "lib/data/journal_file.h"
#include "lib/text/byte_order.h"
#include "suite/tools/checks.h"
#include "suite/tools/index_check.h"

namespace qvtools {

namespace {

// Limits the findings listed one by one, so that a badly damaged file does not flood the report.
constexpr std::size_t kListed = 20;

// Direct-addressed files are written into free records by number and never
// update their header's counts.
bool is_direct_addressed(const std::string& module, uint8_t file) {
  return (module == "QVPS" && (file == 6 || file == 9)) || (module == "QVGL" && file == 11);
}

// Compares the counters in record 0 with what the scan found. They are big-endian 32-bit values:
// the free-record hint at byte 0, the records in use at byte 4 and the highest record at byte 12.
// The two range tests at the end are errors even for a direct-addressed file.
void check_header(const std::string& label, const Region& r, const uint8_t* record0, const MasterScan& m,
                  bool direct, Report* report) {
  int32_t hint = static_cast<int32_t>(get_be32(record0));
  int32_t in_use = static_cast<int32_t>(get_be32(record0 + 4));
  int32_t highest = static_cast<int32_t>(get_be32(record0 + 12));
  // Counts that disagree are normal in a direct-addressed file, so there they are only a warning.
  auto problem = [&](const std::string& text) {
    if (direct)
      report->warning(label + ": " + text + " (a direct-addressed file)");
    else
      report->error(label + ": " + text);
  };
  // A record another station holds may be in use or free.
  int32_t held = static_cast<int32_t>(m.locked.size());
  // With 10 records seen in use and 2 held, a header count of 10 to 12 passes, while 9 or 13 is
  // reported.
  if (in_use < m.in_use || in_use > m.in_use + held)
    problem("the header counts " + std::to_string(in_use) + " records in use, " + std::to_string(m.in_use) + " are" +
            (held > 0 ? " (and " + std::to_string(held) + " held by another station)" : ""));
  // A highest record above the last one in use is accepted; only one that leaves a used record
  // beyond it is reported.
  if (highest < m.highest_in_use)
    problem("the highest record is " + std::to_string(highest) + ", record " + std::to_string(m.highest_in_use) +
            " is in use");
  if (highest > r.capacity) report->error(label + ": the highest record lies past the capacity");
  // One past the capacity is still accepted: with a capacity of 100, hints 1 to 101 pass.
  if (hint < 1 || hint > r.capacity + 1) report->error(label + ": free-record hint " + std::to_string(hint));
}

// A key ends with its record number in four big-endian bytes: 00 00 01 02 gives record 258. The
// key must hold at least four bytes.
int32_t record_of_key(const std::string& key) { return static_cast<int32_t>(get_be32(key.data() + key.size() - 4)); }

// Each record in use has exactly one key in the index, and the index holds
// no other key. The keys of records another station held are not judged.
void check_keys_against_records(const std::string& label, std::vector<std::string> expected,
                                const std::vector<std::string>& keys, const std::vector<int32_t>& locked,
                                Report* report) {
  // set_difference needs both ranges sorted by the same comparison, so the expected keys and a
  // copy of the index's keys are sorted here.
  std::sort(expected.begin(), expected.end());
  std::vector<std::string> sorted = keys;
  // Keys of held records must go before the comparison, or they would show up as extra keys
  // although their records could not be judged.
  std::erase_if(sorted, [&](const std::string& key) {
    return std::find(locked.begin(), locked.end(), record_of_key(key)) != locked.end();
  });
  std::sort(sorted.begin(), sorted.end());
  std::vector<std::string> missing, extra;
  // The differences respect repeats: a key expected once but stored twice leaves one copy in
  // extra, so a duplicate entry is found as well.
  std::set_difference(expected.begin(), expected.end(), sorted.begin(), sorted.end(), std::back_inserter(missing));
  std::set_difference(sorted.begin(), sorted.end(), expected.begin(), expected.end(), std::back_inserter(extra));
  auto record_of = [](const std::string& key) { return std::to_string(record_of_key(key)); };
  for (std::size_t i = 0; i < missing.size() && i < kListed; ++i)
    report->error(label + ": record " + record_of(missing[i]) + " has no key " + hex_bytes(missing[i]));
  for (std::size_t i = 0; i < extra.size() && i < kListed; ++i)
    report->error(label + ": key " + hex_bytes(extra[i]) + " matches no record in use (record " + record_of(extra[i]) +
                  ")");
  if (missing.size() + extra.size() > 2 * kListed)
    report->error(label + ": " + std::to_string(missing.size()) + " keys missing, " + std::to_string(extra.size()) +
                  " keys too many in all");
}

// Works in two stages: check_index_tree proves the structure and collects the keys, then these are
// compared with the keys the scan built from the records. The second stage runs only on a sound
// tree. The scan's keys for this region are moved out, so a region can be checked only once per
// scan.
void check_index_part(const DictionaryDef& d, const FileDef& master, std::size_t region,
                      const std::vector<Region>& regions, DataFile& file, MasterScan& m, Report* report) {
  const Region& r = regions[region];
  const FileDef* part = d.file(r.file);
  std::string label = "index part " + std::to_string(r.file) + " of file " + std::to_string(master.number);
  uint8_t stored[kIndexHeaderSize];
  if (!file.read(r.base, stored, sizeof stored)) {
    // A lock held by another station says nothing about damage, so it gives a warning, while
    // another failed read is an error.
    if (file.locked())
      report->warning(label + ": its header is held by another station (locked); the index is not checked");
    else
      report->error(label + ": its header does not read");
    return;
  }
  IndexHeader h;
  unpack_index_header(stored, &h);
  if (part != nullptr) {
    // Starts at 4 for the record number that ends each key: one text field of 6 bytes makes a key
    // length of 10.
    int key_length = 4;
    for (const FieldDef& k : part->layout(1)) key_length += k.length;
    if (h.key_length != key_length)
      report->error(label + ": key length " + std::to_string(h.key_length) + ", its key fields make " +
                    std::to_string(key_length));
  }
  // Remembers the first node that a lock kept from being read; -1 means there was none.
  int32_t held_node = -1;
  // Nodes lie at multiples of the node size from the region's base, where the index header is:
  // with 512-byte nodes, node 3 starts 1536 bytes in.
  NodeReader read = [&](int32_t n, uint8_t* buffer) {
    bool done = file.read(r.base + static_cast<int64_t>(n) * r.record_length, buffer, r.record_length);
    if (!done && file.locked() && held_node < 0) held_node = n;
    return done;
  };
  TreeCheckOptions options;
  // Without the collected keys there would be nothing to compare with the records below.
  options.collect_keys = true;
  TreeFigures figures;
  // Marks where the tree check's errors begin, so they can be dropped if a lock caused them; a key
  // length error reported above stays.
  std::size_t errors_before = report->errors.size();
  bool sound = check_index_tree(h, r.record_length, read, options, &figures, report, label);
  if (held_node >= 0) {
    // What a node another station holds hides is not damage.
    report->errors.resize(errors_before);
    report->warning(label + ": node " + std::to_string(held_node) +
                    " is held by another station (locked); the index is not checked");
    return;
  }
  char fill[32];
  // The fill is keys over room in the reachable nodes: 90 keys in 3 nodes of at most 40 give 75.0.
  // The condition avoids a division by zero for an empty tree or a zero maximum.
  std::snprintf(fill, sizeof fill, "%.1f",
                figures.reachable_nodes > 0 && h.max_keys > 0
                    ? 100.0 * static_cast<double>(figures.keys) / (static_cast<double>(figures.reachable_nodes) * h.max_keys)
                    : 0.0);
  report->note(label + ": depth " + std::to_string(h.depth) + ", " + std::to_string(figures.keys) + " keys in " +
               std::to_string(figures.reachable_nodes) + " of " + std::to_string(h.capacity) + " nodes (M " +
               std::to_string(h.max_keys) + "), filled " + fill + "%");
  // The keys of a broken tree may be incomplete, and comparing them would add misleading errors.
  if (!sound || part == nullptr) return;
  if (r.pair_type != 'P' && r.pair_type != 'S') return;  // not kept by adds and deletes
  if (m.unbuildable[region]) {
    report->error(label + ": its key cannot be built from the master's fields");
    return;
  }
  check_keys_against_records(label, std::move(m.keys[region]), figures.keys_in_order, m.locked, report);
}

}  // namespace

// Opens the file, finds its regions, scans the records, then judges the header and the index
// parts. Each step needs the result of the one before, so the first that fails ends the check.
void check_data_file(const DictionaryDef& d, const FileDef& master, const std::string& path, Report* report) {
  std::string label = "file " + std::to_string(master.number);
  DataFile file;
  std::string error;
  if (!file.open(path, false, &error)) {
    report->error(label + ": " + error);
    return;
  }
  if (file.has_pending_journal())
    report->warning(label + ": a change a station did not finish is pending in its journal " +
                    journal_path_for(path) + "; checked as its roll-back will leave it (the next station "
                    "to open or change the file rolls it back)");
  std::vector<Region> regions;
  if (!find_regions(d, master, file, &regions, &error)) {
    if (file.locked())
      report->warning(label + ": " + error + "; the file is not checked");
    else
      report->error(label + ": " + error);
    return;
  }
  MasterScan m;
  if (!scan_master(d, master, file, regions, &m)) {
    if (file.locked())
      report->warning(label + ": its header is held by another station (locked); the file is not checked");
    else
      report->error(label + ": its records do not read");
    return;
  }
  for (std::size_t i = 0; i < m.locked.size() && i < kListed; ++i)
    report->warning(label + ": record " + std::to_string(m.locked[i]) +
                    " is held by another station (locked); it is not checked");
  if (m.locked.size() > kListed)
    report->warning(label + ": " + std::to_string(m.locked.size()) + " records held by another station in all");
  check_header(label, regions[0], m.record0.data(), m, is_direct_addressed(d.module, master.number), report);
  report->note(label + ": " + std::to_string(m.in_use) + " of " + std::to_string(regions[0].capacity) +
               " records in use");
  // Region 0 is the master's own records; the index parts start at 1.
  for (std::size_t i = 1; i < regions.size(); ++i) check_index_part(d, master, i, regions, file, m, report);
}

}  // namespace qvtools

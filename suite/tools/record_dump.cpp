/*
 * Dumps a master in two separate passes. The first loads the file's definition from the
 * dictionary, puts it into the global file table slot of the opened data file, and reads the
 * records one after another into that slot's buffer. The fields are formatted from that buffer, so
 * a record must be read before its layout is printed. The second pass, on request, opens the file
 * again by its path and prints the index parts through the index checker's tree walk. Text is
 * added to the output as it is produced, so what is already there stays when a later step fails.
 */
#include "suite/tools/record_dump.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/text/byte_order.h"
#include "suite/tools/file_model.h"
#include "suite/tools/index_check.h"

namespace qvtools {

namespace {

// The field is one of the file's own dictionary: reading it cannot fail.
std::string format_value(const FieldDescriptor& d, int16_t slot) {
  // The T case writes its string here and relies on it ending in a null byte within these 300
  // bytes.
  char text[300];
  switch (d.type) {
    case 'D':
    case 'F': {
      double v = 0;
      (void)get_field_value(d.record_type, d.number, &v, slot);
      std::snprintf(text, sizeof text, "%.4f", v);
      return text;
    }
    case 'I': {
      int16_t v = 0;
      (void)get_field_value(d.record_type, d.number, &v, slot);
      return std::to_string(v);
    }
    case 'J':
    case 'L': {
      int32_t v = 0;
      (void)get_field_value(d.record_type, d.number, &v, slot);
      return std::to_string(v);
    }
    case 'T': {
      (void)get_field_value(d.record_type, d.number, text, slot);
      return "\"" + std::string(text) + "\"";
    }
    // Other types are taken as raw bytes straight from the field's place, so the record must
    // already be in the buffer. A Y goes through unsigned char, so a byte 0xFF prints as 255 and
    // not as -1.
    default: {
      std::string bytes(reinterpret_cast<const char*>(d.place), d.length);
      return d.type == 'Y' ? std::to_string(static_cast<unsigned char>(bytes[0])) : hex_bytes(bytes);
    }
  }
}

void dump_layout(int16_t record_type, int16_t slot, std::string* out) {
  // The layouts of all record types share one array, ended by a record type of 0xFF. The loop
  // therefore passes over the other types instead of stopping at the first one.
  for (const FieldDescriptor* d = g_file_table[slot].fields; d != nullptr && d->record_type != 0xFF; ++d) {
    if (d->record_type != record_type) continue;
    *out += "  " + std::to_string(d->number) + " " + std::string(1, d->type) + " " + format_value(*d, slot) + "\n";
  }
}

// The keys of every index part, in order, with their record numbers.
void dump_indexes(const std::string& dictionary_path, const std::string& data_path, std::string* out) {
  Report report;
  DictionaryDef d;
  std::string module, company;
  int number = 0;
  if (!read_dictionary(dictionary_path, &d, &report) || !split_file_name(data_path, &module, &company, &number)) return;
  const FileDef* master = d.file(static_cast<uint8_t>(number));
  DataFile file;
  std::vector<Region> regions;
  std::string error;
  if (master == nullptr || !file.open(data_path, false, &error) || !find_regions(d, *master, file, &regions, &error)) {
    *out += "index parts: " + error + "\n";
    return;
  }
  // Region 0 is the data records, so the index parts start at 1.
  for (std::size_t i = 1; i < regions.size(); ++i) {
    const Region& r = regions[i];
    uint8_t stored[kIndexHeaderSize];
    if (!file.read(r.base, stored, sizeof stored)) continue;
    IndexHeader h;
    unpack_index_header(stored, &h);
    *out += "index part " + std::to_string(r.file) + " (" + std::string(1, r.pair_type) + ") at " +
            std::to_string(r.base) + ": state " + std::string(1, static_cast<char>(h.state)) + ", K " +
            std::to_string(h.key_length) + ", M " + std::to_string(h.max_keys) + ", depth " + std::to_string(h.depth) +
            ", root " + std::to_string(h.root) + ", " + std::to_string(h.in_use) + " of " +
            std::to_string(h.capacity) + " nodes\n";
    // Node n lies n node lengths after the part's base, the header taking the place of node 0. The
    // product is widened first so that a large part does not overflow 32 bits.
    NodeReader read = [&](int32_t n, uint8_t* buffer) {
      return file.read(r.base + static_cast<int64_t>(n) * r.record_length, buffer, r.record_length);
    };
    TreeCheckOptions options;
    // Without this the check would not hand back the keys that are printed below.
    options.collect_keys = true;
    options.check_free_nodes = false;
    TreeFigures figures;
    Report tree_report;
    check_index_tree(h, r.record_length, read, options, &figures, &tree_report, "");
    // A stored key ends in its record number, four bytes with the high byte first. The key "AB12
    // " of record 1 prints as 414231322020 -> 1. A key shorter than four bytes would make the
    // lengths wrap.
    for (const std::string& key : figures.keys_in_order)
      *out += "  " + hex_bytes(key.substr(0, key.size() - 4)) + " -> " +
              std::to_string(static_cast<int32_t>(get_be32(key.data() + key.size() - 4))) + "\n";
    // The result of the check is not tested: a broken tree still lists the keys that were
    // collected, then what is wrong with it.
    for (const std::string& e : tree_report.errors) *out += "  problem" + e + "\n";
  }
}

}  // namespace

bool dump_data_file(const std::string& dictionary_path, const std::string& data_path, const DumpOptions& options,
                    std::string* out, std::string* error) {
  std::string module, company;
  int number = 0;
  if (!split_file_name(data_path, &module, &company, &number) || number == 0) {
    *error = data_path + ": not a data file name (%4s%2s%02d.DAT)";
    return false;
  }
  // Stays -1 when the open fails, which tells the error branch whether there is a slot to close.
  int16_t dictionary = -1;
  int32_t header[4] = {};
  if (open_file(dictionary_path.c_str(), 0, &dictionary) != kOk || read_file_header(header, dictionary) != kOk) {
    *error = dictionary_path + ": cannot be read";
    if (dictionary >= 0) (void)close_file(dictionary);
    return false;
  }
  int16_t unused = -1;
  OpenFileRequest request{static_cast<int16_t>(number), 1, 0, &unused};
  StagedDefinition staged;
  int16_t status = load_file_definition(module.c_str(), company.c_str(), static_cast<uint8_t>(number), request,
                                        &staged, header[kHeaderHighest], dictionary);
  (void)close_file(dictionary);
  // A number that loads well but belongs to another kind of file is refused too.
  if (status != kOk || staged.kind != 'M') {
    *error = "file " + std::to_string(number) + " is no master of the dictionary (status " + std::to_string(status) + ")";
    return false;
  }
  int16_t slot = -1;
  status = open_file(data_path.c_str(), 0, &slot);
  if (status != kOk) {
    *error = data_path + ": cannot be opened (status " + std::to_string(status) + ")";
    return false;
  }
  // The slot takes the definition as open_data_files would give it.
  FileSlot& s = g_file_table[slot];
  // dump_layout finds the fields through the slot, and the record loop uses its buffer and length,
  // so these are set before the first record is read.
  s.fields = staged.fields;
  s.record_buffer = staged.record_buffer;
  s.record_length = staged.record_length;
  s.kind = 'M';
  s.file_number = static_cast<uint8_t>(number);
  std::snprintf(s.module, sizeof s.module, "%s", module.c_str());
  std::snprintf(s.company, sizeof s.company, "%s", company.c_str());
  int32_t words[4] = {};
  status = read_file_header(words, slot);
  if (status != kOk) {
    *error = data_path + ": its header does not read";
    (void)close_file(slot);
    return false;
  }
  *out += data_file_name(slot) + std::string(": record length ") + std::to_string(s.record_length) + ", hint " +
          std::to_string(words[kHeaderHint]) + ", " + std::to_string(words[kHeaderInUse]) + " in use, capacity " +
          std::to_string(words[kHeaderCapacity]) + ", highest " + std::to_string(words[kHeaderHighest]) + "\n";
  // Runs to the capacity and not to the highest record, with record 0 in front: a capacity of 30
  // means 31 reads.
  for (int32_t n = 0; n <= words[kHeaderCapacity]; ++n) {
    status = read_record(s.record_buffer, n, s.record_length, slot);
    // An unreadable record ends the listing but not the dump: the file is still closed and the
    // index parts still follow.
    if (status != kOk) {
      *out += "record " + std::to_string(n) + ": does not read (status " + std::to_string(status) + ")\n";
      break;
    }
    // Record 0 holds the control fields and is never taken for a free record.
    bool free = n > 0 && is_free_record(s.record_buffer);
    if (free && !options.free_records) continue;
    *out += "record " + std::to_string(n) + (n == 0 ? " (control)" : free ? " free" : "") + "\n";
    // Layout 1 describes the control record and layout 2 the data records. A free record gets its
    // heading line alone.
    if (!free) dump_layout(n == 0 ? 1 : 2, slot, out);
  }
  (void)close_file(slot);
  if (options.indexes) dump_indexes(dictionary_path, data_path, out);
  return true;
}

}  // namespace qvtools

// What the checker and the index rebuild know of a module's files, read
// straight from the bytes (they must look at what the library would trust):
// the dictionary's file and field records, and the regions of a data file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/data/journal_file.h"

namespace qvtools {

// Problems found, as lines of text.
struct Report {
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
  std::vector<std::string> notes;  // figures: depth, fill
  void error(const std::string& text) { errors.push_back(text); }
  void warning(const std::string& text) { warnings.push_back(text); }
  void note(const std::string& text) { notes.push_back(text); }
};

struct FieldDef {
  int16_t number = 0;
  uint8_t record_type = 0;
  char mark = 0;   // the entry's byte: 'P', 'S' or anything else (none)
  char type = 0;
  uint8_t length = 0;
  int32_t offset = 0;  // in the record buffer (masters)
  int32_t record = 0;  // the dictionary record it came from
};

struct FileDef {
  uint8_t number = 0;
  char kind = 0;  // 'M' or 'K'
  int16_t record_length = 0;  // a master's R, an index part's node size S
  int16_t field_count = 0;
  int16_t key_area_length = 0;
  uint8_t path_index = 0;
  uint8_t master = 0;  // an index part's master
  uint8_t pairs[7][2] = {};
  int32_t record = 0;  // its file record in the dictionary
  std::vector<FieldDef> fields;  // every entry of its field records, in order

  std::vector<FieldDef> layout(uint8_t record_type) const;
  const FieldDef* field(uint8_t record_type, int16_t number) const;
};

struct DictionaryDef {
  std::string module;   // from the file name ("" when it does not say)
  std::string company;
  int32_t highest = 0;
  uint8_t work_path_index = 0;
  std::vector<FileDef> files;

  const FileDef* file(uint8_t number) const;
  // The used pairs of a master in order (file number, type).
  std::vector<std::pair<uint8_t, char>> parts(const FileDef& master) const;
};

// Reads a dictionary file. False (with the reason in the report) when it
// cannot be read as one at all; the rules are checked by check_dictionary.
bool read_dictionary(const std::string& path, DictionaryDef* dictionary, Report* report);

// The module and company of a name "%4s%2sFR.DAT" or "%4s%2s%02d.DAT";
// false when the name is not one.
bool split_file_name(const std::string& path, std::string* module, std::string* company, int* number);

// One region of a data file: the master (index 0) or an index part.
struct Region {
  uint8_t file = 0;
  char pair_type = 0;       // an index part's pair type
  int64_t base = 0;
  int16_t record_length = 0;
  int32_t capacity = 0;     // read from the region's record 0
};

// A data file opened through the library, read at any offset.
class DataFile {
 public:
  // Opens shared (exclusive: for the rebuild).
  bool open(const std::string& path, bool exclusive, std::string* error);
  ~DataFile();
  DataFile() = default;
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  int64_t size() const { return size_; }
  // Reads see the file as the roll-back of a pending journal will leave it
  // (an exclusive open rolls it back for real). A read of bytes another
  // station holds locked (a record in change, a header while an add or
  // delete runs) is tried again for a moment; when they stay locked the read
  // fails and locked() says so.
  bool read(int64_t offset, void* buffer, int64_t count);
  bool write(int64_t offset, const void* buffer, int64_t count);
  int16_t slot() const { return slot_; }
  bool has_pending_journal() const { return pending_found_; }
  bool locked() const { return locked_; }

 private:
  bool pending_found_ = false;
  int16_t slot_ = -1;
  int64_t size_ = 0;
  bool locked_ = false;  // the last failed read met another station's lock
  JournalImage pending_;
};

// The regions of a master's data file: the master, then each used index part
// in pair order, each base after the region before (its capacity from its
// record 0). False when a header cannot be read or places a region beyond
// the file.
bool find_regions(const DictionaryDef& dictionary, const FileDef& master, DataFile& file,
                  std::vector<Region>* regions, std::string* error);

// The key of a master record for an index part: the key fields' bytes, then
// the record number high byte first. Empty when a key field is missing.
std::string record_key(const FileDef& master, const FileDef& part, const uint8_t* record, int32_t record_number);

// What one pass over the master's records finds: the records in use and,
// for every index region, the keys those records build.
struct MasterScan {
  int32_t in_use = 0;
  int32_t highest_in_use = 0;
  std::vector<uint8_t> record0;
  std::vector<std::vector<std::string>> keys;  // by region (0: the master, unused)
  std::vector<bool> unbuildable;               // by region: a key field is missing
  std::vector<int32_t> locked;                 // records another station held throughout
};
bool scan_master(const DictionaryDef& dictionary, const FileDef& master, DataFile& file,
                 const std::vector<Region>& regions, MasterScan* scan);

bool is_free_record(const uint8_t* record);

// The dictionary of a data file "MMMMCCnn.DAT" when none is named: in TUSER
// (where the system keeps it) when it is there, else beside the data file.
std::string default_dictionary_of(const std::string& data_path);

// The directory of a master's data file: path-table entry `path_index` of
// the "UTPATHTB.DAT" beside the dictionary (0, or no table: the dictionary's
// own directory).
std::string data_directory_of(const std::string& dictionary_path, uint8_t path_index);

std::string hex_bytes(const std::string& bytes);

}  // namespace qvtools

// The writer of data dictionaries and empty data files: plain descriptions
// of a module's files in, the bytes of "%s%4s%2sFR.DAT" and of every
// "%s%4s%2s%02d.DAT" out, sized in full (every record and node present and
// free) so that the library can open and fill them.
//
// Everything the library would misread is refused with a message: counts,
// lengths, places, key fields and the sizing of every index (see size_index).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qvdefs {

// One field of a layout. The length of D, F, I, J, L and Y is the type's
// own (8, 4, 2, 4, 4, 1) and may be left 0; a T field needs 1 to 255.
struct Field {
  int16_t number = 0;
  char type = 'T';
  uint8_t length = 0;
  char mark = 0;  // 'P' primary key, 'S' secondary key (one a program may change), 0 none
};

// One index part of a master: a B-tree over some layout-2 fields.
struct IndexPart {
  uint8_t file_number = 0;
  char type = 'S';                  // the pair's type: 'P' primary, 'S' secondary
  std::vector<int16_t> key_fields;  // layout-2 field numbers, in key order; each marked 'P' or 'S'
  int16_t fanout = 0;               // keys per node M (at least 4); 0 = chosen by size_index
  int16_t node_size = 0;            // S; 0 = 6 + M x (K + 4), at least 32
  int32_t capacity = 0;             // nodes; 0 = the least that holds the master's capacity
  int16_t max_depth = 9;            // 1 to 9
};

// A keyed master file and its index parts.
struct MasterFile {
  uint8_t file_number = 0;          // 1 to 99
  int32_t capacity = 0;             // the highest usable record number
  int16_t record_length = 0;        // 0 = the longer layout
  uint8_t path_index = 0;           // the path-table entry of its directory; 0 the current one
  std::vector<Field> control;       // layout 1 (record 0) after the header fields 1-4
  std::vector<Field> data;          // layout 2 (records 1 to capacity)
  std::vector<IndexPart> indexes;   // at most 7
};

// The dictionary of one module and company.
struct Dictionary {
  std::vector<MasterFile> files;
  uint8_t work_path_index = 0;      // the path-table entry of the station work files
};

// The numbers of an index part as written.
struct IndexSizing {
  int16_t key_length = 0;  // K: the key fields' lengths + 4 (the record number)
  int16_t fanout = 0;      // M
  int16_t node_size = 0;   // S
  int32_t capacity = 0;    // nodes
  int16_t max_depth = 0;
};

// Sizes an index of `master`. With h = M / 2 and N the master's capacity:
// 6 + M(K + 4) <= S, S >= 32, M >= 4 (the merge needs it), the depth stays
// within the maximum (N < 2(h + 1)^maxdepth - 1: a tree of depth d holds at
// least 2(h + 1)^(d - 1) - 1 keys), and the nodes number at least
// ceil(N / h) + maxdepth + 1 (every node but the root holds h keys or more,
// and a split or a new root takes a free node first). A fanout left 0 is
// the one that fills nodes of about 512 bytes, raised until the depth fits.
// false with *error when the part cannot be sized.
bool size_index(const MasterFile& master, const IndexPart& part, IndexSizing* sizing, std::string* error);

// The record length a master is written with (its own, or the longer layout).
int16_t record_length_of(const MasterFile& master);

// Every check of a dictionary and its files; "" when all is well, else the
// first problem found.
std::string check_dictionary(const Dictionary& dictionary);

// The dictionary's bytes (148-byte records, high byte first).
bool dictionary_bytes(const Dictionary& dictionary, std::string* bytes, std::string* error);

// The bytes of a master's empty data file with its index regions (for small
// files; write_data_file streams).
bool data_file_bytes(const MasterFile& master, std::string* bytes, std::string* error);

// File names: "%4s%2sFR.DAT" and "%4s%2s%02d.DAT".
std::string dictionary_file_name(const std::string& module, const std::string& company);
std::string data_file_name(const std::string& module, const std::string& company, int file_number);

// Writes the dictionary, or one master's data file, or every master's data
// file, into `directory` (ending in '/'). Each file is written under a
// temporary name and renamed into place, so it is never seen half written.
bool write_dictionary(const std::string& directory, const std::string& module, const std::string& company,
                      const Dictionary& dictionary, std::string* error);
bool write_data_file(const std::string& directory, const std::string& module, const std::string& company,
                     const MasterFile& master, std::string* error);
bool write_data_files(const std::string& directory, const std::string& module, const std::string& company,
                      const Dictionary& dictionary, std::string* error);

}  // namespace qvdefs

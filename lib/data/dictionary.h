// The data dictionary of a module and company, the field lists built from
// it, and the opening of a program's list of data files with their index
// parts (open_data_files).
//
// Dictionary "%s%4s%2sFR.DAT" (in TFILES for company "00", else TUSER):
// 148-byte records, high byte first. Record 0 is a DataFileHeader; then the
// records sorted by (file number, record type) as unsigned bytes: per file
// its file record (f, 0), then its field records (f, 1) for layout 1 and
// (f, 2) for layout 2; an index part has (k, 0) and its key records (k, 1).
// The last record (number = highest in use) is the trailer.
//
// File record:                          Field record:
//   0  file number                        0  file number
//   1  0                                  1  record type, 1 or 2
//   2  int16 record length (node size)    2  0 = starts its layout at buffer
//  20  int16 number of fields                offset 0 (and restarts the key
//  24  int16 key-copy area length            copies); else continues it
//  28  path-table index (0 = none)        4  23 entries of 6 bytes: int16 field
//  31  'M' keyed master, 'K' index part      number, mark ('P', 'S', else none),
//  32  an index part's master                type letter, length, spare
//  34  7 x (file number, 'P'/'S') of a  146  int16 number of entries used
//      master's index parts (0 unused)
// Trailer: byte 28 = path-table index of the station work files.
//
// A data file "%s%4s%2s%02d.DAT" holds its master's records 0..capacity and
// two spare records, then each index part in pair order: part j starts at
// base(j-1) + (capacity(j-1) + 3) x record length(j-1), the capacity read
// from offset 8 of the previous region's record 0.
#pragma once

#include <cstdint>

#include "lib/data/file_table.h"
#include "lib/text/file_status.h"

enum FieldType : char {
  kFieldDouble = 'D',  // 8-byte IEEE double, little-endian
  kFieldFixed = 'F',   // int32 in 1/10000 units
  kFieldShort = 'I',   // int16
  kFieldDate = 'J',    // int32 day number
  kFieldLong = 'L',    // int32
  kFieldText = 'T',    // blank-padded text
  kFieldByte = 'Y',    // one byte
};

// The fixed length of a field of this type; 0 for text, whose length is the
// field's own, and for letters of other kinds.
int fixed_field_length(char type);

enum KeyMark : char {
  kMarkNone = 'X',       // not part of a key
  kMarkPrimary = 'P',    // part of the primary key
  kMarkUnchanged = 'N',  // part of a secondary key, as last read or written
  kMarkChanged = 'Y',    // part of a secondary key, changed since
};

// One field of an open file, in its slot's field list.
struct FieldDescriptor {
  int16_t number = -1;
  uint8_t record_type = 0xFF;  // 1 control record (an index part: the key), 2 data; 0xFF ends the list
  char type = 0;               // a FieldType letter
  uint8_t length = 0;
  char mark = kMarkNone;       // a KeyMark
  uint8_t* place = nullptr;    // in the record buffer (masters only)
  uint8_t* key_place = nullptr;  // its copy in the key-copy area (key fields only)
};

// One file of a program's open list; a list ends with file number 0.
struct OpenFileRequest {
  int16_t file_number = 0;  // negative = optional; made positive at the first open
  uint8_t key_flag = 0;     // 1 = the file is only read: no key area, every field 'X'
  uint8_t open_mode = 0;    // 1 exclusive (deny all), 0 shared (deny none)
  int16_t* slot = nullptr;  // set to the file's slot, or -1
  uint8_t optional = 0;     // kept from the sign, so a list stays optional for good
};

// Dictionary record layout.
constexpr int16_t kDictionaryRecordLength = 148;
constexpr int kDictFileNumber = 0;
constexpr int kDictRecordType = 1;
constexpr int kDictRecordLength = 2;
constexpr int kDictFieldCount = 20;
constexpr int kDictKeyAreaLength = 24;
constexpr int kDictPathIndex = 28;
constexpr int kDictKind = 31;
constexpr int kDictMasterNumber = 32;
constexpr int kDictIndexPairs = 34;
constexpr int kDictContinues = 2;
constexpr int kDictEntries = 4;
constexpr int kDictEntrySize = 6;
constexpr int kDictEntryLimit = 23;
constexpr int kDictEntryCount = 146;
constexpr int kDictWorkPathIndex = 28;  // in the trailer

// At most this many definitions (masters and their index parts) are staged
// by one open_data_files call.
constexpr int kStagedDefinitionLimit = 25;
constexpr int kDirectorySize = 52;  // a path-table entry

// One definition read from the dictionary, before its file is opened.
struct StagedDefinition {
  uint8_t file_number = 0xFF;
  uint8_t kind = 0;          // 'M' or 'K'
  uint8_t path_index = 0;
  uint8_t master_number = 0; // an index part's master
  int16_t record_length = 0;
  int16_t key_area_length = 0;
  uint8_t key_flag = 0;
  uint8_t open_mode = 0;
  uint8_t index_parts[kIndexPartLimit][2] = {};
  FieldDescriptor* fields = nullptr;
  uint8_t* record_buffer = nullptr;
  int16_t slot = -1;         // the slot it was opened into, -1 before
  char directory[kDirectorySize] = {};
};

// The definitions of one open_data_files call, and its list.
struct StagingArea {
  StagedDefinition definitions[kStagedDefinitionLimit];
  int count = 0;
  OpenFileRequest* list = nullptr;
};

// Binary search of the dictionary in `slot` (highest in use `highest`) for
// the file record (number, 0), left in `record` (148 bytes). Its record
// number; 0 not found (message 37 shown); or a negative status.
int32_t find_dictionary_file_record(uint8_t number, int32_t highest, int16_t slot, uint8_t* record);

// Opens a program's list of data files (module, company). Files this station
// has open already are shared (their use count raised); the others are read
// from the dictionary and opened with their index parts. 0, or for an
// optional list -1 (or the dictionary's own status) after the failure was
// shown and the files this call opened were closed again. A required file
// that fails hands over to the module menu ("P00").
[[nodiscard]] int16_t open_data_files(const char* module, const char* company, OpenFileRequest* list);

// close_file of every listed slot variable; 0.
int16_t close_data_files(OpenFileRequest* list);

// Reads the definition of file `number` into `staged`: its field list, and
// for a master its record buffer and key-copy area. Every count, length and
// place is checked against the record and its buffers: a definition that
// does not fit is refused with 32. 0, -1 (not in the dictionary) or a status.
[[nodiscard]] int16_t load_file_definition(const char* module, const char* company, uint8_t number,
                             const OpenFileRequest& request, StagedDefinition* staged, int32_t highest,
                             int16_t dictionary_slot);

// Shows an open failure (stage 0 a data file, 1 the path table, 2 the
// dictionary) and ends it: a required list hands over to "P00"; an optional
// one closes what this call opened and gives -1 (or, at stage 2, the status).
int16_t report_open_failure(int16_t status, int16_t number, int16_t stage, const char* module,
                            const char* company, StagingArea* staging, bool optional);

// The last failure open_data_files reported (status as shown: -1 for a
// definition missing), for programs and tests that must tell them apart.
struct OpenFailure {
  int16_t status = 0;
  int16_t file_number = 0;
  int16_t stage = 0;
  char name[32] = {};  // the file name the message named
};
extern OpenFailure g_last_open_failure;

// The slot of an open file, or -1; company "00" matches any company.
[[nodiscard]] int16_t find_file_slot(const char* module, const char* company, int file_number);

// The first descriptor of the slot matching both (0 matches any), or null.
FieldDescriptor* find_file_field(int record_type, int field_number, int16_t slot);

// "%s%s%02d.DAT" (module, company, file number) of a slot, for messages.
const char* data_file_name(int16_t slot);

// The dictionary's path: TFILES for company "00", else TUSER.
void dictionary_path(const char* module, const char* company, char* destination, int capacity);

// The station work file "%s%02dWK.DAT" (module, station) in the directory
// the dictionary's trailer names.
constexpr int kWorkFileNameSize = 80;
[[nodiscard]] int16_t build_work_file_name(char* destination);
[[nodiscard]] int16_t create_work_file(const void* buffer, int16_t length, int16_t* slot);
[[nodiscard]] int16_t delete_work_file();
int16_t report_work_file_error(int16_t which, int16_t status);

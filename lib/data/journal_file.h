// The bytes of a rollback journal and of a posting unit's record.
//
// A journal ("%s%4s%2s%02d.JNL", beside the data file "%s%4s%2s%02d.DAT"
// it protects) holds the original bytes of every range a change is about to
// write, so that a change cut off half way can be taken back. It is empty
// while no change is being written. Layout, numbers high byte first:
//
//   0   8  "QVJRNL01"
//   8   8  unit id: 0 for a change of one file, else the posting unit it
//           belongs to
//   16  8  the data file's size before the change
//   24  2  length L of the unit record's path (0 for a change of one file)
//   26  L  the unit record's path
//   26+L 4 checksum of bytes 0 .. 26+L
//   then the ranges, each: offset (8), length N (4), checksum (4) of the
//   offset, length and bytes, then the N original bytes.
//
// A posting unit's record ("%s%08X.JNU", named by the unit id, beside the
// unit's first data file) lists the journals of a unit across several files;
// while it exists the unit is not committed. Layout:
//
//   0   8  "QVUNIT01"
//   8   8  unit id
//   16  2  number of journals, then per journal: length (2) and its path
//   then a checksum (4) of every byte before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct JournalRange {
  int64_t offset = 0;
  std::vector<uint8_t> bytes;  // the original bytes
};

struct JournalImage {
  uint64_t unit_id = 0;
  std::string unit_path;  // "" for a change of one file
  int64_t file_size = 0;
  std::vector<JournalRange> ranges;
};

struct UnitRecord {
  uint64_t unit_id = 0;
  std::vector<std::string> journals;
};

std::vector<uint8_t> encode_journal(const JournalImage& journal);

// False when the bytes hold no whole, sound header (an empty journal, or one
// cut off before its header was written). The ranges stop before the first
// one that is cut off or fails its checksum.
bool decode_journal(const uint8_t* bytes, std::size_t size, JournalImage* journal);

std::vector<uint8_t> encode_unit_record(const UnitRecord& unit);
bool decode_unit_record(const uint8_t* bytes, std::size_t size, UnitRecord* unit);

// The journal's path for a data file's path: its extension becomes ".JNL".
std::string journal_path_for(const std::string& data_path);

// The unit record's path in the directory of a data file's path.
std::string unit_record_path_for(const std::string& data_path, uint64_t unit_id);

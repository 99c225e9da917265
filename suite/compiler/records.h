// Fixed-length records as bytes: the file header of record 0, texts in
// slots, sorting by key bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qvdef {

using Record = std::string;  // one record's bytes

// Record 0 of a file: the four numbers of the data-file header (free-record
// hint, records in use, capacity, highest in use), high byte first, then
// zeros to the record length.
Record header_record(int length, uint32_t hint, uint32_t in_use, uint32_t capacity, uint32_t highest);

struct FileHeader {
  uint32_t hint = 0, in_use = 0, capacity = 0, highest = 0;
};
FileHeader read_header(const std::string& file);

// The header of a file of `length`-byte records, read before the file is
// decoded: false, with the reason, when the file is not a whole number of
// records (one at least) or its header names more than it holds.
bool read_record_file_header(const std::string& file, int length, FileHeader* header, std::string* error);

// Sorts records by their first key_length bytes compared as unsigned values,
// keeping the order of records with equal keys.
void sort_records(std::vector<Record>* records, int key_length);

// Places a text in a slot of `slot` bytes at `offset`: the bytes, then zeros.
void put_text(Record* record, int offset, int slot, const std::string& bytes);
// Places a text blank-padded to `slot` bytes, with no terminator.
void put_padded(Record* record, int offset, int slot, const std::string& bytes);

// The text of a zero-terminated slot (at most `slot` bytes).
std::string get_text(const std::string& bytes, std::size_t offset, std::size_t slot);
// A blank-padded text without its trailing blanks.
std::string get_padded(const std::string& bytes, std::size_t offset, std::size_t slot);

// Record n of a file of length-byte records ("" when the file is too short).
std::string record_at(const std::string& file, int length, uint32_t n);

// True when a record begins with six 0xFF bytes: the mark of a free record.
bool looks_free(const std::string& record);

uint8_t byte_at(const std::string& bytes, std::size_t offset);

}  // namespace qvdef

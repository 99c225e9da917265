// The record manager: adding, reading, writing and deleting the records of
// keyed masters through their slots' buffers, with the file header and the
// indexes kept in step.
//
// DataFileHeader: the first 16 bytes of record 0 of every data file, index
// part and system table, four int32 stored high byte first: free-record hint,
// records in use, capacity (the highest usable record number), highest record
// in use. Record 0 holds the header and then the file's control fields
// (layout 1, whose fields 1-4 are the header words); records 1..capacity are
// the data records (layout 2). A record whose first six bytes are 0xFF is
// free. Files are made full size, so a record past the end of the file is
// never taken as free.
//
// Locks: 'A' and 'D' hold record 0 from the header read to the header
// write, and an added record is locked from the moment it is chosen until
// the header is written, so two stations never take the same free record.
#pragma once

#include <cstdint>

#include "lib/text/file_status.h"

// The four header words, in the machine's order once read.
enum DataFileHeaderWord { kHeaderHint = 0, kHeaderInUse = 1, kHeaderCapacity = 2, kHeaderHighest = 3 };

// Record types of access_record.
constexpr int16_t kControlRecord = 1;  // layout 1, record 0
constexpr int16_t kDataRecord = 2;     // layout 2, records 1..capacity

// RecordOperation letters of access_record.
constexpr char kAddRecord = 'A';
constexpr char kDeleteRecord = 'D';
constexpr char kReadWaiting = 'G';
constexpr char kReadOrRefuse = 'g';
constexpr char kWriteRecord = 'P';
constexpr char kWriteAllKeys = 'p';
constexpr char kWriteAtRecord = 'W';

// One record operation on the slot's buffer:
//   'A' adds the buffer as a new record (data records only) and returns its
//       number through *record_number; every index takes its keys;
//   'D' deletes record n (data records only) and its keys; a free record is
//       left as it is;
//   'G' reads record n, waiting while another station holds it locked;
//   'g' reads record n, or gives 6 at once (no message) while it is locked;
//   'P' writes record n; a data record re-keys the indexes whose key fields
//       changed since it was read or written (the control record keeps the
//       header words on disk as they are);
//   'p' writes record n and inserts its keys into every index;
//   'W' writes record n (data records only) whether it is free or in use: a
//       free record becomes in use at that number, counted by the header
//       (in use, highest, hint) and keyed by every index, as 'A' would add
//       it, or stays free on a failure; a record in use is written as by
//       'P'. For the files whose records live at chosen numbers (drawers,
//       stations). The caller's lock on record n is left as it was.
// The control record is record 0 only; a data record is 1..capacity (34
// otherwise). 0; 6 locked ('g'); 31 full; 34 bad record number; 35 or 36 a
// layout or field not defined; or a failed transfer's or index update's
// status. Every status but 0 and the 6 of 'g' has been shown (origin 58).
// 'A' unlocks record 0 when it writes the header, also when the caller had
// locked it; 'D' unlocks record n.
[[nodiscard]] int16_t access_record(int16_t record_type, int32_t* record_number, int16_t slot, char operation);

// Reads the header words (shown with origin 72 on failure).
[[nodiscard]] int16_t read_file_header(int32_t header[4], int16_t slot);

// Writes the header words as the first 16 bytes of record 0. The caller's
// words are left in stored order.
// UNLOCKS RECORD 0 after a write that succeeded, also when the caller took
// that lock itself (the header is written under the record-0 lock of an add
// or a delete, and writing it ends that lock); after a failed write the lock
// stays with the caller. A caller that goes on needing record 0 locks it again.
[[nodiscard]] int16_t write_file_header(int32_t header[4], int16_t slot);

// Reverses the bytes of each of the four words, in place.
void swap_header_longs(int32_t header[4]);

// A free record, found from the hint upwards with a wrap to record 1, and
// locked for this station; -31 when there is none (shown), or another
// negative status. Free records that other stations hold locked are tried
// again for a short while, sleeping between passes; then -6.
int32_t find_free_record(const int32_t header[4], int16_t slot);

// Shows the status with the slot's file name (origin 58), unless a message
// is showing already; returns the status.
int16_t report_data_file_error(int16_t status, int16_t slot);

// The pause between the tries of a lock another station holds.
void pause_briefly();

// The number of free records: capacity - records in use.
[[nodiscard]] int16_t count_free_records(int32_t* free_records, int16_t slot);

// The sort request: a report that needs its work records in another order
// writes them into the station's work file, describes the sort in requests
// of the request file "WORK%02d.DAT" and hands over to the sort program
// SORT00, which sorts the file in place and names the report again.
#pragma once

#include <cstdint>

#include "lib/text/file_status.h"

// Request file record, 198 bytes, numbers in the machine's own order
// (little-endian):
//     0  70  path of the data file to sort (zero-terminated)
//    70  70  program to return to: 'P' and a program id ("PQVGL15"); empty =
//            keep the previous request's
//   140 int32 first record number of the range
//   144 int32 end record number (exclusive)
//   148 int16 record length
//   150 int16 key length
//   152 int16 key offset; negative = typed key parts (the key at offset 0)
//   154  11  key part types: 'D'/'H' double, 'F'/'J'/'L' int32 high byte
//            first, 'I' int16 high byte first, 'T'/'Y' bytes; any other
//            letter ends the parts
//   165  11  key part orders: 'D' descending, anything else ascending
//   176 11 x int16 key part lengths; at most 10 parts are used
constexpr int16_t kSortRequestSize = 198;
constexpr int kSortTextSize = 70;
constexpr int kSortPartSlots = 11;
constexpr int kSortPartLimit = 10;

constexpr int kSortRequestPath = 0;
constexpr int kSortRequestReturn = 70;
constexpr int kSortRequestFirst = 140;
constexpr int kSortRequestEnd = 144;
constexpr int kSortRequestRecordLength = 148;
constexpr int kSortRequestKeyLength = 150;
constexpr int kSortRequestKeyOffset = 152;
constexpr int kSortRequestPartTypes = 154;
constexpr int kSortRequestPartOrders = 165;
constexpr int kSortRequestPartLengths = 176;

struct SortRequest {
  char data_path[kSortTextSize] = {};
  char return_program[kSortTextSize] = {};
  int32_t first = 0;
  int32_t end = 0;
  int16_t record_length = 0;
  int16_t key_length = 0;
  int16_t key_offset = 0;
  char part_types[kSortPartSlots] = {};
  char part_orders[kSortPartSlots] = {};
  int16_t part_lengths[kSortPartSlots] = {};
};

void pack_sort_request(const SortRequest& request, uint8_t* bytes);
// The texts are ended at their 70th byte whatever the file holds.
void unpack_sort_request(const uint8_t* bytes, SortRequest* request);

// Writes the requests of the null-terminated list into the request file and
// hands over to SORT00. Returns only when the request file cannot be
// created or written, with the status.
[[nodiscard]] int16_t request_sort(const SortRequest* const* list);

// The name of the request file (n = -1, "WORK%02d.DAT") or of scratch file
// n = 0 to 2 ("SORT%1d%02d.DAT"), with the station number, in the directory
// of the station's work file (the dictionary trailer's path entry). The
// report and the sort program build the same names. 0 or the status shown
// (origin 80).
constexpr int kSortFileNameSize = 80;
[[nodiscard]] int16_t build_sort_file_name(char* destination, int16_t n);

// Shows a failure of the name lookup: which 1 the dictionary, 2 the path
// table, 3 the request file. The status is returned.
int16_t report_sort_file_error(int16_t which, int16_t status);

// One round of waiting for a file another station holds (status 7): the
// first round says so on the console, later ones look for a 'Q' typed to
// stop; then a short pause. False once the user stopped.
bool keep_waiting_for_sort_file(const char* name, bool* told);

// open_file (or create_file when creating) that waits while the file is
// held by another open (7); 45 when the user stopped waiting.
[[nodiscard]] int16_t open_sort_file_waiting(const char* path, int16_t mode, bool creating, int16_t* slot);

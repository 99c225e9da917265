/*
 * Tells from a file's header and record status which records a walk visits.
 */
#include "gl/ledger/record_walk.h"

#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/text/file_status.h"

// A result of 0 makes a loop from record 1 run no times.
int32_t highest_record_in_use(int16_t slot) {
  int32_t header[4] = {};
  if (read_file_header(header, slot) != kOk) return 0;
  return header[kHeaderHighest];
}

int32_t free_record_count(int16_t slot) {
  int32_t header[4] = {};
  if (read_file_header(header, slot) != kOk) return 0;
  return header[kHeaderCapacity] - header[kHeaderInUse];
}

bool record_in_use(int16_t slot, int32_t record) { return check_file_record_free(record, slot) == kRecordInUse; }

// Tested first, so a free record is passed over without a read.
bool read_record_in_use(int16_t slot, int32_t record) {
  if (!record_in_use(slot, record)) return false;
  int32_t n = record;
  return access_record(kDataRecord, &n, slot, kReadWaiting) == kOk;
}

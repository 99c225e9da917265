#include "lib/data/record_manager.h"

#include "lib/data/file_table.h"
#include "lib/system/locks.h"
#include "lib/text/byte_order.h"

int16_t read_file_header(int32_t header[4], int16_t slot) {
  uint8_t bytes[16];
  int16_t status = read_record(bytes, 0, 16, slot);
  if (status != kOk) return status;
  for (int i = 0; i < 4; ++i) header[i] = static_cast<int32_t>(get_be32(bytes + 4 * i));
  return kOk;
}

int16_t write_file_header(int32_t header[4], int16_t slot) {
  uint8_t bytes[16];
  for (int i = 0; i < 4; ++i) put_be32(bytes + 4 * i, static_cast<uint32_t>(header[i]));
  int16_t status = write_record(bytes, 0, 16, slot);
  if (status != kOk) return status;
  // The header is written under the record-0 lock of an add or a delete;
  // writing it ends that lock.
  unlock_file_record(0, slot);
  return kOk;
}

#include "lib/data/path_table.h"

#include <cstring>
#include <string>

#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/run/settings.h"
#include "lib/text/message.h"

namespace {

std::string user_file(const char* name) { return std::string(user_directory()) + name; }

}  // namespace

int16_t report_path_table_error(int16_t status, int16_t slot) {
  show_message(87, status, "UTPATHTB.DAT");
  if (slot >= 0) (void)close_file(slot);
  return status;
}

int16_t create_path_table(int16_t* slot) {
  std::string path = user_file("UTPATHTB.DAT");
  // Only a table that is still missing is created: a station that lost the
  // race opens the one the other has just made.
  int16_t status = create_file(path.c_str(), 0, slot);
  if (status == kExists) return open_file(path.c_str(), 0, slot);
  if (status != kOk) return status;
  int32_t header[4] = {1, 0, 0, 0};
  return write_file_header(header, *slot);
}

int16_t read_path_entry(uint8_t index, char* destination) {
  int16_t slot = -1;
  std::string path = user_file("UTPATHTB.DAT");
  int16_t status = open_file(path.c_str(), 0, &slot);
  if (status == kNotFound) status = create_path_table(&slot);
  if (status != kOk) return report_path_table_error(status, slot);
  int32_t header[4];
  status = read_file_header(header, slot);
  if (status != kOk) return report_path_table_error(status, slot);
  if (index != 0 && index <= header[kHeaderHighest]) {
    char entry[kPathEntryLength];
    status = read_record(entry, index, kPathEntryLength, slot);
    if (status != kOk) return report_path_table_error(status, slot);
    entry[kPathEntryLength - 1] = 0;
    std::memcpy(destination, entry, kPathEntryLength);
    (void)close_file(slot);
    return kOk;
  }
  (void)close_file(slot);
  return -1;
}

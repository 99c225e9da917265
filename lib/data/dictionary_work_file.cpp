// The station's report work file "%s%02dWK.DAT", in the directory the
// dictionary's trailer names.
#include <cstring>

#include "lib/data/dictionary.h"
#include "lib/data/path_table.h"
#include "lib/data/record_manager.h"
#include "lib/run/program.h"
#include "lib/run/settings.h"
#include "lib/text/format.h"
#include "lib/text/message.h"

// Module QVGL at station 5 gives "QVGL05WK.DAT".
static void work_file_base_name(char* destination) {
  format_string(destination, kWorkFileNameSize, "%s%02dWK.DAT", g_program.module,
                static_cast<int>(g_system.station_number));
}

// Picks the file name by which: 1 the dictionary, 2 the path table, anything else the work file.
// The status comes back unchanged so that callers can return the call directly, and no second
// message covers one already showing.
int16_t report_work_file_error(int16_t which, int16_t status) {
  char name[32];
  if (which == 1)
    format_string(name, "%s%sFR.DAT", g_program.module, g_program.company);
  else if (which == 2)
    format_string(name, "%s", "UTPATHTB.DAT");
  else
    work_file_base_name(name);
  if (!g_system.message_showing) show_message(96, status, name);
  return status;
}

// Reads the dictionary's trailer for a path index and puts that directory before the base name. If
// the dictionary cannot be opened, destination gets the bare name; on later failures it is not
// written.
int16_t build_work_file_name(char* destination) {
  char path[160];
  dictionary_path(g_program.module, g_program.company, path, sizeof path);
  int16_t slot = -1;
  int16_t status = open_file(path, 0, &slot);
  if (status != kOk) {
    work_file_base_name(destination);
    return report_work_file_error(1, status);
  }
  int32_t header[4];
  status = read_file_header(header, slot);
  uint8_t trailer[kDictionaryRecordLength];
  // The trailer is the last record; a dictionary without records has none.
  if (status == kOk && header[kHeaderHighest] < 1) status = kShortTransfer;
  // Runs only with a highest record of at least 1, so record 0, the header, is never taken for the
  // trailer.
  if (status == kOk) status = read_record(trailer, header[kHeaderHighest], kDictionaryRecordLength, slot);
  (void)close_file(slot);
  if (status != kOk) return report_work_file_error(1, status);
  // Path index 0 is the current directory.
  char directory[kDirectorySize] = {};
  uint8_t index = trailer[kDictWorkPathIndex];
  if (index != 0) {
    status = read_path_entry(index, directory);
    if (status != kOk) return status;
    // Ends the string even if the entry fills the whole buffer.
    directory[kDirectorySize - 1] = 0;
  }
  char name[32];
  work_file_base_name(name);
  format_string(destination, kWorkFileNameSize, "%s%s", directory, name);
  return kOk;
}

int16_t create_work_file(const void* buffer, int16_t length, int16_t* slot) {
  *slot = -1;
  char name[kWorkFileNameSize];
  int16_t status = build_work_file_name(name);
  if (status != kOk) return status;
  status = create_file(name, 1, slot);
  if (status != kOk) {
    (void)delete_work_file();
    return report_work_file_error(3, status);
  }
  // The caller's buffer becomes record 0, and length is both its size and the record length.
  status = write_record(buffer, 0, length, *slot);
  if (status != kOk) return report_work_file_error(3, status);
  return kOk;
}

// A name that cannot be built, or one that is empty or all spaces, counts as nothing to delete and
// gives kOk.
int16_t delete_work_file() {
  char name[kWorkFileNameSize] = {};
  if (build_work_file_name(name) != kOk) return kOk;
  bool blank = true;
  for (const char* c = name; *c; ++c)
    if (*c != ' ') blank = false;
  if (blank) return kOk;
  return delete_file(name);
}

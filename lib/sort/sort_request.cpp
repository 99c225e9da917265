// The request file, the names of the sort's files and request_sort.
#include "lib/sort/sort_request.h"

#include <cstring>

#include "lib/console/console_output.h"
#include "lib/console/screen.h"
#include "lib/data/dictionary.h"
#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/dispatch/dispatcher.h"
#include "lib/run/program.h"
#include "lib/run/settings.h"
#include "lib/system/system_tables.h"
#include "lib/text/byte_order.h"
#include "lib/text/format.h"
#include "lib/text/message.h"
#include "platform/process.h"

// Carries sort requests from the program that needs a sort to the one that performs it, as
// fixed-size records in a file of the station's work directory. request_sort finds that directory
// through the dictionary and then the path table, packs each request into a record and ends the
// program with the sort program named as next. The two lookups wait while another station holds
// their file; creating the request file does not wait. Packing and unpacking mirror each other
// field by field and must change together.
void pack_sort_request(const SortRequest& request, uint8_t* bytes) {
  std::memset(bytes, 0, kSortRequestSize);
  std::memcpy(bytes + kSortRequestPath, request.data_path, kSortTextSize);
  std::memcpy(bytes + kSortRequestReturn, request.return_program, kSortTextSize);
  put_le32(bytes + kSortRequestFirst, static_cast<uint32_t>(request.first));
  put_le32(bytes + kSortRequestEnd, static_cast<uint32_t>(request.end));
  put_le16(bytes + kSortRequestRecordLength, static_cast<uint16_t>(request.record_length));
  put_le16(bytes + kSortRequestKeyLength, static_cast<uint16_t>(request.key_length));
  put_le16(bytes + kSortRequestKeyOffset, static_cast<uint16_t>(request.key_offset));
  std::memcpy(bytes + kSortRequestPartTypes, request.part_types, kSortPartSlots);
  std::memcpy(bytes + kSortRequestPartOrders, request.part_orders, kSortPartSlots);
  for (int i = 0; i < kSortPartSlots; ++i)
    put_le16(bytes + kSortRequestPartLengths + 2 * i, static_cast<uint16_t>(request.part_lengths[i]));
}

void unpack_sort_request(const uint8_t* bytes, SortRequest* request) {
  std::memcpy(request->data_path, bytes + kSortRequestPath, kSortTextSize);
  std::memcpy(request->return_program, bytes + kSortRequestReturn, kSortTextSize);
  // A path field filled with 70 letters comes out as 69 letters and a zero, so later string calls
  // stop inside the array.
  request->data_path[kSortTextSize - 1] = 0;
  request->return_program[kSortTextSize - 1] = 0;
  request->first = static_cast<int32_t>(get_le32(bytes + kSortRequestFirst));
  request->end = static_cast<int32_t>(get_le32(bytes + kSortRequestEnd));
  request->record_length = static_cast<int16_t>(get_le16(bytes + kSortRequestRecordLength));
  request->key_length = static_cast<int16_t>(get_le16(bytes + kSortRequestKeyLength));
  // An offset of -1 is stored as 0xFFFF and has to pass through int16_t to come back negative, the
  // mark for typed key parts.
  request->key_offset = static_cast<int16_t>(get_le16(bytes + kSortRequestKeyOffset));
  std::memcpy(request->part_types, bytes + kSortRequestPartTypes, kSortPartSlots);
  std::memcpy(request->part_orders, bytes + kSortRequestPartOrders, kSortPartSlots);
  for (int i = 0; i < kSortPartSlots; ++i)
    request->part_lengths[i] = static_cast<int16_t>(get_le16(bytes + kSortRequestPartLengths + 2 * i));
}

// The caller owns told and starts it at false for each file; the round that prints the line does
// not look at the keyboard yet.
bool keep_waiting_for_sort_file(const char* name, bool* told) {
  if (!*told) {
    print_console("\r%s Is In Use By Another Station. Waiting - Press Q To Stop.", name);
    *told = true;
  } else if (get_key(-1) != 0) {
    // Any key but Q is dropped and the wait goes on.
    int16_t key = get_key(0);
    if (key == 'q' || key == 'Q') return false;
  }
  // The callers' retry loop has no pause of its own; without this one it would spin.
  platform::sleep_ms(20);
  return true;
}

static const char* base_name(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

// There is no limit on the rounds: the loop ends when the file opens, fails in another way or the
// user stops it.
int16_t open_sort_file_waiting(const char* path, int16_t mode, bool creating, int16_t* slot) {
  bool told = false;
  for (;;) {
    int16_t status = creating ? create_file(path, mode, slot) : open_file(path, mode, slot);
    // Only a held file is tried again; success and every other failure, such as a missing file, go
    // straight back to the caller.
    if (status != kAccessDenied) {
      // The waiting line is longer than the progress line that follows.
      if (told) print_console("\r%79r\r", ' ');
      return status;
    }
    if (!keep_waiting_for_sort_file(base_name(path), &told)) {
      print_console("\r%79r\r", ' ');
      return kBackedOut;
    }
  }
}

// Hands the status back unchanged, so that a caller can report and return in one statement.
int16_t report_sort_file_error(int16_t which, int16_t status) {
  char text[40];
  if (which == 1)
    format_string(text, " - %s%sFR.DAT", g_program.module, g_program.company);
  else if (which == 2)
    format_string(text, "%s", " - UTPATHTB.DAT");
  else
    format_string(text, "WORK%02d.DAT", static_cast<int>(g_system.station_number));
  // A message already on the screen stays; this one is then dropped, but the status still reaches
  // the caller.
  if (!g_system.message_showing) show_message(80, status, text);
  return status;
}

// Path-table entry `index` (1 to the highest in use) of "UTPATHTB.DAT" into
// directory (52 bytes). Index 0 names the current directory; an index past
// the table is refused (34), never read as some other record.
[[nodiscard]] static int16_t read_sort_path_entry(uint8_t index, char* directory) {
  directory[0] = 0;
  // The prefix stays empty here, so station 3 gets the bare name "WORK03.DAT".
  if (index == 0) return kOk;
  char path[160];
  format_string(path, "%sUTPATHTB.DAT", user_directory());
  int16_t slot = -1;
  int16_t status = open_sort_file_waiting(path, 0, false, &slot);
  if (status != kOk) return report_sort_file_error(2, status);
  int32_t header[4];
  // Each step runs only if the one before succeeded, which keeps the first failure and still
  // reaches close_file on every path.
  status = read_file_header(header, slot);
  if (status == kOk && index > header[kHeaderHighest]) status = kBadRecordNumber;
  if (status == kOk) status = read_record(directory, index, kPathEntryLength, slot);
  (void)close_file(slot);
  // An entry may fill all its bytes; the last one is given up for the zero.
  directory[kPathEntryLength - 1] = 0;
  if (status != kOk) {
    directory[0] = 0;
    return report_sort_file_error(2, status);
  }
  return kOk;
}

// The directory of the station's work file: the path entry that byte 28 of
// the dictionary's trailer names, the same lookup build_work_file_name makes,
// so that the request, the scratch files and the work file lie together.
[[nodiscard]] static int16_t find_sort_directory(char* directory) {
  directory[0] = 0;
  char path[160];
  dictionary_path(g_program.module, g_program.company, path, sizeof path);
  int16_t slot = -1;
  int16_t status = open_sort_file_waiting(path, 0, false, &slot);
  if (status != kOk) return report_sort_file_error(1, status);
  int32_t header[4];
  uint8_t trailer[kDictionaryRecordLength];
  status = read_file_header(header, slot);
  // The trailer is the record with the highest number, so a dictionary without records has none
  // and fails here instead of having record 0 read as its trailer.
  if (status == kOk && header[kHeaderHighest] < 1) status = kShortTransfer;
  if (status == kOk) status = read_record(trailer, header[kHeaderHighest], kDictionaryRecordLength, slot);
  (void)close_file(slot);
  if (status != kOk) return report_sort_file_error(1, status);
  // A failure in the path table is reported by the call itself and must not be reported again
  // here.
  return read_sort_path_entry(trailer[kDictWorkPathIndex], directory);
}

// Every call repeats both lookups, so it can wait or show a message. On failure the destination is
// left empty. Station 3 with n = 1 gives "SORT103.DAT" behind the directory.
int16_t build_sort_file_name(char* destination, int16_t n) {
  destination[0] = 0;
  char directory[kPathEntryLength];
  int16_t status = find_sort_directory(directory);
  if (status != kOk) return status;
  int station = g_system.station_number;
  if (n < 0)
    format_string(destination, kSortFileNameSize, "%sWORK%02d.DAT", directory, station);
  else
    format_string(destination, kSortFileNameSize, "%sSORT%1d%02d.DAT", directory, static_cast<int>(n), station);
  return kOk;
}

int16_t request_sort(const SortRequest* const* list) {
  char name[kSortFileNameSize];
  int16_t status = build_sort_file_name(name, -1);
  if (status != kOk) return status;
  int16_t slot = -1;
  status = create_file(name, 1, &slot);
  if (status != kOk) return report_sort_file_error(3, status);
  uint8_t bytes[kSortRequestSize];
  // The list index is also the record number, so the requests keep their order from record 0 on.
  for (int32_t r = 0; list[r] != nullptr; ++r) {
    pack_sort_request(*list[r], bytes);
    status = write_record(bytes, r, kSortRequestSize, slot);
    if (status != kOk) {
      (void)close_file(slot);
      (void)delete_file(name);
      return status;
    }
  }
  // The file has to be closed before the sort program opens it; a failing close counts like a
  // failed write, and the file is deleted.
  status = close_file(slot);
  if (status != kOk) {
    (void)delete_file(name);
    return status;
  }
  // The name must be set before end_program, which does not come back; version number 2 gives
  // "SORT0002.OVR".
  format_string(g_next_program, "SORT00%02d.OVR", g_system.version_number);
  end_program();
}

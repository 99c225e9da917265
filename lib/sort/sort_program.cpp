// SORT00: the batch of requests, the set-up of one request and the new copy
// of the work file that takes its place.
#include "lib/sort/sort_program.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "lib/console/console_output.h"
#include "lib/data/dictionary.h"
#include "lib/data/file_table.h"
#include "lib/run/hooks.h"
#include "lib/run/settings.h"
#include "lib/sort/sort_state.h"
#include "lib/text/byte_order.h"
#include "lib/text/format.h"
#include "lib/text/heap.h"
#include "lib/text/message.h"
#include "platform/file.h"

SortState g_sort;

static int32_t g_buffer_size_override = 0;

void set_sort_buffer_size(int32_t bytes) { g_buffer_size_override = bytes; }

int16_t make_sort_file_name(char* destination, int16_t n) { return build_sort_file_name(destination, n); }

int16_t show_sort_file_error(int16_t which, int16_t status) { return report_sort_file_error(which, status); }

// The length a typed key part of this type must have; 0 for byte parts
// (any length), -1 for a type that ends the parts.
[[nodiscard]] static int16_t part_type_length(char type) {
  switch (type) {
    case 'D': case 'H': return 8;
    case 'F': case 'J': case 'L': return 4;
    case 'I': return 2;
    case 'T': case 'Y': return 0;
    default: return -1;
  }
}

static bool take_key_parts(const SortRequest& request) {
  g_sort.part_count = 0;
  int32_t total = 0;
  for (int i = 0; i < kSortPartLimit; ++i) {
    int16_t fixed = part_type_length(request.part_types[i]);
    if (fixed < 0) break;
    int16_t length = request.part_lengths[i];
    if (length <= 0 || (fixed > 0 && length != fixed)) return false;
    total += length;
    g_sort.parts[i] = {request.part_types[i], request.part_orders[i] == 'D', length};
    ++g_sort.part_count;
  }
  return total <= g_sort.key_length;
}

// 'P' and a program id: four letters or digits and a two-digit number.
static bool is_return_program(const char* name) {
  if (std::strlen(name) != 7 || name[0] != 'P') return false;
  for (int i = 1; i < 5; ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return std::isdigit(static_cast<unsigned char>(name[5])) && std::isdigit(static_cast<unsigned char>(name[6]));
}

// The request may only sort this station's work file.
static bool is_station_work_file(const char* path) {
  char name[kWorkFileNameSize];
  if (build_work_file_name(name) != kOk) return false;
  return std::strcmp(name, path) == 0;
}

// Takes the request's numbers, checks that they describe a sort the buffer
// can do in at most two merge levels, and sizes the runs.
static bool set_up_request(const SortRequest& request) {
  g_sort.first = request.first;
  // A first record below 0 is refused before the count is taken from it
  // (end - first would not fit).
  if (request.first < 0) return false;
  g_sort.count = request.end > request.first ? request.end - request.first : 0;
  g_sort.record_length = request.record_length;
  g_sort.key_length = request.key_length;
  g_sort.typed = request.key_offset < 0;
  g_sort.key_offset = g_sort.typed ? 0 : request.key_offset;
  if (request.first < 0 || g_sort.record_length <= 0 || g_sort.key_length <= 0 ||
      g_sort.key_offset + g_sort.key_length > g_sort.record_length)
    return false;
  if (g_sort.typed && !take_key_parts(request)) return false;
  g_sort.whole_records = g_sort.key_length == g_sort.record_length && g_sort.key_offset == 0;
  g_sort.entry_size = (g_sort.key_length + 7) / 4 * 4;
  int32_t record_area = (g_sort.record_length + 3) / 4 * 4;
  g_sort.usable = g_sort.buffer + record_area;
  g_sort.usable_size = g_sort.buffer_size - record_area;
  if (g_sort.usable_size <= 0) return false;
  g_sort.per_run = g_sort.usable_size / g_sort.entry_size;
  if (g_sort.per_run < 2) return false;
  g_sort.runs = g_sort.count == 0 ? 0 : (g_sort.count + g_sort.per_run - 1) / g_sort.per_run;
  if (g_sort.runs > 1) {
    int64_t fan_in = (g_sort.usable_size - g_sort.entry_size) / (g_sort.entry_size + 16);
    if (fan_in < 2 || g_sort.runs > fan_in * fan_in) return false;
  }
  return true;
}

static std::string upper_file_name(const char* path) {
  std::string name = path;
  std::size_t slash = name.rfind('/');
  for (std::size_t i = slash == std::string::npos ? 0 : slash + 1; i < name.size(); ++i)
    name[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[i])));
  return name;
}

static void close_slot(int16_t* slot) {
  if (*slot >= 0) (void)close_file(*slot);
  *slot = -1;
}

// The bytes of the work file outside the range go into the copy unchanged.
[[nodiscard]] static int16_t copy_outside_range() {
  int error = 0;
  int64_t size = platform::file_size(g_file_table[g_sort.data_slot].handle, &error);
  if (size < 0) return map_io_error(kIoRead, error);
  int64_t length = g_sort.record_length;
  int64_t ranges[2][2] = {{0, g_sort.first * length}, {(static_cast<int64_t>(g_sort.first) + g_sort.count) * length, size}};
  for (auto& range : ranges) {
    for (int64_t at = range[0]; at < range[1];) {
      int64_t n = std::min<int64_t>(range[1] - at, g_sort.usable_size);
      int16_t status = read_sort_bytes(g_sort.data_slot, at, g_sort.usable, n);
      if (status == kOk) status = write_sort_bytes(g_sort.scratch_slots[kSortCopy], at, g_sort.usable, n);
      if (status != kOk) return status;
      at += n;
    }
  }
  return kOk;
}

// The finished copy is made durable and takes the work file's name in one
// step: the work file is either the old one or the sorted one.
[[nodiscard]] static int16_t replace_work_file() {
  show_sort_progress(6);
  int16_t status = copy_outside_range();
  int16_t copy = g_sort.scratch_slots[kSortCopy];
  if (status == kOk) {
    int error = platform::sync_file(g_file_table[copy].handle);
    if (error != 0) status = map_io_error(kIoWrite, error);
  }
  if (status == kOk) {
    std::string from = upper_file_name(g_sort.scratch_names[kSortCopy]);
    std::string to = upper_file_name(g_sort.data_name);
    int error = platform::replace_file(from.c_str(), to.c_str());
    if (error != 0) status = map_io_error(kIoWrite, error);
  }
  if (status != kOk) print_console("Write error (%d).\n", status);
  close_slot(&g_sort.scratch_slots[kSortCopy]);
  close_slot(&g_sort.data_slot);
  return status;
}

int16_t sort_data_file(const SortRequest& request) {
  if (!is_station_work_file(request.data_path) || !set_up_request(request)) {
    print_console("Invalid sort request (%s).\n", request.data_path);
    return kBadPath;
  }
  std::memcpy(g_sort.data_name, request.data_path, kSortTextSize);
  int16_t status = open_sort_file_waiting(request.data_path, 1, false, &g_sort.data_slot);
  if (status != kOk) {
    print_console("Can't open '%s'. sts=%d.\n", request.data_path, status);
    return status;
  }
  if (g_sort.count < 2) {
    close_slot(&g_sort.data_slot);
    return kOk;
  }
  const char* copy_name = g_sort.scratch_names[kSortCopy];
  status = open_sort_file_waiting(copy_name, 1, true, &g_sort.scratch_slots[kSortCopy]);
  if (status != kOk) {
    print_console("Can't create temp file (%s).  status = %d.\n", copy_name, status);
    close_slot(&g_sort.data_slot);
    return status;
  }
  status = make_sorted_runs();
  if (status == kOk && merge_runs() != 0) status = kDiskFull;
  if (status == kOk) return replace_work_file();
  close_slot(&g_sort.scratch_slots[kSortCopy]);
  close_slot(&g_sort.data_slot);
  return status;
}

// Closes and deletes the scratch files and the request file.
static void remove_sort_files() {
  for (int i = 0; i < 3; ++i) {
    close_slot(&g_sort.scratch_slots[i]);
    if (g_sort.scratch_names[i][0]) (void)delete_file(g_sort.scratch_names[i]);
  }
  close_slot(&g_sort.request_slot);
  if (g_sort.request_name[0]) (void)delete_file(g_sort.request_name);
  close_slot(&g_sort.data_slot);
}

// Opens the request file and creates the scratch files SORT0 and SORT1 (the
// copy, SORT2, is created for each request). 0 or the status.
[[nodiscard]] static int16_t open_sort_files() {
  int16_t status = make_sort_file_name(g_sort.request_name, -1);
  for (int i = 0; i < 3 && status == kOk; ++i) status = make_sort_file_name(g_sort.scratch_names[i], static_cast<int16_t>(i));
  if (status != kOk) {
    g_sort.request_name[0] = 0;
    return status;
  }
  g_sort.names_known = true;
  status = open_sort_file_waiting(g_sort.request_name, 1, false, &g_sort.request_slot);
  if (status != kOk) {
    print_console("Can't open work file (%s). sts=%d.\n", g_sort.request_name, status);
    g_sort.request_name[0] = 0;  // not ours: left as it is
    return status;
  }
  for (int i = kSortRuns; i <= kSortMerged; ++i) {
    status = open_sort_file_waiting(g_sort.scratch_names[i], 1, true, &g_sort.scratch_slots[i]);
    if (status != kOk) {
      print_console("Can't create temp file (%s).  status = %d.\n", g_sort.scratch_names[i], status);
      return status;
    }
  }
  return kOk;
}

// The requests in order; 100 at the end of the request file.
[[nodiscard]] static int16_t sort_requests(char* return_program) {
  uint8_t bytes[kSortRequestSize];
  for (int32_t r = 0;; ++r) {
    int16_t status = read_record(bytes, r, kSortRequestSize, g_sort.request_slot);
    if (status == kShortTransfer) return 100;
    if (status != kOk) {
      print_console("Work file read error. sts=%d.\n", status);
      return status;
    }
    SortRequest request;
    unpack_sort_request(bytes, &request);
    if (request.return_program[0] != 0) {
      if (!is_return_program(request.return_program)) {
        print_console("Invalid sort request (%s).\n", request.return_program);
        return kBadPath;
      }
      std::strcpy(return_program, request.return_program);
    }
    status = sort_data_file(request);
    if (status != kOk) return status;
  }
}

int16_t run_sort_program() {
  g_sort = SortState{};
  bool alloy = g_system.system_type == kAlloyMultiUser;
  g_sort.buffer_size = g_buffer_size_override > 0 ? g_buffer_size_override
                                                 : alloy ? kSortBufferSizeAlloy : kSortBufferSize;
  print_console(alloy ? "\rSORT Ver. %s (Alloy)" : "\rSORT Ver. %s", kSortVersion);
  g_sort.buffer = static_cast<uint8_t*>(allocate_memory(g_sort.buffer_size));
  if (g_sort.buffer == nullptr) fail_out_of_memory(80, g_sort.buffer_size);
  char return_program[kSortTextSize] = {};
  int16_t status = open_sort_files();
  if (status == kOk) status = sort_requests(return_program);
  remove_sort_files();
  if (status == 100 && return_program[0] != 0) {
    print_console("\r%52r\r", ' ');
    chain_to_program(return_program);
  }
  if (status == 100) exit_program(0);
  // A work file the sort could not finish must not be printed as if it were
  // sorted: the report finds none and says so.
  if (g_sort.names_known) (void)delete_work_file();
  exit_program(kRunFailed);
}

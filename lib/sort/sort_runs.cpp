// The runs of a sort: the data records read in record-number order, their
// entries sorted in memory and written to SORT0.
#include <algorithm>
#include <cstring>

#include "lib/console/console_output.h"
#include "lib/data/file_table.h"
#include "lib/sort/sort_state.h"
#include "lib/text/byte_order.h"
#include "lib/text/format.h"

// The file table moves at most this many bytes in one transfer.
constexpr int64_t kTransferLimit = 32767;

[[nodiscard]] static int16_t move_sort_bytes(int16_t slot, int64_t offset, uint8_t* bytes, int64_t count, bool writing) {
  int16_t status = seek_file(slot, offset);
  while (status == kOk && count > 0) {
    auto piece = static_cast<int16_t>(std::min(count, kTransferLimit));
    status = writing ? write_record(bytes, -1, piece, slot) : read_record(bytes, -1, piece, slot);
    bytes += piece;
    count -= piece;
  }
  return status;
}

int16_t read_sort_bytes(int16_t slot, int64_t offset, void* buffer, int64_t count) {
  return move_sort_bytes(slot, offset, static_cast<uint8_t*>(buffer), count, false);
}

int16_t write_sort_bytes(int16_t slot, int64_t offset, const void* buffer, int64_t count) {
  return move_sort_bytes(slot, offset, static_cast<uint8_t*>(const_cast<void*>(buffer)), count, true);
}

// The entry of a record: its key, zero padding, its record number.
static void make_entry(uint8_t* entry, const uint8_t* record, int32_t number) {
  std::memmove(entry, record + g_sort.key_offset, static_cast<std::size_t>(g_sort.key_length));
  std::memset(entry + g_sort.key_length, 0, static_cast<std::size_t>(g_sort.entry_size - 4 - g_sort.key_length));
  put_le32(entry + g_sort.entry_size - 4, static_cast<uint32_t>(number));
}

// Reads `count` records from record `number` on as entries into the usable
// area. The records are read as many at a time as fit behind the entries not
// yet built, at the end of the run's area, and turned into entries from the
// front: an entry never reaches a record still to be read (the entries before
// record q take at most the room of the records before it and of the free
// space). Where not even one record fits, the one-record area takes it.
[[nodiscard]] static int16_t read_run_entries(int32_t number, int32_t count) {
  const int32_t e = g_sort.entry_size;
  const int32_t length = g_sort.record_length;
  const int64_t area_end = static_cast<int64_t>(g_sort.per_run) * e;
  int32_t i = 0;
  while (i < count) {
    int64_t room = area_end - static_cast<int64_t>(i) * e;
    auto k = static_cast<int32_t>(std::min<int64_t>({count - i, room / length, kTransferLimit / length}));
    uint8_t* records = k > 0 ? g_sort.usable + area_end - static_cast<int64_t>(k) * length : g_sort.buffer;
    if (k == 0) k = 1;
    int32_t record = number + i;
    int16_t status = read_sort_bytes(g_sort.data_slot, static_cast<int64_t>(record) * length, records,
                                     static_cast<int64_t>(k) * length);
    if (status != kOk) {
      print_console("\nRead fail. record %ld. sts=%d.\n", static_cast<long>(record), status);
      return status;
    }
    for (int32_t q = 0; q < k; ++q)
      make_entry(g_sort.usable + static_cast<int64_t>(i + q) * e, records + static_cast<int64_t>(q) * length,
                 record + q);
    i += k;
  }
  return kOk;
}

int16_t make_sorted_runs() {
  for (int32_t run = 0; run < g_sort.runs; ++run) {
    g_sort.run_number = run + 1;
    int32_t start = run * g_sort.per_run;
    int32_t count = std::min(g_sort.per_run, g_sort.count - start);
    show_sort_progress(1);
    int16_t status = read_run_entries(g_sort.first + start, count);
    if (status != kOk) return status;
    show_sort_progress(2);
    quicksort_entries(g_sort.usable, count, g_sort.entry_size, compare_sort_entries);
    show_sort_progress(3);
    status = write_sort_bytes(g_sort.scratch_slots[kSortRuns], static_cast<int64_t>(start) * g_sort.entry_size,
                              g_sort.usable, static_cast<int64_t>(count) * g_sort.entry_size);
    if (status != kOk) {
      print_console("\nWrite fail %d.\n", status);
      return status;
    }
  }
  return kOk;
}

// The merge of the sorted runs, and the records written in sorted order.
#include <algorithm>
#include <cstring>

#include "lib/console/console_output.h"
#include "lib/data/file_table.h"
#include "lib/sort/sort_state.h"
#include "lib/text/format.h"

static uint8_t* entry_at(int32_t offset) { return g_sort.buffer + offset; }

static int32_t area_offset(const uint8_t* p) { return static_cast<int32_t>(p - g_sort.buffer); }

// The runs' buffers follow their descriptors; the output buffer follows the
// runs' buffers, as large as one of them.
static uint8_t* run_buffer(const SortRun* run) {
  int64_t index = run - g_sort.run_table;
  return reinterpret_cast<uint8_t*>(g_sort.run_table + g_sort.run_count) +
         index * g_sort.run_capacity * g_sort.entry_size;
}

void init_run_buffers(SortRun* runs, int32_t count, int32_t entries_per_run, int32_t entries_in_all,
                      int32_t first_entry) {
  g_sort.run_table = runs;
  g_sort.run_count = count;
  // t descriptors, t run buffers and the output buffer share the area.
  int64_t room = g_sort.usable_size - static_cast<int64_t>(sizeof(SortRun)) * count;
  g_sort.run_capacity = static_cast<int32_t>(room / (count + 1) / g_sort.entry_size);
  g_sort.output_area = run_buffer(runs + count);
  g_sort.output_fill = 0;
  for (int32_t i = 0; i < count; ++i) {
    int64_t start = first_entry + static_cast<int64_t>(i) * entries_per_run;
    int64_t end = std::min<int64_t>(start + entries_per_run, entries_in_all);
    runs[i].next_entry = static_cast<int32_t>(start);
    runs[i].unread = static_cast<int32_t>(std::max<int64_t>(end - start, 0));
    runs[i].buffered = 0;
    runs[i].current = -1;
  }
}

int16_t refill_run_buffer(SortRun* run) {
  int32_t n = std::min(g_sort.run_capacity, run->unread);
  run->buffered = 0;
  run->current = -1;
  if (n <= 0) return kOk;
  uint8_t* buffer = run_buffer(run);
  int16_t status = read_sort_bytes(g_sort.merge_input, static_cast<int64_t>(run->next_entry) * g_sort.entry_size,
                                   buffer, static_cast<int64_t>(n) * g_sort.entry_size);
  if (status != kOk) return status;
  run->next_entry += n;
  run->unread -= n;
  run->buffered = n;
  run->current = area_offset(buffer);
  return kOk;
}

// The output buffer goes to its file: records into the copy of the work
// file, or entries into the output scratch file.
[[nodiscard]] static int16_t flush_merge_output() {
  if (g_sort.output_fill == 0) return kOk;
  int32_t size = g_sort.output_records ? g_sort.record_length : g_sort.entry_size;
  int16_t status = write_sort_bytes(g_sort.merge_output, g_sort.output_next * size, g_sort.output_area,
                                    static_cast<int64_t>(g_sort.output_fill) * size);
  g_sort.output_next += g_sort.output_fill;
  g_sort.output_fill = 0;
  return status;
}

[[nodiscard]] static int16_t emit_entry(const uint8_t* entry) {
  if (g_sort.output_records)
    std::memcpy(g_sort.output_area + static_cast<int64_t>(g_sort.output_fill) * g_sort.record_length, entry,
                static_cast<std::size_t>(g_sort.record_length));
  else
    std::memcpy(g_sort.output_area + static_cast<int64_t>(g_sort.output_fill) * g_sort.entry_size, entry,
                static_cast<std::size_t>(g_sort.entry_size));
  if (++g_sort.output_fill < g_sort.run_capacity) return kOk;
  return flush_merge_output();
}

// The heap of runs orders them by their current entries (keys, then record
// numbers: on equal keys the earlier run, which holds the earlier records,
// gives first).
static bool run_after(int32_t a, int32_t b) {
  return compare_sort_entries(entry_at(g_sort.run_table[a].current), entry_at(g_sort.run_table[b].current)) > 0;
}

static void sift_down(std::size_t at) {
  std::vector<int32_t>& heap = g_sort.heap;
  for (;;) {
    std::size_t smallest = at;
    std::size_t left = 2 * at + 1;
    if (left < heap.size() && run_after(heap[smallest], heap[left])) smallest = left;
    if (left + 1 < heap.size() && run_after(heap[smallest], heap[left + 1])) smallest = left + 1;
    if (smallest == at) return;
    std::swap(heap[at], heap[smallest]);
    at = smallest;
  }
}

int16_t merge_run_group(int32_t runs) {
  std::vector<int32_t>& heap = g_sort.heap;
  heap.clear();
  for (int32_t i = 0; i < runs; ++i) {
    int16_t status = refill_run_buffer(&g_sort.run_table[i]);
    if (status != kOk) {
      print_console("Temp file read error. sts=%d.\n", status);
      return -1;
    }
    if (g_sort.run_table[i].current >= 0) heap.push_back(i);
  }
  for (std::size_t i = heap.size() / 2; i-- > 0;) sift_down(i);
  while (!heap.empty()) {
    SortRun& run = g_sort.run_table[heap[0]];
    int16_t status = emit_entry(entry_at(run.current));
    if (status != kOk) {
      print_console("Write error (%d).\n", status);
      return -1;
    }
    if (--run.buffered == 0) {
      status = refill_run_buffer(&run);
      if (status != kOk) {
        print_console("Temp file read error. sts=%d.\n", status);
        return -1;
      }
    } else {
      run.current += g_sort.entry_size;
    }
    if (run.current < 0) {
      heap[0] = heap.back();
      heap.pop_back();
    }
    if (!heap.empty()) sift_down(0);
  }
  int16_t status = flush_merge_output();
  if (status != kOk) {
    print_console("Write error (%d).\n", status);
    return -1;
  }
  return 0;
}

// One merge of `runs` runs of `run_length` entries from entry `first_entry`
// of the input; the output goes from output entry `output_first` on.
[[nodiscard]] static int16_t merge_group(int32_t runs, int32_t run_length, int32_t first_entry, int64_t output_first) {
  auto* table = reinterpret_cast<SortRun*>(g_sort.usable);
  init_run_buffers(table, runs, run_length, g_sort.count, first_entry);
  g_sort.output_next = output_first;
  show_sort_progress(4);
  return merge_run_group(runs);
}

// Records merged into the copy go to their place in the range; entries to
// the scratch file from `first` on.
static void direct_output(int16_t slot, bool records, int64_t first) {
  g_sort.merge_output = slot;
  g_sort.output_records = records;
  g_sort.output_next = first;
}

int16_t merge_runs() {
  int16_t runs_file = g_sort.scratch_slots[kSortRuns];
  int16_t merged_file = g_sort.scratch_slots[kSortMerged];
  int16_t copy = g_sort.scratch_slots[kSortCopy];
  g_sort.group_count = 1;
  g_sort.group_number = 1;
  if (g_sort.runs == 1) {
    show_sort_progress(4);
    return write_sorted_records(runs_file, copy, g_sort.data_slot, g_sort.first);
  }
  const bool whole = g_sort.whole_records;
  int32_t fan_in = (g_sort.usable_size - g_sort.entry_size) / (g_sort.entry_size + 16);
  int32_t groups = (g_sort.runs + fan_in - 1) / fan_in;
  int32_t per_group = (g_sort.runs + groups - 1) / groups;
  groups = (g_sort.runs + per_group - 1) / per_group;  // every group holds a run
  g_sort.group_count = groups;
  int32_t group_length = per_group * g_sort.per_run;

  // First level: SORT0 into SORT1 (or, with one group, the final output).
  g_sort.merge_input = runs_file;
  int16_t final_file = merged_file;
  if (groups == 1 && whole)
    direct_output(copy, true, g_sort.first);
  else
    direct_output(merged_file, false, 0);
  for (int32_t group = 0; group < groups; ++group) {
    g_sort.group_number = group + 1;
    int32_t runs = std::min(per_group, g_sort.runs - group * per_group);
    int64_t start = static_cast<int64_t>(group) * group_length;
    int64_t output = g_sort.output_records ? g_sort.first + start : start;
    if (merge_group(runs, g_sort.per_run, static_cast<int32_t>(start), output) != 0) return -1;
  }
  // Second level: the groups' runs of SORT1 into the final output.
  if (groups > 1) {
    g_sort.group_number = groups + 1;
    g_sort.merge_input = merged_file;
    final_file = runs_file;
    if (whole)
      direct_output(copy, true, g_sort.first);
    else
      direct_output(runs_file, false, 0);
    int64_t output = whole ? g_sort.first : 0;
    if (merge_group(groups, group_length, 0, output) != 0) return -1;
  }
  if (whole) return kOk;
  return write_sorted_records(final_file, copy, g_sort.data_slot, g_sort.first);
}

// Whole records: the entries of the sorted file, cut to their records.
[[nodiscard]] static int16_t copy_sorted_entries(int16_t sorted, int16_t copy, int32_t first) {
  const int32_t e = g_sort.entry_size;
  const int32_t length = g_sort.record_length;
  int32_t chunk = std::max<int32_t>(1, std::min(g_sort.usable_size / e, 32767 / e));
  for (int32_t i = 0; i < g_sort.count; i += chunk) {
    int32_t k = std::min(chunk, g_sort.count - i);
    int16_t status = read_sort_bytes(sorted, static_cast<int64_t>(i) * e, g_sort.usable, static_cast<int64_t>(k) * e);
    if (status != kOk) {
      print_console("Temp file read error. sts=%d.\n", status);
      return status;
    }
    // Records are shorter than entries: each moves forward over its own.
    for (int32_t q = 1; q < k; ++q)
      std::memmove(g_sort.usable + static_cast<int64_t>(q) * length, g_sort.usable + static_cast<int64_t>(q) * e,
                   static_cast<std::size_t>(length));
    status = write_sort_bytes(copy, (static_cast<int64_t>(first) + i) * length, g_sort.usable,
                              static_cast<int64_t>(k) * length);
    if (status != kOk) {
      print_console("Write error (%d).\n", status);
      return status;
    }
  }
  return kOk;
}

// Keys only (phase 5): each entry's record, read by its number from the data
// file, goes to the next place of the range in the copy.
[[nodiscard]] static int16_t copy_records_in_order(int16_t sorted, int16_t copy, int16_t data, int32_t first) {
  const int32_t e = g_sort.entry_size;
  const int32_t length = g_sort.record_length;
  show_sort_progress(5);
  // A chunk of entries, then their records; one at a time (with the
  // one-record area) when not even one pair fits.
  int32_t chunk = std::min({g_sort.usable_size / (e + length), 32767 / e, 32767 / length});
  uint8_t* records = g_sort.usable + static_cast<int64_t>(chunk) * e;
  if (chunk < 1) {
    chunk = 1;
    records = g_sort.buffer;
  }
  for (int32_t i = 0; i < g_sort.count; i += chunk) {
    int32_t k = std::min(chunk, g_sort.count - i);
    int16_t status = read_sort_bytes(sorted, static_cast<int64_t>(i) * e, g_sort.usable, static_cast<int64_t>(k) * e);
    if (status != kOk) {
      print_console("Temp file read error. sts=%d.\n", status);
      return status;
    }
    for (int32_t q = 0; q < k; ++q) {
      int32_t number = entry_record_number(g_sort.usable + static_cast<int64_t>(q) * e);
      status = read_record(records + static_cast<int64_t>(q) * length, number, static_cast<int16_t>(length), data);
      if (status != kOk) {
        print_console("\nRead fail. record %ld. sts=%d.\n", static_cast<long>(number), status);
        return status;
      }
    }
    status = write_sort_bytes(copy, (static_cast<int64_t>(first) + i) * length, records,
                              static_cast<int64_t>(k) * length);
    if (status != kOk) {
      print_console("Write error (%d).\n", status);
      return status;
    }
  }
  return kOk;
}

int16_t write_sorted_records(int16_t sorted, int16_t copy, int16_t data, int32_t first) {
  if (g_sort.whole_records) return copy_sorted_entries(sorted, copy, first);
  return copy_records_in_order(sorted, copy, data, first);
}

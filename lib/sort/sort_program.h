// The sort program SORT00: an external merge sort of a record range of the
// station's work file, in place. Runs of entries (the key, then the record's
// number) are sorted in memory by quicksort and written to the scratch file
// SORT0, merged in at most two levels (through SORT1), and the records are
// written in sorted order into a complete new copy of the work file (SORT2),
// which then takes the work file's place in one step. A failure never leaves
// a partly rewritten work file: the work file is deleted instead, so that
// the report finds nothing to print.
#pragma once

#include <cstdint>

#include "lib/sort/sort_request.h"

constexpr int32_t kSortBufferSize = 40960;
constexpr int32_t kSortBufferSizeAlloy = 12288;
extern const char kSortVersion[];  // "03.00"

// One run during a merge, 16 bytes at the start of the usable area. Counts
// are 32 bits: a run of the second level holds many first-level runs.
struct SortRun {
  int32_t next_entry;  // the run's next entry in the input scratch file
  int32_t unread;      // entries of the run not yet read into its buffer
  int32_t buffered;    // entries in the buffer not yet taken
  int32_t current;     // offset of the current entry in the sort buffer; -1 once exhausted
};
static_assert(sizeof(SortRun) == 16);

// The entry of the logical program SORT00; does not return.
[[nodiscard]] int16_t run_sort_program();

// The sort program's names of its files and its error report: the same as
// build_sort_file_name and report_sort_file_error, so that the report and
// the sort always meet in one directory.
[[nodiscard]] int16_t make_sort_file_name(char* destination, int16_t n);
int16_t show_sort_file_error(int16_t which, int16_t status);

// The progress line: "\rSORT Ver. %s  Phase %3d." and the run, the merge
// group or the record count.
void show_sort_progress(int16_t phase);

// Sorts one request with the sort buffer and the scratch files of the
// batch. 0 (a range of fewer than 2 records is left as it is), or a status
// after its console line.
[[nodiscard]] int16_t sort_data_file(const SortRequest& request);

// The merge of the sorted runs in SORT0, and the records written in order.
[[nodiscard]] int16_t merge_runs();
// Merges the runs of init_run_buffers; 0 or -1 after its console line.
[[nodiscard]] int16_t merge_run_group(int32_t runs);
void init_run_buffers(SortRun* runs, int32_t count, int32_t entries_per_run, int32_t entries_in_all,
                      int32_t first_entry);
// Reads the run's next entries into its buffer; 0 or the read status.
[[nodiscard]] int16_t refill_run_buffer(SortRun* run);
// The records in the order of the sorted entries, written as records first,
// first + 1, ... of the new copy of the work file (`copy`).
[[nodiscard]] int16_t write_sorted_records(int16_t sorted, int16_t copy, int16_t data, int32_t first);

// Keys of two entries: bytewise, or part by part by type (each part with its
// own order). Below, equal to or above 0.
int16_t compare_sort_keys(const void* a, const void* b);
// Keys, then the record numbers: equal keys keep their input order.
int16_t compare_sort_entries(const void* a, const void* b);

using SortCompare = int16_t (*)(const void* a, const void* b);
// An iterative quicksort of count entries of entry_size bytes.
void quicksort_entries(void* area, int32_t count, int32_t entry_size, SortCompare compare);

// The sort buffer's size for tests and benchmarks (a few records then make
// many runs and both merge levels); 0 gives the system type's size.
void set_sort_buffer_size(int32_t bytes);

// The sort program's state, shared by its files (not for callers).
#pragma once

#include <cstdint>
#include <vector>

#include "lib/sort/sort_program.h"

struct SortKeyPart {
  char type = 0;          // 'D'/'H', 'F'/'J'/'L', 'I', 'T'/'Y'
  bool descending = false;
  int16_t length = 0;
};

// Scratch files: SORT0 the sorted runs, SORT1 the first merge level, SORT2
// the new copy of the work file.
enum SortFile { kSortRuns = 0, kSortMerged = 1, kSortCopy = 2 };

struct SortState {
  // The sort buffer: one record (its length rounded up to 4), then the usable area.
  uint8_t* buffer = nullptr;
  int32_t buffer_size = 0;
  uint8_t* usable = nullptr;
  int32_t usable_size = 0;

  // The request being sorted.
  int32_t first = 0;
  int32_t count = 0;            // n = end - first
  int16_t record_length = 0;
  int16_t key_length = 0;
  int16_t key_offset = 0;
  int32_t entry_size = 0;       // E: the key, padding, the record number
  bool whole_records = false;   // the key is the whole record
  SortKeyPart parts[10];
  int part_count = 0;           // 0: bytewise
  bool typed = false;
  int32_t per_run = 0;          // P entries per run
  int32_t runs = 0;             // R

  // Files.
  char request_name[kSortFileNameSize] = {};
  char scratch_names[3][kSortFileNameSize] = {};
  char data_name[kSortTextSize] = {};
  int16_t request_slot = -1;
  int16_t scratch_slots[3] = {-1, -1, -1};
  int16_t data_slot = -1;
  bool names_known = false;     // the work directory was found

  // The merge under way: its input, its output and the run buffers.
  int16_t merge_input = -1;
  int16_t merge_output = -1;
  bool output_records = false;  // records into the copy, else entries into a scratch file
  int64_t output_next = 0;      // the next entry (or record) of the output
  SortRun* run_table = nullptr;
  int32_t run_count = 0;
  int32_t run_capacity = 0;     // entries per run buffer (and in the output buffer)
  uint8_t* output_area = nullptr;
  int32_t output_fill = 0;
  std::vector<int32_t> heap;    // runs with a current entry, smallest first

  // Progress.
  int32_t run_number = 0;
  int32_t group_number = 0;
  int32_t group_count = 0;
};

extern SortState g_sort;

// Moves bytes between a slot and memory at a byte offset, in transfers the
// file table takes (at most 32767 bytes each). 0 or the status.
[[nodiscard]] int16_t read_sort_bytes(int16_t slot, int64_t offset, void* buffer, int64_t count);
[[nodiscard]] int16_t write_sort_bytes(int16_t slot, int64_t offset, const void* buffer, int64_t count);

// Phases 1 to 3: the sorted runs in SORT0. 0 or the status.
[[nodiscard]] int16_t make_sorted_runs();

// The record number an entry carries in its last 4 bytes.
int32_t entry_record_number(const uint8_t* entry);

// Comparing sort entries and sorting a run of them in memory.
#include <cstring>

#include "lib/sort/sort_state.h"
#include "lib/text/byte_order.h"
#include "lib/text/bytes.h"

int32_t entry_record_number(const uint8_t* entry) {
  return static_cast<int32_t>(get_le32(entry + g_sort.entry_size - 4));
}

template <typename T>
[[nodiscard]] static int16_t compare_values(T a, T b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

[[nodiscard]] static int16_t compare_part(const SortKeyPart& part, const uint8_t* a, const uint8_t* b) {
  switch (part.type) {
    case 'D':
    case 'H':
      return compare_values(get_le_double(a), get_le_double(b));
    case 'F':
    case 'J':
    case 'L':
      return compare_values(static_cast<int32_t>(get_be32(a)), static_cast<int32_t>(get_be32(b)));
    case 'I':
      return compare_values(static_cast<int16_t>(get_be16(a)), static_cast<int16_t>(get_be16(b)));
    default:
      return compare_bytes(a, b, part.length);
  }
}

int16_t compare_sort_keys(const void* a, const void* b) {
  const auto* x = static_cast<const uint8_t*>(a);
  const auto* y = static_cast<const uint8_t*>(b);
  if (!g_sort.typed) return compare_bytes(x, y, g_sort.key_length);
  int32_t offset = 0;
  for (int i = 0; i < g_sort.part_count; ++i) {
    const SortKeyPart& part = g_sort.parts[i];
    // A descending part compares the two entries the other way round; the
    // order is the part's own, so two descending parts do not cancel.
    int16_t result = part.descending ? compare_part(part, y + offset, x + offset)
                                     : compare_part(part, x + offset, y + offset);
    if (result != 0) return result;
    offset += part.length;
  }
  return 0;
}

int16_t compare_sort_entries(const void* a, const void* b) {
  int16_t result = compare_sort_keys(a, b);
  if (result != 0) return result;
  return compare_values(entry_record_number(static_cast<const uint8_t*>(a)),
                        entry_record_number(static_cast<const uint8_t*>(b)));
}

void quicksort_entries(void* area, int32_t count, int32_t entry_size, SortCompare compare) {
  if (count < 2) return;
  auto* base = static_cast<uint8_t*>(area);
  auto at = [&](int32_t i) { return base + static_cast<int64_t>(i) * entry_size; };
  // The larger part waits on the stack while the smaller is sorted first,
  // so the stack never holds more than log2(count) ranges.
  struct Range {
    int32_t low, high;
  };
  Range stack[64];
  int depth = 0;
  stack[depth++] = {0, count - 1};
  while (depth > 0) {
    Range r = stack[--depth];
    while (r.low < r.high) {
      // The pivot is the middle entry by position; it is followed when an
      // exchange moves it.
      int32_t pivot = r.low + (r.high - r.low) / 2;
      int32_t i = r.low;
      int32_t j = r.high;
      while (i <= j) {
        while (i < r.high && compare(at(i), at(pivot)) < 0) ++i;
        while (j > r.low && compare(at(j), at(pivot)) > 0) --j;
        if (i <= j) {
          if (i != j) {
            swap_bytes(at(i), at(j), entry_size);
            if (pivot == i)
              pivot = j;
            else if (pivot == j)
              pivot = i;
          }
          ++i;
          --j;
        }
      }
      // Now [low, j] <= pivot <= [i, high].
      Range left{r.low, j};
      Range right{i, r.high};
      if (j - r.low < r.high - i) {
        stack[depth++] = right;
        r = left;
      } else {
        stack[depth++] = left;
        r = right;
      }
    }
  }
}

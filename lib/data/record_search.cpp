// Binary searches by key over sorted files.
#include "lib/data/record_search.h"

#include <cstring>

#include "lib/data/file_table.h"
#include "lib/text/file_status.h"

namespace {

// Looks at six bytes, so a record in the buffer must be at least that long.
bool is_free(const void* record) {
  static const uint8_t kFree[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  return std::memcmp(record, kFree, sizeof kFree) == 0;
}

int compare_at(const void* record, int16_t key_offset, const void* key, int16_t key_length) {
  return std::memcmp(static_cast<const uint8_t*>(record) + key_offset, key, static_cast<std::size_t>(key_length));
}

}  // namespace

// Halves the range until the key is met or lo passes hi. In A B . D E . . (a dot is a free record)
// the search for E over 1..7 reads 4, finds D and sets lo to 5; then 6 and 7 are free, so hi
// becomes 5, and record 5 matches.
int32_t find_record_by_key(int32_t lo, int32_t hi, const void* key, int16_t key_length, void* buffer,
                           int16_t record_length, int16_t key_offset, int16_t slot, MessageOrigin origin,
                           int16_t not_found) {
  while (lo <= hi) {
    int32_t mid = lo + (hi - lo) / 2;
    int32_t probe = mid;
    int16_t status = read_record(buffer, probe, record_length, slot);
    // A free record is passed upwards to the next record in use. A free run
    // that reaches hi leaves only the records below mid to search.
    while (status == kOk && is_free(buffer) && probe < hi) status = read_record(buffer, ++probe, record_length, slot);
    if (status != kOk) {
      show_message(origin, status, "");
      return -status;
    }
    if (is_free(buffer)) {
      hi = mid - 1;
      continue;
    }
    // Any records from mid up to the one before probe are free, so a key too high cuts the range
    // below mid and one too low moves lo past probe.
    int c = compare_at(buffer, key_offset, key, key_length);
    if (c == 0) return probe;
    if (c > 0)
      hi = mid - 1;
    else
      lo = probe + 1;
  }
  show_message(origin, not_found, "");
  return 0;
}

int32_t find_first_record_by_key(int32_t lo, int32_t hi, const void* key, int16_t key_length, void* buffer,
                                 int16_t record_length, int16_t key_offset, int16_t slot, MessageOrigin origin,
                                 int16_t not_found) {
  int32_t found = find_record_by_key(lo, hi, key, key_length, buffer, record_length, key_offset, slot, origin,
                                     not_found);
  if (found < 2) return found;
  int32_t first = found;
  // For A A . A B the search for A lands on record 4; the walk skips the free 3 and ends with
  // first at 1.
  for (int32_t n = found - 1; n >= 1; --n) {
    int16_t status = read_record(buffer, n, record_length, slot);
    if (status != kOk) return -status;
    if (is_free(buffer)) continue;
    if (compare_at(buffer, key_offset, key, key_length) != 0) break;
    first = n;
  }
  // The walk may have left another record in the buffer, so the chosen one is read again.
  int16_t status = read_record(buffer, first, record_length, slot);
  return status == kOk ? first : -status;
}

// Reading and writing records of a slot, and the position of its descriptor.
#include <cstring>

#include "lib/data/file_table.h"
#include "lib/data/journal.h"
#include "platform/file.h"
#include "platform/lock.h"

namespace {

// Where a slot's transfers go: the descriptor, the slot that owns it (and
// its position) and the base added to record offsets.
struct Route {
  int fd = -1;
  FileSlot* owner = nullptr;
  int64_t base = 0;
};

[[nodiscard]] int16_t find_route(int16_t slot, Route* route) {
  if (!is_open_slot(slot)) return kNotOpen;
  FileSlot& s = g_file_table[slot];
  if (s.handle >= 0) {
    *route = Route{s.handle, &s, 0};
    return kOk;
  }
  if (s.handle == kIndexPartHandle && s.use_count >= 0 && s.use_count < kFileTableSize &&
      g_file_table[s.use_count].handle >= 0) {
    FileSlot& master = g_file_table[s.use_count];
    *route = Route{master.handle, &master, s.base_offset};
    return kOk;
  }
  // A registered company "00" master (or an index part of one) has no file.
  return kBadHandle;
}

// One transfer of count bytes at `offset` from the slot's base, or at the
// descriptor's current position when offset is negative.
[[nodiscard]] int16_t transfer(int16_t slot, void* buffer, int16_t count, int64_t offset, bool writing) {
  Route route;
  int16_t status = find_route(slot, &route);
  if (status != kOk) return status;
  if (count < 0) return kShortTransfer;
  int64_t at = offset >= 0 ? route.base + offset : route.owner->position;
  if (at < 0 || at > platform::kShareSentinelOffset - count) return kBadRecordNumber;
  // Inside a change of the file, writes are held back until it commits and
  // reads see them (journal.h).
  int16_t owner = static_cast<int16_t>(route.owner - g_file_table);
  if (is_holding_writes(owner)) {
    if (writing) {
      status = hold_write(owner, at, buffer, count);
      if (status != kOk) return status;
      route.owner->position = at + count;
      return kOk;
    }
  }
  int error = 0;
  long moved = writing ? platform::write_at(route.fd, buffer, static_cast<std::size_t>(count), at, &error)
                       : platform::read_at(route.fd, buffer, static_cast<std::size_t>(count), at, &error);
  if (moved < 0) return map_io_error(writing ? kIoWrite : kIoRead, error);
  if (!writing && is_holding_writes(owner)) lay_held_writes(owner, at, buffer, static_cast<int16_t>(moved));
  route.owner->position = at + moved;
  return moved < count ? kShortTransfer : kOk;
}

int64_t record_offset(int32_t record_number, int16_t count) {
  return record_number >= 0 ? static_cast<int64_t>(record_number) * count : -1;
}

}  // namespace

int16_t read_record(void* buffer, int32_t record_number, int16_t count, int16_t slot) {
  return transfer(slot, buffer, count, record_offset(record_number, count), false);
}

int16_t write_record(const void* buffer, int32_t record_number, int16_t count, int16_t slot) {
  return transfer(slot, const_cast<void*>(buffer), count, record_offset(record_number, count), true);
}

int16_t seek_file(int16_t slot, int64_t offset) {
  Route route;
  if (find_route(slot, &route) != kOk) return kNotOpen;
  int64_t at = route.base + offset;
  if (offset < 0 || at > platform::kShareSentinelOffset) return map_io_error(kIoSeek, 0);
  route.owner->position = at;
  return kOk;
}

int16_t check_record_free(int32_t record_number, int16_t length, int16_t slot) {
  if (record_number < 0 || length < 0) return kBadRecordNumber;
  uint8_t first[6];
  int16_t status = transfer(slot, first, 6, static_cast<int64_t>(record_number) * length, false);
  if (status != kOk) return status;
  static const uint8_t kFree[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  return std::memcmp(first, kFree, 6) == 0 ? kOk : kRecordInUse;
}

int16_t check_file_record_free(int32_t record_number, int16_t slot) {
  if (slot < 0 || slot >= kFileTableSize) return kNotOpen;
  return check_record_free(record_number, g_file_table[slot].record_length, slot);
}

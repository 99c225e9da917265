#include "lib/data/locks.h"

#include <cstring>

#include "lib/data/file_table.h"
#include "lib/run/settings.h"
#include "lib/text/format.h"
#include "platform/error.h"
#include "platform/lock.h"
#include "platform/process.h"

namespace {

// A fixed table rather than heap entries: a lock entry then never outlives
// the heap it came from, and the 100 entries cost nothing from the arena.
struct HeldLockTable {
  HeldLock entries[kHeldLockLimit];
  bool used[kHeldLockLimit] = {};
};

HeldLockTable g_held_locks;
int g_last_lock_error = 0;

bool same_lock(const HeldLock& a, const HeldLock& b) {
  return a.slot == b.slot && a.offset == b.offset && a.length == b.length &&
         std::memcmp(a.name, b.name, kLockNameSize) == 0;
}

bool is_held(const HeldLock& entry) {
  for (int i = 0; i < kHeldLockLimit; ++i)
    if (g_held_locks.used[i] && same_lock(g_held_locks.entries[i], entry)) return true;
  return false;
}

HeldLock make_entry(int16_t slot, int64_t offset, int32_t length) {
  HeldLock entry;
  entry.slot = slot;
  entry.offset = offset;
  entry.length = length;
  const FileSlot& s = g_file_table[slot];
  long record = length > 0 ? static_cast<long>(offset / length) : 0;
  format_string(entry.name, "%s%s%02d%010ld", s.module, s.company, static_cast<int>(s.file_number), record);
  return entry;
}

// The descriptor a slot's locks go through: its own, or its master's for an
// index part. -1 when the slot has none (a registered company "00" master).
int lock_descriptor(int16_t slot) {
  const FileSlot& s = g_file_table[slot];
  if (s.handle >= 0) return s.handle;
  if (s.handle == kIndexPartHandle && s.use_count >= 0 && s.use_count < kFileTableSize)
    return g_file_table[s.use_count].handle;
  return -1;
}

int os_lock(int16_t slot, int64_t offset, int32_t length, bool unlock) {
  int fd = lock_descriptor(slot);
  if (fd < 0) return platform::no_descriptor_error();
  return unlock ? platform::unlock_range(fd, offset, length) : platform::lock_range(fd, offset, length);
}

bool valid_slot(int16_t slot) { return slot >= 0 && slot < kFileTableSize; }

[[nodiscard]] int16_t region_lock(int16_t slot, int64_t offset, int32_t length, bool unlock) {
  if (!valid_slot(slot) || g_file_table[slot].handle == kFreeHandle) return kNotOpen;
  // The file position follows the lock, as the run time's region lock left it.
  (void)seek_file(slot, offset);
  const FileSlot& s = g_file_table[slot];
  if (s.handle == kIndexPartHandle) offset += s.base_offset;
  return system_lock_region(slot, offset, length, unlock ? 1 : 0);
}

// False when a record range of the slot cannot exist: a negative record
// number or count, or an end past the largest file.
bool record_range_fits(int32_t record_number, int16_t count, int16_t slot) {
  if (record_number < 0 || count <= 0) return false;
  int64_t base = g_file_table[slot].handle == kIndexPartHandle ? g_file_table[slot].base_offset : 0;
  int64_t end = base + static_cast<int64_t>(record_number) * count + count;
  return end <= platform::kShareSentinelOffset;
}

}  // namespace

int16_t system_lock_region(int16_t slot, int64_t offset, int32_t length, int16_t unlock) {
  if (!valid_slot(slot)) return -1;
  HeldLock entry = make_entry(slot, offset, length);
  bool table_only = g_system.system_type == 8;
  if (unlock) {
    // Only a lock this station holds is unlocked, as a whole: a range it
    // never locked, or a part of a larger one, is left alone, as DOS
    // refused to unlock anything but a locked region.
    if (!is_held(entry)) return 0;
    forget_lock(entry);
    if (!table_only) {
      int error = os_lock(slot, offset, length, true);
      if (error != 0) {
        g_last_lock_error = error;
        return -1;
      }
    }
    return 0;
  }
  int16_t result = 0;
  if (remember_lock(entry, &result) != nullptr) return 0;  // already held: no second lock
  if (result != 0) {
    g_last_lock_error = platform::lock_table_full_error();
    return -1;
  }
  if (!table_only) {
    int error = os_lock(slot, offset, length, false);
    if (error != 0) {
      forget_lock(entry);
      g_last_lock_error = error;
      return -1;
    }
  }
  return 0;
}

int16_t lock_region(int16_t slot, int64_t offset, int32_t length) {
  return region_lock(slot, offset, length, false);
}

int16_t unlock_region(int16_t slot, int64_t offset, int32_t length) {
  return region_lock(slot, offset, length, true);
}

int16_t lock_record(int32_t record_number, int16_t count, int16_t slot) {
  if (!valid_slot(slot) || g_file_table[slot].handle == kFreeHandle) return kNotOpen;
  if (!record_range_fits(record_number, count, slot)) return kBadRecordNumber;
  int16_t result = lock_region(slot, static_cast<int64_t>(record_number) * count, count);
  if (result == -1) return map_io_error(6, g_last_lock_error);
  return result;
}

int16_t unlock_record(int32_t record_number, int16_t count, int16_t slot) {
  if (!valid_slot(slot) || g_file_table[slot].handle == kFreeHandle) return kNotOpen;
  if (!record_range_fits(record_number, count, slot)) return kBadRecordNumber;
  int16_t result = unlock_region(slot, static_cast<int64_t>(record_number) * count, count);
  if (result == -1) return map_io_error(7, g_last_lock_error);
  return result;
}

int16_t lock_file_record(int32_t record_number, int16_t slot) {
  if (!valid_slot(slot)) return kNotOpen;
  return lock_record(record_number, g_file_table[slot].record_length, slot);
}

int16_t unlock_file_record(int32_t record_number, int16_t slot) {
  if (!valid_slot(slot)) return kOk;
  (void)unlock_record(record_number, g_file_table[slot].record_length, slot);
  return kOk;
}

HeldLock* remember_lock(const HeldLock& entry, int16_t* result) {
  *result = 0;
  int free_entry = -1;
  for (int i = 0; i < kHeldLockLimit; ++i) {
    if (!g_held_locks.used[i]) {
      if (free_entry < 0) free_entry = i;
    } else if (same_lock(g_held_locks.entries[i], entry)) {
      return &g_held_locks.entries[i];
    }
  }
  if (free_entry < 0) {
    *result = -1;
    return nullptr;
  }
  g_held_locks.entries[free_entry] = entry;
  g_held_locks.used[free_entry] = true;
  return nullptr;
}

int16_t forget_lock(const HeldLock& entry) {
  for (int i = 0; i < kHeldLockLimit; ++i) {
    if (g_held_locks.used[i] && same_lock(g_held_locks.entries[i], entry)) {
      g_held_locks.used[i] = false;
      g_held_locks.entries[i] = HeldLock{};
      break;
    }
  }
  return -1;
}

void release_all_locks() {
  for (int i = 0; i < kHeldLockLimit; ++i) {
    if (!g_held_locks.used[i]) continue;
    HeldLock entry = g_held_locks.entries[i];
    // Forgets the entry first, so it goes even when the unlock fails.
    (void)system_lock_region(entry.slot, entry.offset, entry.length, 1);
  }
}

void forget_slot_locks(int16_t slot) {
  for (int i = 0; i < kHeldLockLimit; ++i) {
    if (!g_held_locks.used[i] || g_held_locks.entries[i].slot != slot) continue;
    const HeldLock& entry = g_held_locks.entries[i];
    if (g_system.system_type != 8) os_lock(slot, entry.offset, entry.length, true);
    g_held_locks.used[i] = false;
    g_held_locks.entries[i] = HeldLock{};
  }
}

void reset_held_locks() { g_held_locks = HeldLockTable{}; }

int last_lock_error() { return g_last_lock_error; }

int16_t held_lock_count() {
  int16_t n = 0;
  for (bool used : g_held_locks.used) n += used ? 1 : 0;
  return n;
}

bool holds_file_record(int32_t record_number, int16_t slot) {
  if (!valid_slot(slot) || g_file_table[slot].handle == kFreeHandle) return false;
  const FileSlot& s = g_file_table[slot];
  int32_t length = s.record_length;
  int64_t offset = static_cast<int64_t>(record_number) * length +
                   (s.handle == kIndexPartHandle ? s.base_offset : 0);
  return is_held(make_entry(slot, offset, length));
}

// The pause between the tries of a record another station holds.
constexpr int kLockRetryPauseMs = 2;

int16_t lock_file_record_waiting(int32_t record_number, int16_t slot, bool* taken) {
  *taken = false;
  if (holds_file_record(record_number, slot)) return kOk;
  for (;;) {
    int16_t status = lock_file_record(record_number, slot);
    if (status != kLocked) {
      *taken = status == kOk;
      return status;
    }
    platform::sleep_ms(kLockRetryPauseMs);
  }
}

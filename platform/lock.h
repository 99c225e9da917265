// Byte-range locks between stations, with the semantics DOS gave them.
//
// Every lock is an open-file-description (OFD) lock: it belongs to the open
// file, not to the process, so closing some other descriptor of the same file
// never drops it (the trap of classic POSIX record locks), and two opens of
// one file in one process are two stations as far as locks go, as two DOS
// handles were. Nothing here ever waits for a lock: a range another open
// holds is refused at once. The kernel drops every lock of a process that
// dies, so a crashed station never leaves a record locked.
#pragma once

#include <cstdint>

namespace platform {

// Record ranges lie below this offset; the byte at it is the share-mode
// sentinel of every open (see file.h). A range reaching past it is refused.
constexpr int64_t kShareSentinelOffset = int64_t{1} << 40;

// Locks [offset, offset + length) for this open file, never waiting.
// 0, EAGAIN when another open holds part of the range, EINVAL for a range
// outside 0..kShareSentinelOffset, or another errno.
int lock_range(int fd, int64_t offset, int64_t length);

// Unlocks the range (unlocking what is not held is no error). 0 or errno.
int unlock_range(int fd, int64_t offset, int64_t length);

// What another open holds over a range.
struct RangeHolder {
  bool held = false;       // some other open file holds a lock over part of it
  bool exclusive = false;  // a write lock (record locks and exclusive opens)
  int64_t offset = 0;      // the first conflicting lock found
  int64_t length = 0;      // 0 = to the end of the file
};

// Looks for a lock of another open file over the range (this open's own locks
// never count). 0 with *holder filled, or an errno.
int probe_range(int fd, int64_t offset, int64_t length, RangeHolder* holder);

// Takes the share-mode sentinel: a read lock for a shared (deny-none) open, a
// write lock for an exclusive (deny-all) one. 0, EAGAIN on a conflict.
int take_share_mode(int fd, bool exclusive);

}  // namespace platform

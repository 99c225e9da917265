#include "platform/lock.h"

#include <cerrno>
#include <fcntl.h>

#include "platform/fault.h"
#include "platform/retry.h"

namespace platform {

static bool range_is_valid(int64_t offset, int64_t length) {
  return offset >= 0 && length > 0 && offset <= kShareSentinelOffset - length;
}

// One non-blocking OFD lock request (F_OFD_SETLK: never F_OFD_SETLKW).
static int set_ofd_lock(int fd, short type, int64_t offset, int64_t length) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = static_cast<off_t>(offset);
  fl.l_len = static_cast<off_t>(length);
  fl.l_pid = 0;  // required for OFD locks
  if (retry_interrupted([&] { return fcntl(fd, F_OFD_SETLK, &fl); }) == 0) return 0;
  // A conflict reads EAGAIN or EACCES depending on the file system.
  return errno == EACCES ? EAGAIN : errno;
}

int lock_range(int fd, int64_t offset, int64_t length) {
  if (!range_is_valid(offset, length)) return EINVAL;
  int injected;
  if (take_fault(FaultPoint::kLock, &injected)) return injected;
  return set_ofd_lock(fd, F_WRLCK, offset, length);
}

int unlock_range(int fd, int64_t offset, int64_t length) {
  if (!range_is_valid(offset, length)) return EINVAL;
  return set_ofd_lock(fd, F_UNLCK, offset, length);
}

int probe_range(int fd, int64_t offset, int64_t length, RangeHolder* holder) {
  *holder = RangeHolder{};
  if (length <= 0) return 0;
  if (!range_is_valid(offset, length)) return EINVAL;
  // Asking for a write lock reports any lock of another open file; the
  // caller's own locks never conflict with it. Nothing is taken.
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = static_cast<off_t>(offset);
  fl.l_len = static_cast<off_t>(length);
  fl.l_pid = 0;
  if (retry_interrupted([&] { return fcntl(fd, F_OFD_GETLK, &fl); }) != 0) return errno;
  if (fl.l_type == F_UNLCK) return 0;
  holder->held = true;
  holder->exclusive = fl.l_type == F_WRLCK;
  holder->offset = fl.l_start;
  holder->length = fl.l_len;
  return 0;
}

int take_share_mode(int fd, bool exclusive) {
  return set_ofd_lock(fd, exclusive ? F_WRLCK : F_RDLCK, kShareSentinelOffset, 1);
}

}  // namespace platform

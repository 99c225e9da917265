/*
 * Stateless translations between errno numbers and the few outcomes callers distinguish; an errno
 * with no case of its own, 0 included, comes out of open_failure as kOther.
 */
#include "platform/error.h"

#include <cerrno>

namespace platform {

int no_descriptor_error() { return EBADF; }

int lock_table_full_error() { return EDEADLK; }

bool is_busy_error(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

OpenFailure open_failure(int error) {
  switch (error) {
    case EEXIST: return OpenFailure::kExists;
    case ENOENT: return OpenFailure::kNotFound;
    case EACCES: return OpenFailure::kDenied;
    case ENOSPC: return OpenFailure::kNoSpace;
    default: return OpenFailure::kOther;
  }
}

}  // namespace platform

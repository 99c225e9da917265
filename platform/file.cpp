#include "platform/file.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fault.h"
#include "platform/lock.h"
#include "platform/retry.h"

namespace platform {

static int open_descriptor(const char* path, int flags, int* error) {
  int fd = retry_interrupted([&] { return ::open(path, flags | O_CLOEXEC, 0666); });
  if (fd < 0) *error = errno;
  return fd;
}

// Takes the share mode of a fresh descriptor, or closes it again.
static int hold_share_mode(int fd, bool exclusive, int* error) {
  int result = take_share_mode(fd, exclusive);
  if (result == 0) return fd;
  ::close(fd);
  *error = result == EAGAIN ? EACCES : result;
  return -1;
}

int open_file(const char* path, bool exclusive, int* error) {
  if (take_fault(FaultPoint::kOpen, error)) return -1;
  int fd = open_descriptor(path, O_RDWR, error);
  if (fd < 0) return -1;
  return hold_share_mode(fd, exclusive, error);
}

int open_regular_file(int directory, const char* name, int flags, int* error) {
  int fd = retry_interrupted(
      [&] { return ::openat(directory, name, flags | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0666); });
  if (fd < 0) {
    *error = errno;
    return -1;
  }
  struct stat st;
  int checked = fstat(fd, &st);
  if (checked != 0 || !S_ISREG(st.st_mode)) {
    *error = checked != 0 ? errno : EINVAL;
    ::close(fd);
    return -1;
  }
  // Writes block as usual again (O_NONBLOCK only kept the open from waiting).
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

int create_file(const char* path, bool must_be_new, int* error) {
  if (take_fault(FaultPoint::kOpen, error)) return -1;
  // Never O_TRUNC: the file is emptied only under the exclusive share mode,
  // and only once the open has checked that it is a regular file of its own
  // name (a link planted in a shared folder is never followed), so a create
  // never destroys a file another station has open or one it was aimed at.
  int fd = open_regular_file(AT_FDCWD, path, O_RDWR | O_CREAT | (must_be_new ? O_EXCL : 0), error);
  if (fd < 0) return -1;
  if (hold_share_mode(fd, true, error) < 0) return -1;
  if (!must_be_new && retry_interrupted([&] { return ftruncate(fd, 0); }) != 0) {
    *error = errno;
    ::close(fd);
    return -1;
  }
  return fd;
}

int remove_file(const char* path) {
  int error = 0;
  int fd = open_descriptor(path, O_RDWR, &error);
  if (fd < 0) {
    // A file this process cannot open for writing cannot be open in any
    // station either (every open is read-write): nothing to guard.
    if (error == ENOENT || error == ENOTDIR || error == EISDIR || error == ENAMETOOLONG ||
        error == ELOOP)
      return error;
    return ::unlink(path) == 0 ? 0 : errno;
  }
  // Holding the exclusive sentinel while unlinking closes the gap between a
  // test and the removal: an open that comes later is refused.
  if (take_share_mode(fd, true) != 0) {
    ::close(fd);
    return EBUSY;
  }
  int result = ::unlink(path) == 0 ? 0 : errno;
  ::close(fd);
  return result;
}

int close_file(int fd) {
  // close is never repeated after EINTR: on Linux the descriptor is gone.
  if (::close(fd) == 0) return 0;
  return errno == EINTR ? 0 : errno;
}

// The mandatory-lock test before a transfer: EACCES when another open file
// holds a lock over the range.
static int check_foreign_lock(int fd, int64_t offset, std::size_t count) {
  if (count == 0) return 0;
  RangeHolder holder;
  int result = probe_range(fd, offset, static_cast<int64_t>(count), &holder);
  if (result != 0) return result;
  return holder.held ? EACCES : 0;
}

static bool transfer_in_range(int64_t offset, std::size_t count) {
  return offset >= 0 && count <= static_cast<std::size_t>(kShareSentinelOffset) &&
         offset <= kShareSentinelOffset - static_cast<int64_t>(count);
}

long read_at(int fd, void* buffer, std::size_t count, int64_t offset, int* error) {
  if (!transfer_in_range(offset, count)) {
    *error = EINVAL;
    return -1;
  }
  if (take_fault(FaultPoint::kRead, error)) return *error == 0 ? 0 : -1;
  if ((*error = check_foreign_lock(fd, offset, count)) != 0) return -1;
  auto* bytes = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    ssize_t n = retry_interrupted(
        [&] { return ::pread(fd, bytes + done, count - done, static_cast<off_t>(offset + done)); });
    if (n < 0) {
      *error = errno;
      return -1;
    }
    if (n == 0) break;  // the end of the file
    done += static_cast<std::size_t>(n);
  }
  return static_cast<long>(done);
}

static long write_all(int fd, const void* buffer, std::size_t count, int64_t offset, int* error) {
  const auto* bytes = static_cast<const char*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    ssize_t n = retry_interrupted(
        [&] { return ::pwrite(fd, bytes + done, count - done, static_cast<off_t>(offset + done)); });
    if (n < 0) {
      *error = errno;
      return -1;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<long>(done);
}

long write_at(int fd, const void* buffer, std::size_t count, int64_t offset, int* error) {
  if (!transfer_in_range(offset, count)) {
    *error = EINVAL;
    return -1;
  }
  if (take_fault(FaultPoint::kWrite, error)) return *error == 0 ? 0 : -1;
  if ((*error = check_foreign_lock(fd, offset, count)) != 0) return -1;
  return write_all(fd, buffer, count, offset, error);
}

long restore_at(int fd, const void* buffer, std::size_t count, int64_t offset, int* error) {
  if (!transfer_in_range(offset, count)) {
    *error = EINVAL;
    return -1;
  }
  if (take_fault(FaultPoint::kWrite, error)) return *error == 0 ? 0 : -1;
  return write_all(fd, buffer, count, offset, error);
}

int check_range_free(int fd, int64_t offset, std::size_t count) {
  if (!transfer_in_range(offset, count)) return EINVAL;
  return check_foreign_lock(fd, offset, count);
}

int open_or_create_file(const char* path, int* error) {
  if (take_fault(FaultPoint::kOpen, error)) return -1;
  int fd = open_descriptor(path, O_RDWR | O_CREAT, error);
  if (fd < 0) return -1;
  return hold_share_mode(fd, false, error);
}

int truncate_file(int fd, int64_t size) {
  int error = 0;
  if (take_fault(FaultPoint::kWrite, &error)) return error == 0 ? EIO : error;
  return retry_interrupted([&] { return ftruncate(fd, static_cast<off_t>(size)); }) == 0 ? 0 : errno;
}

int sync_directory_of(const char* path) {
  int error = 0;
  if (take_fault(FaultPoint::kWrite, &error)) return error == 0 ? EIO : error;
  std::string directory(path);
  std::size_t slash = directory.rfind('/');
  directory = slash == std::string::npos ? std::string(".") : directory.substr(0, slash + 1);
  int fd = retry_interrupted([&] { return ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) return errno;
  int result = retry_interrupted([&] { return ::fsync(fd); }) == 0 ? 0 : errno;
  ::close(fd);
  return result;
}

int path_file_size(const char* path, int64_t* size) {
  struct stat st;
  if (::stat(path, &st) != 0) return errno;
  *size = static_cast<int64_t>(st.st_size);
  return 0;
}

int64_t file_size(int fd, int* error) {
  struct stat st;
  if (fstat(fd, &st) != 0) {
    *error = errno;
    return -1;
  }
  return static_cast<int64_t>(st.st_size);
}

int sync_file(int fd) {
  int error = 0;
  if (take_fault(FaultPoint::kWrite, &error)) return error == 0 ? EIO : error;
  return retry_interrupted([&] { return ::fsync(fd); }) == 0 ? 0 : errno;
}

int replace_file(const char* from, const char* to) { return ::rename(from, to) == 0 ? 0 : errno; }

}  // namespace platform

#include "platform/file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

int open_file(const char* path, bool /*exclusive*/, int* error) {
  int fd;
  do {
    fd = ::open(path, O_RDWR | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) *error = errno;
  return fd;
}

int create_file(const char* path, bool must_be_new, int* error) {
  int fd = ::open(path, O_RDWR | O_CREAT | O_CLOEXEC | (must_be_new ? O_EXCL : 0), 0666);
  if (fd < 0) {
    *error = errno;
    return -1;
  }
  if (ftruncate(fd, 0) != 0) {
    *error = errno;
    ::close(fd);
    return -1;
  }
  return fd;
}

int remove_file(const char* path) { return ::unlink(path) == 0 ? 0 : errno; }

int close_file(int fd) { return ::close(fd) == 0 ? 0 : errno; }

long read_at(int fd, void* buffer, std::size_t count, int64_t offset, int* error) {
  ssize_t n;
  do {
    n = ::pread(fd, buffer, count, offset);
  } while (n < 0 && errno == EINTR);
  if (n < 0) *error = errno;
  return static_cast<long>(n);
}

long write_at(int fd, const void* buffer, std::size_t count, int64_t offset, int* error) {
  ssize_t n;
  do {
    n = ::pwrite(fd, buffer, count, offset);
  } while (n < 0 && errno == EINTR);
  if (n < 0) *error = errno;
  return static_cast<long>(n);
}

}  // namespace platform

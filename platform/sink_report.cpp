// Report files and the printer attach.
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file.h"
#include "platform/lock.h"
#include "platform/retry.h"
#include "platform/sink.h"

namespace platform {

namespace {

// The report directory is opened on its own and the name looked up inside
// it alone: the name never walks to another directory, and a symbolic link
// planted under a report's name is not followed to a file of the system.
int open_in_directory(const std::string& directory, const std::string& name, int flags, int* error) {
  int dir = retry_interrupted(
      [&] { return ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (dir < 0) {
    *error = errno;
    return -1;
  }
  int fd = open_regular_file(dir, name.c_str(), flags, error);
  ::close(dir);
  return fd;
}

}  // namespace

int open_report_file(const std::string& directory, const std::string& name, ReportOpen how, int* error) {
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
    *error = EINVAL;
    return -1;
  }
  int flags = O_WRONLY;
  if (how == ReportOpen::kCreate) flags |= O_CREAT | O_EXCL;
  if (how == ReportOpen::kAppend) flags |= O_APPEND;
  // Only a regular file is a report: never a device, a FIFO or a directory.
  int fd = open_in_directory(directory, name, flags, error);
  if (fd < 0) return -1;
  int result = take_share_mode(fd, true);
  if (result != 0) {
    ::close(fd);
    *error = result == EAGAIN ? EACCES : result;
    return -1;
  }
  // Emptied only once the file is held: a report another station is
  // writing is never cut.
  if (how == ReportOpen::kReplace && retry_interrupted([&] { return ftruncate(fd, 0); }) != 0) {
    *error = errno;
    ::close(fd);
    return -1;
  }
  int handle = open_sink_descriptor(fd, error);
  if (handle < 0) ::close(fd);
  return handle;
}

int lock_printer(const std::string& lock_path, int* error) {
  // The lock file lies in a shared folder: a link planted under its name is
  // never followed (the create would make or touch the file it names).
  int fd = open_regular_file(AT_FDCWD, lock_path.c_str(), O_RDWR | O_CREAT, error);
  if (fd < 0) return -1;
  // An OFD lock belongs to this open alone: closing another descriptor of
  // the file never drops it, and the kernel drops it when the station dies.
  int result = lock_range(fd, 0, 1);
  if (result != 0) {
    ::close(fd);
    *error = result;
    return -1;
  }
  return fd;
}

void unlock_printer(int fd) {
  if (fd >= 0) ::close(fd);
}

}  // namespace platform

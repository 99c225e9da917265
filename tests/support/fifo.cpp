/*
 * Makes FIFOs with mkfifo and drains them through a non-blocking descriptor.
 */
#include "tests/support/fifo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qvtest {

bool make_fifo(const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; }

FifoReader::FifoReader(const std::string& path) {
  if (make_fifo(path)) fd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

FifoReader::~FifoReader() {
  if (fd_ >= 0) close(fd_);
}

std::string FifoReader::take() {
  std::string out;
  char buffer[512];
  for (;;) {
    ssize_t n = read(fd_, buffer, sizeof buffer);
    // Zero means no writer is connected, and an empty FIFO with a writer gives an error; both end
    // the drain.
    if (n <= 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  return out;
}

}  // namespace qvtest

// A FIFO for tests of output to a device: made in a scratch directory and
// read without waiting, so that a test sees exactly the bytes a writer sent.
#pragma once

#include <string>

namespace qvtest {

class FifoReader {
 public:
  // Makes the FIFO at path and opens its reading end (without waiting for
  // a writer; while it is open, a writer's open finds a reader).
  explicit FifoReader(const std::string& path);
  ~FifoReader();
  FifoReader(const FifoReader&) = delete;
  FifoReader& operator=(const FifoReader&) = delete;

  bool ok() const { return fd_ >= 0; }
  // Every byte written since the last call.
  std::string take();

 private:
  int fd_ = -1;
};

// Makes a FIFO nobody reads.
bool make_fifo(const std::string& path);

}  // namespace qvtest

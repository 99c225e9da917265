// Files with DOS semantics on Linux: descriptors, positioned transfers and
// the errno of each failure.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Opens an existing file for reading and writing, close-on-exec.
// Returns the descriptor, or -1 with the errno in *error.
int open_file(const char* path, bool exclusive, int* error);

// Creates a file and opens it exclusively. With must_be_new an existing file
// is refused (EEXIST) atomically; otherwise an existing one is truncated.
int create_file(const char* path, bool must_be_new, int* error);

// Removes a file; 0 or the errno.
int remove_file(const char* path);

// Closes a descriptor; 0 or the errno.
int close_file(int fd);

// Transfers at a 64-bit offset. Return the byte count moved, or -1 with the
// errno in *error.
long read_at(int fd, void* buffer, std::size_t count, int64_t offset, int* error);
long write_at(int fd, const void* buffer, std::size_t count, int64_t offset, int* error);

}  // namespace platform

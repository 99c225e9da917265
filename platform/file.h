// Files with DOS semantics on Linux: share modes, creation, deletion and
// positioned transfers that respect other stations' record locks.
//
// Share modes. Every open takes a non-blocking OFD lock on one sentinel byte
// far beyond any record (kShareSentinelOffset, lock.h): a read lock for a
// shared (deny-none) open, a write lock for an exclusive (deny-all) one. An
// exclusive open therefore fails against any other open, and any open fails
// against an exclusive one, as under DOS.
//
// Mandatory locks. DOS refused a read or write of a range another station had
// locked; Linux locks are advisory. So every transfer first asks the kernel
// whether another open file holds a lock over its range and fails with EACCES
// when one does. (The probe takes no lock: a temporary read lock over the
// caller's own write lock would downgrade it.)
//
// Every descriptor is close-on-exec, so no file, share mode or lock passes to
// the next executable of a hand-over. Failures return the errno.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Opens an existing file for reading and writing, shared or exclusive.
// Returns the descriptor, or -1 with the errno in *error (EACCES when the
// share mode conflicts with another open).
int open_file(const char* path, bool exclusive, int* error);

// Creates a regular file and opens it exclusively, never through a final
// symbolic link (ELOOP) nor onto anything but a regular file (EINVAL), as
// open_regular_file. With must_be_new an existing file
// is refused with EEXIST (one atomic create, so an existing file is never
// taken as absent). Otherwise an existing file is emptied, but only once the
// exclusive share mode is held: a file another station has open is refused
// with EACCES and left as it is.
int create_file(const char* path, bool must_be_new, int* error);

// Opens (or with O_CREAT in flags creates) a regular file named by `name`
// in the directory `directory` (a descriptor; AT_FDCWD for a path) without
// following a final symbolic link: a link planted under the name is ELOOP,
// and anything else that is not a regular file (a directory, a device, a
// FIFO) is EINVAL. The open never waits (a FIFO without a reader does not
// block it) and never truncates: the caller empties the file once it holds
// it. Returns the descriptor (close-on-exec, blocking), or -1 with the errno.
int open_regular_file(int directory, const char* name, int flags, int* error);

// Removes a file; 0 or the errno. A file another open holds (in any share
// mode) is refused with EBUSY, as DOS refused to delete an open file.
int remove_file(const char* path);

// Closes a descriptor (its share mode and locks go with it); 0 or the errno.
int close_file(int fd);

// Transfers at a 64-bit offset, complete unless the file ends (reads) or the
// disk fills (writes). Return the byte count moved, or -1 with the errno in
// *error: EACCES when another open holds a lock over part of the range,
// EINVAL for a range outside 0..kShareSentinelOffset.
long read_at(int fd, void* buffer, std::size_t count, int64_t offset, int* error);
long write_at(int fd, const void* buffer, std::size_t count, int64_t offset, int* error);

// The size of an open file in bytes, or -1 with the errno in *error.
int64_t file_size(int fd, int* error);

// Makes what was written to the file durable (fsync); 0 or the errno. For
// fault injection it counts as a write (it is the write to the disk).
int sync_file(int fd);

// Opens a file for reading and writing, shared (deny none), creating it
// empty when it is missing. For the library's own journals, which any
// station creates beside a data file the first time it changes it.
int open_or_create_file(const char* path, int* error);

// Cuts the file to `size` bytes; 0 or the errno. For fault injection it
// counts as a write.
int truncate_file(int fd, int64_t size);

// The size of the file at the path: 0 with *size, or the errno (ENOENT when
// there is none). One stat, with no open.
int path_file_size(const char* path, int64_t* size);

// 0, or EACCES when another open holds a lock over part of the range: the
// test every transfer makes, for a write that is held back and made later.
int check_range_free(int fd, int64_t offset, std::size_t count);

// A write that skips the test of other stations' locks. Only the roll-back of
// a dead station's journal uses it: the ranges it restores belonged to that
// station's unfinished change, and a lock another station took on them since
// must not stop the repair (the repairing station holds the file's journal
// lock, so no other change runs). Otherwise as write_at.
long restore_at(int fd, const void* buffer, std::size_t count, int64_t offset, int* error);

// Makes the directory entries of the directory holding `path` durable (an
// fsync of the directory): a file just created or removed there stays so
// after a power cut. 0 or the errno. For fault injection it counts as a
// write.
int sync_directory_of(const char* path);

// Puts the file `from` in the place of `to` in one step (rename within one
// directory): a reader sees the old file or the new one, never a mixture.
// 0 or the errno.
int replace_file(const char* from, const char* to);

}  // namespace platform

// map_io_error: the status of a failed file operation (the IoErrorMap).
//
// The first table is searched by the errno of the failure. The Linux errno
// values take the place of the DOS run time's error numbers; the Linux-only
// kinds of "access denied" (EPERM, EROFS), "too many files" (ENFILE), "no
// space" (EDQUOT) and "bad path" (EISDIR, ENAMETOOLONG, ELOOP) join them,
// and so does EINVAL for a create: the name is no regular file (a FIFO or a
// device planted in a shared folder), which the layer refuses.
// The layer reports two refusals of its own through errno: EACCES for a
// share-mode conflict (open, create) or another station's lock over a
// transfer (read, write), and EBUSY for a delete of a file that is open.
// The second table is the DOS and network-shell codes, searched with
// g_dos_error_code when the first has no entry.
#include <cerrno>

#include "lib/data/file_table.h"
#include "lib/run/hooks.h"
#include "lib/text/format.h"

int g_dos_error_code = 0;

namespace {

struct IoErrorEntry {
  int16_t operation;
  int error;
  int16_t status;
};

constexpr IoErrorEntry kByErrno[] = {
    // 0 create
    {kIoCreate, ENOENT, kNotFound}, {kIoCreate, EEXIST, kExists}, {kIoCreate, EACCES, kAccessDenied},
    {kIoCreate, EPERM, kAccessDenied}, {kIoCreate, EROFS, kAccessDenied}, {kIoCreate, ENOTDIR, kNotFound},
    {kIoCreate, EMFILE, kTooManyFiles}, {kIoCreate, ENFILE, kTooManyFiles}, {kIoCreate, ENOSPC, kDiskFull},
    {kIoCreate, EDQUOT, kDiskFull}, {kIoCreate, EXDEV, kBadPath}, {kIoCreate, EISDIR, kBadPath},
    {kIoCreate, ENAMETOOLONG, kBadPath}, {kIoCreate, ELOOP, kBadPath}, {kIoCreate, EINVAL, kBadPath},
    // 1 delete ("access denied" reads as not found, as the run time had it)
    {kIoDelete, ENOENT, kNotFound}, {kIoDelete, EACCES, kNotFound}, {kIoDelete, EPERM, kNotFound},
    {kIoDelete, EROFS, kNotFound}, {kIoDelete, ENOTDIR, kNotFound}, {kIoDelete, EXDEV, kBadPath},
    {kIoDelete, EISDIR, kBadPath}, {kIoDelete, ENAMETOOLONG, kBadPath}, {kIoDelete, ELOOP, kBadPath},
    {kIoDelete, EBUSY, kAccessDenied},
    // 2 open
    {kIoOpen, ENOENT, kNotFound}, {kIoOpen, EEXIST, kExists}, {kIoOpen, EACCES, kAccessDenied},
    {kIoOpen, EPERM, kAccessDenied}, {kIoOpen, EROFS, kAccessDenied}, {kIoOpen, ENOTDIR, kNotFound},
    {kIoOpen, EMFILE, kTooManyFiles}, {kIoOpen, ENFILE, kTooManyFiles}, {kIoOpen, ENOSPC, kDiskFull},
    {kIoOpen, EBADF, kAccessDenied}, {kIoOpen, EXDEV, kBadPath}, {kIoOpen, EISDIR, kBadPath},
    {kIoOpen, ENAMETOOLONG, kBadPath}, {kIoOpen, ELOOP, kBadPath},
    // 3 close
    {kIoClose, EBADF, kBadHandle},
    // 4 read
    {kIoRead, EBADF, kBadHandle}, {kIoRead, ENOSPC, kDiskFull}, {kIoRead, EACCES, kLocked},
    {kIoRead, EAGAIN, kLocked},
    // 5 write
    {kIoWrite, EBADF, kBadHandle}, {kIoWrite, EFBIG, kDiskFull}, {kIoWrite, ENOSPC, kDiskFull},
    {kIoWrite, EDQUOT, kDiskFull}, {kIoWrite, EACCES, kLocked},
    // 6 lock, 7 unlock
    {kIoLock, EBADF, kBadHandle}, {kIoLock, EACCES, kLocked}, {kIoLock, EDEADLK, kLocked},
    {kIoLock, EAGAIN, kLocked}, {kIoLock, ENOLCK, kLocked},
    {kIoUnlock, EBADF, kBadHandle}, {kIoUnlock, EACCES, kLocked}, {kIoUnlock, EDEADLK, kLocked},
    {kIoUnlock, EAGAIN, kLocked}, {kIoUnlock, ENOLCK, kLocked},
};

constexpr IoErrorEntry kByDosCode[] = {
    {kIoCreate, 15, kBadPath}, {kIoCreate, 152, kBadPath}, {kIoCreate, 156, kNotFound},
    {kIoDelete, 15, kBadPath}, {kIoDelete, 128, kAccessDenied}, {kIoDelete, 152, kBadPath},
    {kIoDelete, 156, kNotFound}, {kIoDelete, 255, kNotFound},
    {kIoOpen, 5, kAccessDenied}, {kIoOpen, 15, kBadPath}, {kIoOpen, 128, kAccessDenied},
    {kIoOpen, 129, kTooManyFiles}, {kIoOpen, 142, kAccessDenied}, {kIoOpen, 152, kBadPath},
    {kIoOpen, 157, kTooManyFiles}, {kIoOpen, 255, kNotFound},
    {kIoRead, 162, kLocked},
    {kIoWrite, 162, kLocked},
    {kIoLock, 1, kOk}, {kIoLock, 2, kLocked}, {kIoLock, 33, kLocked}, {kIoLock, 128, kLocked},
    {kIoLock, 162, kLocked}, {kIoLock, 253, kOk}, {kIoLock, 255, kLocked},
    {kIoUnlock, 1, kOk}, {kIoUnlock, 2, kLocked}, {kIoUnlock, 33, kLocked}, {kIoUnlock, 128, kLocked},
    {kIoUnlock, 162, kLocked}, {kIoUnlock, 253, kOk}, {kIoUnlock, 255, kLocked},
};

template <std::size_t N>
bool has_operation(const IoErrorEntry (&table)[N], int16_t operation) {
  for (const IoErrorEntry& e : table)
    if (e.operation == operation) return true;
  return false;
}

template <std::size_t N>
bool look_up(const IoErrorEntry (&table)[N], int16_t operation, int error, int16_t* status) {
  for (const IoErrorEntry& e : table) {
    if (e.operation == operation && e.error == error) {
      *status = e.status;
      return true;
    }
  }
  return false;
}

}  // namespace

int16_t map_io_error(int16_t operation, int error_number) {
  if (!has_operation(kByErrno, operation)) return kNotOpen;
  int16_t status;
  if (error_number >= 0 && look_up(kByErrno, operation, error_number, &status)) return status;
  if (!has_operation(kByDosCode, operation)) return kNotOpen;
  if (look_up(kByDosCode, operation, g_dos_error_code, &status)) return status;
  char text[96];
  format_string(text, "\nUnknown Error:Function Code:%d: errno:%d: doserrno:%d:\nTouch RTN:", operation,
                error_number, g_dos_error_code);
  print_hook_text(text);
  (void)hook_key(0);
  return kNotOpen;
}

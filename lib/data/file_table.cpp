#include "lib/data/file_table.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/file.h"

FileSlot g_file_table[kFileTableSize];

void reset_file_table() {
  for (FileSlot& s : g_file_table) s = FileSlot{};
}

// Only the file-name part of a path is upper-cased: directories keep their case.
static std::string upper_case_name(const char* path) {
  std::string p(path);
  std::size_t start = p.rfind('/');
  start = start == std::string::npos ? 0 : start + 1;
  for (std::size_t i = start; i < p.size(); ++i)
    p[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(p[i])));
  return p;
}

int16_t find_free_file_slot() {
  for (int16_t i = 0; i < kFileTableSize; ++i)
    if (g_file_table[i].handle == kFreeHandle) return i;
  return -1;
}

static int16_t take_slot(int fd, int16_t mode, int16_t* slot) {
  int16_t s = find_free_file_slot();
  if (s < 0) {
    platform::close_file(fd);
    return kTooManyFiles;
  }
  g_file_table[s] = FileSlot{};
  g_file_table[s].handle = fd;
  g_file_table[s].open_mode = mode;
  *slot = s;
  return kOk;
}

int16_t open_file(const char* path, int16_t mode, int16_t* slot) {
  *slot = -1;
  std::string name = upper_case_name(path);
  int error = 0;
  int fd = platform::open_file(name.c_str(), (mode & 1) != 0, &error);
  if (fd < 0) return map_io_error(2, error);
  return take_slot(fd, mode, slot);
}

int16_t create_file(const char* path, int16_t mode, int16_t* slot) {
  *slot = -1;
  std::string name = upper_case_name(path);
  int error = 0;
  int fd = platform::create_file(name.c_str(), mode == 0, &error);
  if (fd < 0) return map_io_error(0, error);
  return take_slot(fd, 1, slot);
}

int16_t delete_file(const char* path) {
  std::string name = upper_case_name(path);
  int error = platform::remove_file(name.c_str());
  return error == 0 ? kOk : map_io_error(1, error);
}

int16_t close_file(int16_t slot) {
  if (slot < 0 || slot >= kFileTableSize) return kOk;
  int handle = g_file_table[slot].handle;
  g_file_table[slot] = FileSlot{};
  if (handle >= 0) {
    int error = platform::close_file(handle);
    if (error != 0) return map_io_error(3, error);
  }
  return kOk;
}

int16_t seek_file(int16_t slot, int64_t offset) {
  if (slot < 0 || slot >= kFileTableSize || g_file_table[slot].handle == kFreeHandle) return kNotOpen;
  g_file_table[slot].position = offset;
  return kOk;
}

static int16_t transfer(void* buffer, int32_t n, int16_t count, int16_t slot, bool writing) {
  if (slot < 0 || slot >= kFileTableSize || g_file_table[slot].handle == kFreeHandle) return kNotOpen;
  FileSlot& s = g_file_table[slot];
  if (s.handle < 0) return kBadHandle;
  if (n >= 0) s.position = static_cast<int64_t>(n) * count;
  int error = 0;
  long moved = writing ? platform::write_at(s.handle, buffer, static_cast<std::size_t>(count), s.position, &error)
                       : platform::read_at(s.handle, buffer, static_cast<std::size_t>(count), s.position, &error);
  if (moved < 0) return map_io_error(writing ? 5 : 4, error);
  s.position += moved;
  return moved < count ? kShortTransfer : kOk;
}

int16_t read_record(void* buffer, int32_t n, int16_t count, int16_t slot) {
  return transfer(buffer, n, count, slot, false);
}

int16_t write_record(const void* buffer, int32_t n, int16_t count, int16_t slot) {
  return transfer(const_cast<void*>(buffer), n, count, slot, true);
}

int16_t map_io_error(int16_t /*operation*/, int error_number) {
  switch (error_number) {
    case ENOENT: case ENOTDIR: return kNotFound;
    case EEXIST: return kExists;
    case EACCES: case EPERM: case EROFS: return kAccessDenied;
    case EMFILE: case ENFILE: return kTooManyFiles;
    case ENOSPC: case EFBIG: return kDiskFull;
    case EBADF: return kBadHandle;
    case EAGAIN: case EDEADLK: return kLocked;
    default: return kNotOpen;
  }
}

void close_all_files() {
  for (int16_t slot = 0; slot < kFileTableSize; ++slot) close_file(slot);
}

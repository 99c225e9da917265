// The slots of the file table: opening, creating, deleting and closing.
#include "lib/data/file_table.h"

#include <cctype>
#include <string>

#include "lib/data/locks.h"
#include "lib/run/hooks.h"
#include "lib/run/settings.h"
#include "lib/text/heap.h"
#include "platform/file.h"

FileSlot g_file_table[kFileTableSize];

bool is_open_slot(int16_t slot) {
  return slot >= 0 && slot < kFileTableSize && g_file_table[slot].handle != kFreeHandle;
}

// The run starts on the file table's first use (init_system, through the
// run's hooks: the run's start empties this table).
static void ensure_system() {
  if (!g_system.system_initialised && run_hooks().start_run != nullptr) run_hooks().start_run();
}

// The journal of a slot goes with it (detach_journal); all of them with the
// table (reset_journals).
static void forget_slot_journal(int16_t slot) {
  if (run_hooks().slot_freed != nullptr) run_hooks().slot_freed(slot);
}

static void forget_journals() {
  if (run_hooks().file_table_emptied != nullptr) run_hooks().file_table_emptied();
}

// Only the file-name part of a path is upper-cased: every file the system
// names is an upper-case name in its directory, and directories keep the
// case they were given.
static std::string upper_case_file_name(const char* path) {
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

static void take_slot(int16_t s, int fd, int16_t mode) {
  g_file_table[s] = FileSlot{};
  g_file_table[s].handle = fd;
  g_file_table[s].open_mode = mode;
}

int16_t open_file(const char* path, int16_t mode, int16_t* slot) {
  ensure_system();
  *slot = -1;
  std::string name = upper_case_file_name(path);
  int16_t s = find_free_file_slot();
  if (s < 0) return kTooManyFiles;
  int error = 0;
  int fd = platform::open_file(name.c_str(), mode != 0, &error);
  if (fd < 0) return map_io_error(kIoOpen, error);
  take_slot(s, fd, mode);
  if (mode & 2) {
    int64_t size = platform::file_size(fd, &error);
    g_file_table[s].position = size > 0 ? size : 0;
  }
  *slot = s;
  return kOk;
}

int16_t create_file(const char* path, int16_t mode, int16_t* slot) {
  ensure_system();
  *slot = -1;
  std::string name = upper_case_file_name(path);
  int16_t s = find_free_file_slot();
  if (s < 0) return kTooManyFiles;
  int error = 0;
  int fd = platform::create_file(name.c_str(), mode == 0, &error);
  if (fd < 0) return map_io_error(kIoCreate, error);
  take_slot(s, fd, 1);
  *slot = s;
  return kOk;
}

int16_t delete_file(const char* path) {
  std::string name = upper_case_file_name(path);
  int error = platform::remove_file(name.c_str());
  return error == 0 ? kOk : map_io_error(kIoDelete, error);
}

static void free_block(void* p) {
  if (p != nullptr) free_memory(p);
}

// True when `part` is an index part linked to the master in `slot`.
static bool is_part_of(int16_t part, int16_t slot) {
  if (part < 0 || part >= kFileTableSize || part == slot) return false;
  const FileSlot& p = g_file_table[part];
  return p.handle == kIndexPartHandle && p.use_count == slot;
}

// Frees a slot and its index parts for real. The descriptor is saved before
// the slot is reset and closed last, after the locks taken through it and
// its parts have been forgotten.
[[nodiscard]] static int16_t release_slot(int16_t slot, bool free_blocks) {
  FileSlot& s = g_file_table[slot];
  int handle = s.handle;
  for (int16_t part : s.index_slots) {
    if (!is_part_of(part, slot)) continue;
    forget_slot_locks(part);
    if (free_blocks) free_block(g_file_table[part].fields);
    g_file_table[part] = FileSlot{};
  }
  forget_slot_locks(slot);
  forget_slot_journal(slot);
  if (free_blocks) {
    free_block(s.record_buffer);
    free_block(s.fields);
  }
  s = FileSlot{};
  if (handle >= 0) {
    int error = platform::close_file(handle);
    if (error != 0) return map_io_error(kIoClose, error);
  }
  return kOk;
}

int16_t close_file(int16_t slot) {
  if (slot < 0 || slot >= kFileTableSize) return kOk;
  int16_t target = slot;
  const FileSlot& s = g_file_table[slot];
  if (s.kind == 'K' && s.handle == kIndexPartHandle && s.use_count >= 0 && s.use_count < kFileTableSize)
    target = s.use_count;
  FileSlot& master = g_file_table[target];
  if (master.kind == 'M') {
    --master.use_count;
    if (master.use_count > 0) return kOk;
  }
  return release_slot(target, true);
}

int16_t release_file_slot(int16_t slot) {
  if (slot < 0 || slot >= kFileTableSize) return kOk;
  const FileSlot& s = g_file_table[slot];
  if (s.handle == kIndexPartHandle && s.use_count >= 0 && s.use_count < kFileTableSize &&
      g_file_table[s.use_count].kind == 'M')
    slot = s.use_count;
  return release_slot(slot, true);
}

void close_all_files() {
  // Masters and plain files first: each takes its index parts with it.
  for (int16_t slot = 0; slot < kFileTableSize; ++slot)
    if (g_file_table[slot].handle != kFreeHandle && g_file_table[slot].handle != kIndexPartHandle)
      (void)release_slot(slot, true);
  for (int16_t slot = 0; slot < kFileTableSize; ++slot)
    if (g_file_table[slot].handle != kFreeHandle) (void)release_slot(slot, true);
}

void reset_file_table() {
  for (FileSlot& s : g_file_table) {
    if (s.handle >= 0) platform::close_file(s.handle);
    s = FileSlot{};
  }
  forget_journals();
  reset_held_locks();
}

// The rollback journal of data files (journal.h): held-back writes, the
// journal lock, commits and roll-backs.
#include "lib/data/journal.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>

#include "lib/data/file_table.h"
#include "lib/data/journal_file.h"
#include "lib/data/locks.h"
#include "platform/file.h"
#include "platform/lock.h"
#include "platform/process.h"

namespace {

// The journal lock is the master's record-0 lock, which adds and deletes
// take anyway: a change holds it for the few transfers of one operation; a
// wait this long means the holder is stuck, and the caller is told (6).
constexpr int kJournalLockTries = 20000;
constexpr int kJournalLockPauseMs = 1;

struct DeferredUnlock {
  int16_t slot;
  int32_t record_number;
  int16_t count;
};

struct FileJournal {
  std::string data_path;     // "" = no journal: writes go straight to the file
  std::string journal_path;
  int journal_fd = -1;       // opened at the first commit or roll-back
  int depth = 0;             // open changes (a unit counts as one)
  bool holds_lock = false;   // the change holds record 0
  bool took_lock = false;    // ... and took it (else the caller held it before)
  bool in_unit = false;
  std::map<int64_t, std::vector<uint8_t>> held;  // held-back writes, by offset, never overlapping
  std::vector<DeferredUnlock> unlocks;
};

FileJournal g_journals[kFileTableSize];
uint64_t g_held_writes = 0;

int data_fd(int16_t owner) { return g_file_table[owner].handle; }

FileJournal* journal_of(int16_t owner) {
  if (owner < 0 || owner >= kFileTableSize || g_journals[owner].data_path.empty()) return nullptr;
  return &g_journals[owner];
}

int16_t record0_length(int16_t owner) { return g_file_table[owner].record_length; }

// Takes record 0 of the master, waiting while another station holds it;
// *took is false when this station held it already.
int16_t take_journal_lock(int16_t owner, bool* took) {
  *took = false;
  if (holds_file_record(0, owner)) return kOk;
  for (int tries = 0;; ++tries) {
    int16_t status = lock_record(0, record0_length(owner), owner);
    if (status == kOk) {
      *took = true;
      return kOk;
    }
    if (status != kLocked || tries >= kJournalLockTries) return status;
    platform::sleep_ms(kJournalLockPauseMs);
  }
}

// Synced, the directory of a file just created or removed is synced too,
// so that the file's name survives a power cut as its bytes do.
int16_t sync_directory_if_asked(const std::string& path) {
  if (!journal_sync_enabled()) return kOk;
  int error = platform::sync_directory_of(path.c_str());
  return error == 0 ? kOk : map_io_error(kIoWrite, error);
}

int16_t open_journal_file(FileJournal& j) {
  if (j.journal_fd >= 0) return kOk;
  int64_t size = 0;
  bool existed = platform::path_file_size(j.journal_path.c_str(), &size) == 0;
  int error = 0;
  j.journal_fd = platform::open_or_create_file(j.journal_path.c_str(), &error);
  if (j.journal_fd < 0) return map_io_error(kIoCreate, error);
  return existed ? kOk : sync_directory_if_asked(j.journal_path);
}

// Reads a whole file through an open descriptor.
bool read_whole(int fd, std::vector<uint8_t>* bytes) {
  int error = 0;
  int64_t size = platform::file_size(fd, &error);
  if (size < 0) return false;
  bytes->assign(static_cast<std::size_t>(size), 0);
  if (size == 0) return true;
  long moved = platform::read_at(fd, bytes->data(), bytes->size(), 0, &error);
  if (moved < 0) return false;
  bytes->resize(static_cast<std::size_t>(moved));
  return true;
}

bool read_whole_path(const std::string& path, std::vector<uint8_t>* bytes) {
  int error = 0;
  int fd = platform::open_file(path.c_str(), false, &error);
  if (fd < 0) return false;
  bool ok = read_whole(fd, bytes);
  platform::close_file(fd);
  return ok;
}

int16_t sync_if_asked(int fd) {
  if (!journal_sync_enabled()) return kOk;
  int error = platform::sync_file(fd);
  return error == 0 ? kOk : map_io_error(kIoWrite, error);
}

int16_t empty_journal(FileJournal& j) {
  int error = platform::truncate_file(j.journal_fd, 0);
  if (error != 0) return map_io_error(kIoWrite, error);
  return sync_if_asked(j.journal_fd);
}

// True when a unit's record names the unit and is there: the unit was never
// committed, so its journals are to be rolled back.
bool unit_is_open(const std::string& path, uint64_t id) {
  std::vector<uint8_t> bytes;
  UnitRecord unit;
  return read_whole_path(path, &bytes) && decode_unit_record(bytes.data(), bytes.size(), &unit) &&
         unit.unit_id == id;
}

// A journal that still belongs to the open unit `id`.
bool journal_belongs_to(const std::string& path, uint64_t id) {
  int64_t size = 0;
  if (platform::path_file_size(path.c_str(), &size) != 0 || size == 0) return false;
  std::vector<uint8_t> bytes;
  JournalImage image;
  return read_whole_path(path, &bytes) && decode_journal(bytes.data(), bytes.size(), &image) &&
         image.unit_id == id;
}

// Once the last journal of a unit that never committed is rolled back, its
// record goes.
void remove_unit_record_when_done(const std::string& unit_path, uint64_t id) {
  std::vector<uint8_t> bytes;
  UnitRecord unit;
  if (!read_whole_path(unit_path, &bytes) || !decode_unit_record(bytes.data(), bytes.size(), &unit)) return;
  for (const std::string& j : unit.journals)
    if (journal_belongs_to(j, id)) return;
  platform::remove_file(unit_path.c_str());
}

// Puts the original bytes back, the last range first.
int16_t apply_journal(int fd, const JournalImage& image) {
  for (auto r = image.ranges.rbegin(); r != image.ranges.rend(); ++r) {
    int error = 0;
    if (platform::restore_at(fd, r->bytes.data(), r->bytes.size(), r->offset, &error) < 0)
      return map_io_error(kIoWrite, error);
  }
  int error = 0;
  int64_t size = platform::file_size(fd, &error);
  if (size > image.file_size) {
    error = platform::truncate_file(fd, image.file_size);
    if (error != 0) return map_io_error(kIoWrite, error);
  }
  return sync_if_asked(fd);
}

// With the journal lock held: rolls a hot journal back and empties it.
int16_t roll_back_if_hot(int16_t owner) {
  FileJournal& j = g_journals[owner];
  int64_t size = 0;
  if (platform::path_file_size(j.journal_path.c_str(), &size) != 0 || size == 0) return kOk;
  int16_t status = open_journal_file(j);
  if (status != kOk) return status;
  std::vector<uint8_t> bytes;
  if (!read_whole(j.journal_fd, &bytes)) return map_io_error(kIoRead, platform::last_error());
  JournalImage image;
  // A journal cut off before its header was whole was never followed by a
  // change of the data; one of a unit whose record is gone was committed.
  bool hot = decode_journal(bytes.data(), bytes.size(), &image) &&
             (image.unit_id == 0 || unit_is_open(image.unit_path, image.unit_id));
  if (hot) {
    status = apply_journal(data_fd(owner), image);
    if (status != kOk) return status;
  }
  status = empty_journal(j);
  if (status == kOk && hot && image.unit_id != 0) remove_unit_record_when_done(image.unit_path, image.unit_id);
  return status;
}

void release_deferred_unlocks(FileJournal& j) {
  for (const DeferredUnlock& u : j.unlocks) (void)unlock_record(u.record_number, u.count, u.slot);
  j.unlocks.clear();
}

void end_holding(int16_t owner) {
  FileJournal& j = g_journals[owner];
  j.held.clear();
  release_deferred_unlocks(j);
  if (j.took_lock) (void)unlock_record(0, record0_length(owner), owner);
  j.holds_lock = false;
  j.took_lock = false;
  j.depth = 0;
  j.in_unit = false;
}

int16_t begin_holding(int16_t owner) {
  FileJournal& j = g_journals[owner];
  int16_t status = take_journal_lock(owner, &j.took_lock);
  if (status != kOk) return status;
  j.holds_lock = true;
  status = roll_back_if_hot(owner);
  if (status != kOk) {
    end_holding(owner);
    return status;
  }
  j.depth = 1;
  return kOk;
}

// The journal of one file's held writes: the bytes the file holds now in
// every range about to be written.
int16_t build_journal(int16_t owner, uint64_t unit_id, const std::string& unit_path, JournalImage* image) {
  int fd = data_fd(owner);
  int error = 0;
  image->unit_id = unit_id;
  image->unit_path = unit_path;
  image->file_size = platform::file_size(fd, &error);
  if (image->file_size < 0) return map_io_error(kIoRead, error);
  for (const auto& [offset, bytes] : g_journals[owner].held) {
    JournalRange r{offset, std::vector<uint8_t>(bytes.size())};
    long moved = platform::read_at(fd, r.bytes.data(), r.bytes.size(), offset, &error);
    if (moved < 0) return map_io_error(kIoRead, error);
    r.bytes.resize(static_cast<std::size_t>(moved));  // a range past the end: the size puts it back
    image->ranges.push_back(std::move(r));
  }
  return kOk;
}

// A write that moved fewer bytes than asked: with no error value the disk
// is full.
[[nodiscard]] int16_t short_write_status(int error) { return error == 0 ? kDiskFull : map_io_error(kIoWrite, error); }

int16_t write_journal(FileJournal& j, const JournalImage& image) {
  int16_t status = open_journal_file(j);
  if (status != kOk) return status;
  int error = 0;
  // A journal is empty between changes; cut off anything left, so that no
  // old range follows the new ones.
  if (platform::file_size(j.journal_fd, &error) != 0 && (error = platform::truncate_file(j.journal_fd, 0)) != 0)
    return map_io_error(kIoWrite, error);
  std::vector<uint8_t> bytes = encode_journal(image);
  if (platform::write_at(j.journal_fd, bytes.data(), bytes.size(), 0, &error) != static_cast<long>(bytes.size()))
    return short_write_status(error);
  return sync_if_asked(j.journal_fd);
}

int16_t write_held(int16_t owner) {
  int fd = data_fd(owner);
  for (const auto& [offset, bytes] : g_journals[owner].held) {
    int error = 0;
    if (platform::write_at(fd, bytes.data(), bytes.size(), offset, &error) != static_cast<long>(bytes.size()))
      return short_write_status(error);
  }
  return sync_if_asked(fd);
}

int16_t write_unit_record(const std::string& path, const UnitRecord& unit) {
  int error = 0;
  int fd = platform::open_or_create_file(path.c_str(), &error);
  if (fd < 0) return map_io_error(kIoCreate, error);
  std::vector<uint8_t> bytes = encode_unit_record(unit);
  int16_t status = kOk;
  if (platform::write_at(fd, bytes.data(), bytes.size(), 0, &error) != static_cast<long>(bytes.size()))
    status = short_write_status(error);
  if (status == kOk) status = sync_if_asked(fd);
  platform::close_file(fd);
  // The record must be there before any journal naming it is.
  if (status == kOk) status = sync_directory_if_asked(path);
  return status;
}

uint64_t new_unit_id() {
  static uint64_t counter = 0;
  uint64_t id = (static_cast<uint64_t>(platform::process_id()) << 32) ^
                static_cast<uint64_t>(platform::monotonic_ms()) * 2654435761u ^ ++counter;
  return id == 0 ? 1 : id;
}

// Writes the held writes of the files, all or none: the journals (and for
// several files the unit's record first), the data, then the unit's record
// goes (the commit) and the journals are emptied. On a failure the files
// are put back as they were and nothing is held any more.
int16_t commit_files(const std::vector<int16_t>& owners) {
  std::vector<int16_t> dirty;
  for (int16_t o : owners)
    if (!g_journals[o].held.empty()) dirty.push_back(o);
  if (dirty.empty()) return kOk;
  uint64_t unit_id = 0;
  std::string unit_path;
  std::vector<JournalImage> images(dirty.size());
  int16_t status = kOk;
  if (dirty.size() > 1) {
    unit_id = new_unit_id();
    unit_path = unit_record_path_for(g_journals[dirty[0]].data_path, unit_id);
    UnitRecord unit{unit_id, {}};
    for (int16_t o : dirty) unit.journals.push_back(g_journals[o].journal_path);
    status = write_unit_record(unit_path, unit);
  }
  std::size_t journaled = 0;
  for (; status == kOk && journaled < dirty.size(); ++journaled) {
    status = build_journal(dirty[journaled], unit_id, unit_path, &images[journaled]);
    if (status == kOk) status = write_journal(g_journals[dirty[journaled]], images[journaled]);
  }
  std::size_t written = 0;
  for (; status == kOk && written < dirty.size(); ++written) status = write_held(dirty[written]);
  if (status == kOk && !unit_path.empty()) {
    // The commit: from here on the journals are stale.
    int error = platform::remove_file(unit_path.c_str());
    if (error != 0) status = map_io_error(kIoDelete, error);
    if (status == kOk) status = sync_directory_if_asked(unit_path);
  }
  for (std::size_t i = 0; status == kOk && i < dirty.size(); ++i) status = empty_journal(g_journals[dirty[i]]);
  if (status != kOk) {
    // A failure anywhere takes the change back whole, from the original
    // bytes still in hand (`written` counts the file whose write failed);
    // a journal that cannot be emptied is rolled back by the next station.
    for (std::size_t i = 0; i < written && i < journaled; ++i) apply_journal(data_fd(dirty[i]), images[i]);
    if (!unit_path.empty()) platform::remove_file(unit_path.c_str());
    for (std::size_t i = 0; i < journaled; ++i) empty_journal(g_journals[dirty[i]]);
  }
  for (int16_t o : dirty) g_journals[o].held.clear();
  return status;
}

// The held-back extents that overlap [offset, offset + count), in order.
template <typename Map>
auto first_overlap(Map& held, int64_t offset) {
  auto it = held.upper_bound(offset);
  if (it != held.begin()) {
    auto before = std::prev(it);
    if (before->first + static_cast<int64_t>(before->second.size()) > offset) return before;
  }
  return it;
}

}  // namespace

bool journal_sync_enabled() {
  const char* value = platform::get_env("TSYNC");
  return value == nullptr || std::strcmp(value, "0") != 0;
}

int16_t file_owner_slot(int16_t slot) {
  if (!is_open_slot(slot)) return -1;
  const FileSlot& s = g_file_table[slot];
  if (s.handle >= 0) return slot;
  if (s.handle == kIndexPartHandle && s.use_count >= 0 && s.use_count < kFileTableSize &&
      g_file_table[s.use_count].handle >= 0)
    return s.use_count;
  return -1;
}

int16_t attach_journal(int16_t slot, const char* data_path) {
  if (!is_open_slot(slot) || g_file_table[slot].handle < 0) return kOk;
  detach_journal(slot);
  FileJournal& j = g_journals[slot];
  j.data_path = data_path;
  j.journal_path = journal_path_for(j.data_path);
  return roll_back_for_reader(slot);
}

void detach_journal(int16_t slot) {
  if (slot < 0 || slot >= kFileTableSize) return;
  FileJournal& j = g_journals[slot];
  // The journal lock and the deferred locks go with the data file's
  // descriptor, which the caller closes.
  if (j.journal_fd >= 0) platform::close_file(j.journal_fd);
  j = FileJournal{};
}

void reset_journals() {
  for (FileJournal& j : g_journals) {
    if (j.journal_fd >= 0) platform::close_file(j.journal_fd);
    j = FileJournal{};
  }
}

bool read_pending_journal(const std::string& data_path, JournalImage* image) {
  std::string path = journal_path_for(data_path);
  if (!has_pending_journal(path)) return false;
  std::vector<uint8_t> bytes;
  return read_whole_path(path, &bytes) && decode_journal(bytes.data(), bytes.size(), image) &&
         (image->unit_id == 0 || unit_is_open(image->unit_path, image->unit_id));
}

bool has_pending_journal(const std::string& journal_path) {
  int64_t size = 0;
  return platform::path_file_size(journal_path.c_str(), &size) == 0 && size > 0;
}

int16_t begin_file_change(int16_t slot) {
  int16_t owner = file_owner_slot(slot);
  FileJournal* j = journal_of(owner);
  if (j == nullptr) return kOk;
  if (j->depth > 0) {
    ++j->depth;
    return kOk;
  }
  return begin_holding(owner);
}

int16_t end_file_change(int16_t slot) {
  int16_t owner = file_owner_slot(slot);
  FileJournal* j = journal_of(owner);
  if (j == nullptr || j->depth == 0) return kOk;
  // A unit holds the file from join_unit to leave_unit (depth 1 of its own).
  if (--j->depth > 0) return kOk;
  int16_t status = commit_files({owner});
  end_holding(owner);
  return status;
}

int16_t begin_joint_change(const std::vector<int16_t>& slots) {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    int16_t status = begin_file_change(slots[i]);
    if (status != kOk) {
      for (std::size_t k = i; k-- > 0;) (void)end_file_change(slots[k]);  // nothing held yet
      return status;
    }
  }
  return kOk;
}

int16_t end_joint_change(const std::vector<int16_t>& slots) {
  std::vector<int16_t> owners;
  for (int16_t slot : slots) {
    int16_t owner = file_owner_slot(slot);
    FileJournal* j = journal_of(owner);
    if (j == nullptr || j->depth == 0) continue;
    // Inside an outer change (or a unit) the outer end commits.
    if (--j->depth == 0) owners.push_back(owner);
  }
  int16_t status = commit_files(owners);
  for (int16_t owner : owners) end_holding(owner);
  return status;
}

void unlock_after_change(int32_t record_number, int16_t count, int16_t slot) {
  FileJournal* j = journal_of(file_owner_slot(slot));
  // Inside a unit the files are exclusive: no other station reads them.
  if (j != nullptr && j->depth > 0 && !j->in_unit) {
    j->unlocks.push_back(DeferredUnlock{slot, record_number, count});
    return;
  }
  (void)unlock_record(record_number, count, slot);
}

bool is_journal_hot(int16_t slot) {
  int16_t owner = file_owner_slot(slot);
  FileJournal* j = journal_of(owner);
  if (j == nullptr || j->depth > 0 || !has_pending_journal(j->journal_path)) return false;
  // A journal with bytes in it is a live change being committed while its
  // writer holds the journal lock; without the lock it is hot.
  platform::RangeHolder holder;
  return !(platform::probe_range(data_fd(owner), 0, record0_length(owner), &holder) == 0 && holder.held);
}

int16_t roll_back_for_reader(int16_t slot) {
  if (!is_journal_hot(slot)) return kOk;
  // One try: a station that takes record 0 meanwhile is a writer, and rolls
  // the journal back itself before it changes anything.
  int16_t owner = file_owner_slot(slot);
  FileJournal& j = g_journals[owner];
  if (lock_record(0, record0_length(owner), owner) != kOk) return kOk;
  j.holds_lock = j.took_lock = true;
  int16_t status = roll_back_if_hot(owner);
  end_holding(owner);
  return status;
}

bool is_holding_writes(int16_t owner) {
  FileJournal* j = journal_of(owner);
  return j != nullptr && j->depth > 0;
}

int16_t hold_write(int16_t owner, int64_t offset, const void* bytes, int16_t count) {
  int error = platform::check_range_free(data_fd(owner), offset, static_cast<std::size_t>(count));
  if (error != 0) return map_io_error(kIoWrite, error);
  if (count <= 0) return kOk;
  ++g_held_writes;
  auto& held = g_journals[owner].held;
  int64_t low = offset;
  int64_t high = offset + count;
  // Joins every extent that overlaps or touches the new bytes into one.
  auto first = first_overlap(held, offset);
  if (first != held.begin()) {
    auto before = std::prev(first);
    if (before->first + static_cast<int64_t>(before->second.size()) == offset) first = before;
  }
  auto last = first;
  for (; last != held.end() && last->first <= high; ++last) {
    low = std::min(low, last->first);
    high = std::max(high, last->first + static_cast<int64_t>(last->second.size()));
  }
  std::vector<uint8_t> joined(static_cast<std::size_t>(high - low));
  for (auto it = first; it != last; ++it)
    std::copy(it->second.begin(), it->second.end(), joined.begin() + (it->first - low));
  std::memcpy(joined.data() + (offset - low), bytes, static_cast<std::size_t>(count));
  held.erase(first, last);
  held.emplace(low, std::move(joined));
  return kOk;
}

void lay_held_writes(int16_t owner, int64_t offset, void* bytes, int16_t count) {
  auto& held = g_journals[owner].held;
  auto* out = static_cast<uint8_t*>(bytes);
  const int64_t end = offset + count;
  for (auto it = first_overlap(held, offset); it != held.end() && it->first < end; ++it) {
    int64_t from = std::max(offset, it->first);
    int64_t to = std::min(end, it->first + static_cast<int64_t>(it->second.size()));
    if (from < to)
      std::memcpy(out + (from - offset), it->second.data() + (from - it->first), static_cast<std::size_t>(to - from));
  }
}

int16_t join_unit(int16_t owner) {
  FileJournal* j = journal_of(owner);
  if (j == nullptr || g_file_table[owner].open_mode == 0) return kAccessDenied;
  if (j->in_unit) return kOk;
  if (j->depth > 0) return kAccessDenied;
  int16_t status = begin_holding(owner);
  if (status == kOk) j->in_unit = true;
  return status;
}

int16_t commit_unit(const std::vector<int16_t>& owners) { return commit_files(owners); }

void drop_held_writes(int16_t owner) {
  if (FileJournal* j = journal_of(owner)) j->held.clear();
}

uint64_t held_write_serial() { return g_held_writes; }

bool is_in_unit(int16_t owner) {
  FileJournal* j = journal_of(owner);
  return j != nullptr && j->in_unit;
}

void leave_unit(int16_t owner) {
  FileJournal* j = journal_of(owner);
  if (j == nullptr || !j->in_unit) return;
  end_holding(owner);
}

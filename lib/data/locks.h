// Record locks between stations: byte ranges of an open file-table slot,
// locked without waiting, and the station's table of the locks it holds.
//
// A lock held by another station is refused at once (status 6); the caller
// decides whether to try again (with a pause between tries). The same range
// locked twice by this station is one lock, and one unlock frees it. The
// table is kept under every system type, so that a re-lock is granted once,
// closing a slot forgets its locks, and the end of a program releases them
// all. Under system type 8 the table is all there is: no lock is taken
// between stations (a single-station or test set-up).
#pragma once

#include <cstdint>

constexpr int kHeldLockLimit = 100;
constexpr int kLockNameSize = 64;

// One entry of the held-lock table, compared as a whole.
struct HeldLock {
  int16_t slot = -1;       // the slot the lock was asked for (an index part's own slot)
  int64_t offset = 0;      // in the file, an index part's base included
  int32_t length = 0;
  char name[kLockNameSize] = {};  // "%s%s%02d%010ld": module, company, file, offset / length
};

// Locks (unlocks) record n of the slot: n x the slot's record length, for
// the record length. Unlocking always gives 0.
[[nodiscard]] int16_t lock_file_record(int32_t record_number, int16_t slot);
int16_t unlock_file_record(int32_t record_number, int16_t slot);

// Locks record n of the slot for a read-change-write, trying again after a
// short pause while another station holds it. A lock this station holds
// already is kept as it is: *taken says whether this call took the lock, and
// so whether the caller gives it back. 0 or the failing status.
[[nodiscard]] int16_t lock_file_record_waiting(int32_t record_number, int16_t slot, bool* taken);

// Locks (unlocks) count bytes at n x count. 0; 6 held by another station or
// the table full; 11 the slot is not open; 34 a negative record number or a
// range beyond the largest file; or the mapped error of the lock request.
[[nodiscard]] int16_t lock_record(int32_t record_number, int16_t count, int16_t slot);
[[nodiscard]] int16_t unlock_record(int32_t record_number, int16_t count, int16_t slot);

// Locks (unlocks) length bytes at offset of the slot (an index part's base is
// added). 0, -1 refused (the reason in last_lock_error()), 11 slot not open.
[[nodiscard]] int16_t lock_region(int16_t slot, int64_t offset, int32_t length);
[[nodiscard]] int16_t unlock_region(int16_t slot, int64_t offset, int32_t length);

// The lock by system type, at an offset already including an index part's
// base, through the table. 0 or -1.
[[nodiscard]] int16_t system_lock_region(int16_t slot, int64_t offset, int32_t length, int16_t unlock);

// Enters a lock in the table. Returns the entry when this station already
// holds the same lock (result 0); else null with result 0 (entered) or -1
// (not entered: the table is full, the reason platform::lock_table_full_error()).
HeldLock* remember_lock(const HeldLock& entry, int16_t* result);

// Removes the first equal entry; -1 in any case.
int16_t forget_lock(const HeldLock& entry);

// Unlocks every lock of the table (the end of every program).
void release_all_locks();

// Unlocks and forgets every lock asked for through the slot (closing it).
void forget_slot_locks(int16_t slot);

// Empties the table without unlocking (the start of a run).
void reset_held_locks();

// The error value of the last refused lock_region / unlock_region (for
// map_io_error).
int last_lock_error();

// The number of locks in the table.
int16_t held_lock_count();

// True when this station holds record n of the slot. Helpers that lock a
// neighbour record (invoice chains) test it first, so that they neither
// lock again nor release a record the caller holds.
bool holds_file_record(int32_t record_number, int16_t slot);

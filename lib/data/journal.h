// Atomic changes of a data file: a rollback journal of original bytes.
//
// A change that writes several places of a master's file (an add: the
// record, a key in every index part, the header; a delete; a write that
// re-keys) is made whole or not at all, whatever instant the process dies:
//
// 1. begin_file_change takes the file's journal lock, which is the master's
//    record-0 lock (the lock adds and deletes take anyway), so one station
//    at a time changes a file's structure. Holding it, the station rolls
//    back a hot journal first: a journal with bytes in it while nobody held
//    the lock is what a dead station left.
// 2. During the change every write of the file (master records, index nodes,
//    headers) is held back in memory; the station's own reads see it, other
//    stations still read the file as it was. Locks the change would give
//    back (record 0, an index part's header node, the added record) are kept
//    until the end (unlock_after_change), so no reader meets a half-made
//    change while it is being written.
// 3. end_file_change commits: the original bytes of every range to write go
//    into the journal ("%s%4s%2s%02d.JNL" beside the data file), then the
//    ranges into the data file, then the journal is emptied. With the synced
//    setting (the default) each of the three steps is made durable
//    (fsync, and of the directory where a journal or unit record is
//    created or removed) before the next, which makes the change safe against a power
//    cut too; TSYNC=0 in the environment leaves the syncing to the system
//    (safe against a killed process, not against a power cut).
//
// A station finds a hot journal when it begins a change of the file, when it
// opens the file (attach_journal), and before each index search or update
// (one stat of the journal's path; a journal with bytes in it whose lock is
// free is rolled back then). A system with no pending journal reads exactly
// the bytes it read before; an empty journal file is left beside a file once
// it has been changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/text/file_status.h"

// Gives the master in the slot, just opened from data_path, its journal, and
// rolls back a hot journal of the file. The status of a failed roll-back.
[[nodiscard]] int16_t attach_journal(int16_t slot, const char* data_path);

// Forgets the journal of a slot being closed; a change still open is dropped
// (nothing of it was written).
void detach_journal(int16_t slot);

// Forgets every journal (the start of a run).
void reset_journals();

// Begins (ends) a change of the file of the slot (a master or one of its
// index parts). Changes nest: only the outermost end commits. A file without
// a journal (a plain file) is changed as before, write by write. begin: 0, or
// 6 when the journal lock stays held, or a roll-back's status. end: 0 or the
// status of a commit that failed (then nothing of the change was written).
[[nodiscard]] int16_t begin_file_change(int16_t slot);
[[nodiscard]] int16_t end_file_change(int16_t slot);

// A change of several files that lands whole across them (an account and
// its months record): begin takes each file's record-0 lock in the order
// given (every program names the same files in the same order), and the
// record operations in between are held back; end commits them all at once
// (a unit record beside the first file names the journals until the commit,
// see journal_file.h). The statuses as for begin_file_change and
// end_file_change; a failed begin has begun none of them.
[[nodiscard]] int16_t begin_joint_change(const std::vector<int16_t>& slots);
[[nodiscard]] int16_t end_joint_change(const std::vector<int16_t>& slots);

// Unlocks count bytes at record n x count of the slot, or, inside a change of
// its file, once the change has been written.
void unlock_after_change(int32_t record_number, int16_t count, int16_t slot);

// True when the slot's file has a hot journal: bytes in it and its lock free
// (no change of this station open).
bool is_journal_hot(int16_t slot);

// For readers of an index: rolls back the file's journal when it is hot. 0 or
// the roll-back's status.
[[nodiscard]] int16_t roll_back_for_reader(int16_t slot);

// True when the slot's file has a journal with bytes in it (pending: the
// file must be rolled back before it is used).
bool has_pending_journal(const std::string& journal_path);

// For the tools, which read a file without taking its journal lock: the
// journal of the data file at the path when it is to be rolled back (bytes
// in it, a sound header, and for a posting unit its record still there).
struct JournalImage;
bool read_pending_journal(const std::string& data_path, JournalImage* image);

// Whether commits sync: true unless the environment says TSYNC=0.
bool journal_sync_enabled();

// For the file table's transfers (the slot that owns the descriptor): true
// when its writes are being held back; holding one (0, or 6 when another
// station holds a lock over the range); the held bytes laid over a read.
bool is_holding_writes(int16_t owner);
int16_t hold_write(int16_t owner, int64_t offset, const void* bytes, int16_t count);
void lay_held_writes(int16_t owner, int64_t offset, void* bytes, int16_t count);

// For posting units (posting_unit.h): the owner slot of a slot; joining a
// unit (the file must be open exclusively: else 7); committing the files of
// a unit together; dropping what they hold; leaving the unit.
int16_t file_owner_slot(int16_t slot);
[[nodiscard]] int16_t join_unit(int16_t owner);
[[nodiscard]] int16_t commit_unit(const std::vector<int16_t>& owners);
void drop_held_writes(int16_t owner);
void leave_unit(int16_t owner);
// True while the file of the owner slot is in a unit (closing it leaves).
bool is_in_unit(int16_t owner);
// Counts every write held back in a unit: a unit's end notes it, so that a
// write after the last end (a unit cut off) is seen.
uint64_t held_write_serial();

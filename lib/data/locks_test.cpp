/*
 * Checks the record locks with two stations on one file: the test process locks through slot_, and
 * a second process is asked to read, write or lock the same bytes. Most tests look at both sides
 * of a lock, the bytes as the other station meets them and this station's table through
 * held_lock_count, since either can be wrong alone. A lock the other station obtains stays with
 * it, so the order of the probes matters. The later tests turn to closing and reopening, system
 * types, index parts and an injected failure.
 */
#include "lib/data/locks.h"

#include <gtest/gtest.h>
#include <string>

#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "platform/lock.h"
#include "tests/support/library_state.h"
#include "tests/support/station_process.h"
#include "tests/support/two_station_file.h"
#include "tests/support/test_env.h"

namespace {

// The byte numbers written out in the tests rest on records of 128 bytes: record 5 begins at 5 x
// 128 = 640.
constexpr int16_t kLength = qvtest::TwoStationFile::kLength;

using LockTest = qvtest::TwoStationFile;

TEST_F(LockTest, ARecordLocksItsOwnBytesAndNothingElse) {
  ASSERT_EQ(lock_file_record(5, slot_), kOk);
  // Bytes 640-767, and no byte on either side.
  struct Case {
    long byte;
    int status;
  };
  // The first and last byte of the record and their outer neighbours, so a range wrong by one byte
  // at either end shows.
  for (const Case& c : {Case{639, kOk}, Case{640, kLocked}, Case{700, kLocked}, Case{767, kLocked},
                        Case{768, kOk}}) {
    SCOPED_TRACE(c.byte);
    EXPECT_EQ(other("read 0 " + std::to_string(c.byte) + " 1"), c.status);
    EXPECT_EQ(other("write 0 " + std::to_string(c.byte) + " 1 65"), c.status);
  }
  EXPECT_EQ(other_locks(5), kLocked);
  EXPECT_EQ(other_locks(4), kOk);
  EXPECT_EQ(other_locks(6), kOk);
  // The holder's own transfers pass.
  uint8_t buffer[kLength];
  // The read fills the buffer, so the write puts the same bytes back.
  EXPECT_EQ(read_record(buffer, 5, kLength, slot_), kOk);
  EXPECT_EQ(write_record(buffer, 5, kLength, slot_), kOk);
}

TEST_F(LockTest, ARelockIsOneLockAndOneUnlockFreesIt) {
  ASSERT_EQ(lock_file_record(5, slot_), kOk);
  ASSERT_EQ(lock_file_record(5, slot_), kOk);
  EXPECT_EQ(held_lock_count(), 1);
  EXPECT_TRUE(holds_file_record(5, slot_));
  EXPECT_EQ(unlock_file_record(5, slot_), kOk);
  EXPECT_EQ(held_lock_count(), 0);
  EXPECT_FALSE(holds_file_record(5, slot_));
  // The other station keeps this lock, which the refusal below depends on.
  EXPECT_EQ(other_locks(5), kOk);
  // Now the other station holds it: this one is refused at once.
  EXPECT_EQ(lock_file_record(5, slot_), kLocked);
  // The entry is made before the system is asked for the lock, so a refusal has to take it out
  // again.
  EXPECT_EQ(held_lock_count(), 0);
}

// An unlock must match a table entry in slot, offset, length and name. One that matches nothing
// returns kOk without reaching the system, so the status alone proves little and the other
// station's read decides.
TEST_F(LockTest, OnlyAHeldLockIsUnlockedAndOnlyAsAWhole) {
  ASSERT_EQ(lock_file_record(0, slot_), kOk);
  // Unlocking the first 16 bytes of the locked record leaves it locked.
  EXPECT_EQ(unlock_record(0, 16, slot_), kOk);
  EXPECT_EQ(other("read 0 0 16"), kLocked);
  EXPECT_EQ(held_lock_count(), 1);
  // So does unlocking a record that was never locked.
  EXPECT_EQ(unlock_file_record(3, slot_), kOk);
  EXPECT_EQ(held_lock_count(), 1);
  EXPECT_EQ(unlock_file_record(0, slot_), kOk);
  EXPECT_EQ(other("read 0 0 16"), kOk);
}

TEST_F(LockTest, TheHundredAndFirstLockIsRefused) {
  // With a count of 1 record n is byte n, which gives 100 different ranges and fills the table
  // exactly.
  for (int32_t n = 0; n < kHeldLockLimit; ++n) ASSERT_EQ(lock_record(n, 1, slot_), kOk) << n;
  // The full table is noticed before the system is asked, and its error is mapped to the same
  // status as a lock held elsewhere.
  EXPECT_EQ(lock_record(kHeldLockLimit, 1, slot_), kLocked);
  EXPECT_EQ(held_lock_count(), kHeldLockLimit);
  EXPECT_EQ(other_locks(kHeldLockLimit, 1), kOk);  // it was never taken
  EXPECT_EQ(other_locks(kHeldLockLimit - 1, 1), kLocked);
}

TEST_F(LockTest, ReleaseAllLocksFreesEverything) {
  ASSERT_EQ(lock_file_record(1, slot_), kOk);
  ASSERT_EQ(lock_file_record(9, slot_), kOk);
  // An entry of another length: each lock is released with the offset and length it was taken
  // with.
  ASSERT_EQ(lock_record(0, 16, slot_), kOk);
  release_all_locks();
  EXPECT_EQ(held_lock_count(), 0);
  EXPECT_EQ(other_locks(1), kOk);
  EXPECT_EQ(other_locks(9), kOk);
  EXPECT_EQ(other_locks(0, 16), kOk);
}

TEST_F(LockTest, AKilledHolderFreesItsLocks) {
  ASSERT_EQ(other_locks(3), kOk);
  EXPECT_EQ(lock_file_record(3, slot_), kLocked);
  other_.kill_now();
  // A single try without waiting; the dead process ran no unlock of its own, so the system must
  // have dropped its lock.
  EXPECT_EQ(lock_file_record(3, slot_), kOk);
}

TEST_F(LockTest, AReopenedFileNeverBelievesItStillHoldsALock) {
  ASSERT_EQ(lock_file_record(5, slot_), kOk);
  ASSERT_EQ(close_file(slot_), kOk);
  EXPECT_EQ(held_lock_count(), 0);
  int16_t again;
  ASSERT_EQ(open_file(path_.c_str(), 0, &again), kOk);
  // In another slot a leftover entry would not match, and the test would prove nothing.
  ASSERT_EQ(again, slot_);  // the same slot
  g_file_table[again].record_length = kLength;
  ASSERT_EQ(lock_file_record(5, again), kOk);
  // A leftover entry would have made the lock above succeed from the table alone; only the other
  // station's refusal shows a real lock.
  EXPECT_EQ(other_locks(5), kLocked);
}

TEST_F(LockTest, AClosedSlotIsElevenAndImpossibleRangesThirtyFour) {
  EXPECT_EQ(lock_record(1, kLength, 7), kNotOpen);
  EXPECT_EQ(lock_file_record(1, -1), kNotOpen);
  EXPECT_EQ(lock_region(7, 0, 10), kNotOpen);
  EXPECT_EQ(lock_record(-1, kLength, slot_), kBadRecordNumber);
  // The end lies near 6 x 10^13, beyond 32 bits, so the range check has to count in 64 bits.
  EXPECT_EQ(lock_record(2000000000, 30000, slot_), kBadRecordNumber);
  EXPECT_EQ(held_lock_count(), 0);
}

TEST_F(LockTest, SystemTypeEightOnlyKeepsTheTable) {
  g_system.system_type = 8;
  // Both stations are switched, so neither takes system locks.
  ASSERT_EQ(other("ostype 8"), kOk);
  EXPECT_EQ(lock_file_record(5, slot_), kOk);
  EXPECT_EQ(other_locks(5), kOk);
  EXPECT_EQ(held_lock_count(), 1);
  EXPECT_EQ(unlock_file_record(5, slot_), kOk);
  EXPECT_EQ(held_lock_count(), 0);
}

TEST_F(LockTest, EverySystemTypeLocksBetweenStations) {
  for (int16_t type : {5, 6, 7, 9, 19, 23}) {
    SCOPED_TRACE(type);
    g_system.system_type = type;
    ASSERT_EQ(lock_file_record(2, slot_), kOk);
    EXPECT_EQ(other_locks(2), kLocked);
    EXPECT_EQ(held_lock_count(), 1);
    (void)unlock_file_record(2, slot_);
  }
}

TEST_F(LockTest, AnIndexPartLocksInItsMastersFileAtItsBase) {
  // A part living at byte 1024 with nodes of 64 bytes: its node 1 is bytes
  // 1088-1151, which is master record 8 (1024-1151) in part, never record 1.
  int16_t part = find_free_file_slot();
  g_file_table[part].handle = kIndexPartHandle;
  g_file_table[part].kind = 'K';
  // In an index part's slot use_count is the master's slot number, through which the lock finds
  // its descriptor.
  g_file_table[part].use_count = slot_;
  g_file_table[part].base_offset = 1024;
  g_file_table[part].record_length = 64;
  g_file_table[slot_].kind = 'M';
  g_file_table[slot_].use_count = 1;
  g_file_table[slot_].index_slots[0] = part;
  ASSERT_EQ(lock_file_record(1, part), kOk);
  EXPECT_EQ(other_locks(1), kOk);
  EXPECT_EQ(other_locks(8), kLocked);
  EXPECT_EQ(other("read 0 1088 1"), kLocked);
  // The byte just before node 1, still inside master record 8: only the node is locked, not the
  // whole record.
  EXPECT_EQ(other("read 0 1087 1"), kOk);
  // Closing the master forgets the part's locks too.
  ASSERT_EQ(close_file(slot_), kOk);
  EXPECT_EQ(held_lock_count(), 0);
  EXPECT_EQ(other_locks(8), kOk);
}

TEST_F(LockTest, WritingTheHeaderEndsTheRecordZeroLock) {
  ASSERT_EQ(lock_file_record(0, slot_), kOk);
  EXPECT_EQ(other("read 0 0 16"), kLocked);
  int32_t header[4] = {1, 0, 15, 0};
  ASSERT_EQ(write_file_header(header, slot_), kOk);
  // No unlock was called here; writing the header gave the lock back.
  EXPECT_EQ(held_lock_count(), 0);
  EXPECT_EQ(other("read 0 0 16"), kOk);
}

TEST_F(LockTest, AnInjectedLockFailureIsRefusedAndNotRemembered) {
  platform::fail_nth_call(platform::FaultPoint::kLock, 1, EDEADLK);
  EXPECT_EQ(lock_file_record(4, slot_), kLocked);
  // This is the check that matters: an entry left behind would let the next call succeed without
  // any system lock.
  EXPECT_EQ(held_lock_count(), 0);
  EXPECT_EQ(lock_file_record(4, slot_), kOk);
}

}  // namespace

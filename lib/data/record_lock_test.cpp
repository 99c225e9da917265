// The record lock holder between two stations.
#include "lib/data/record_lock.h"

#include <gtest/gtest.h>

#include <string>

#include "lib/data/locks.h"
#include "tests/support/two_station_file.h"

namespace {

class RecordLockTest : public qvtest::TwoStationFile {
 protected:
  int other_unlocks(int n) { return other("unlock 0 " + std::to_string(n) + " " + std::to_string(kLength)); }
};

TEST_F(RecordLockTest, TheLockIsGivenBackWhenItsScopeEnds) {
  {
    RecordLock lock;
    ASSERT_EQ(lock.wait(5, slot_), kOk);
    EXPECT_TRUE(lock.held());
    EXPECT_EQ(other_locks(5), kLocked);
    // Taking another record gives the first back.
    ASSERT_EQ(lock.take(6, slot_), kOk);
    EXPECT_EQ(other_locks(5), kOk);
    // The check above left record 5 locked by the other station, so it is given back here.
    EXPECT_EQ(other_unlocks(5), kOk);
    EXPECT_EQ(other_locks(6), kLocked);
  }
  EXPECT_EQ(held_lock_count(), 0);
  EXPECT_EQ(other_locks(6), kOk);
}

TEST_F(RecordLockTest, ARefusedTakeHoldsNothingAndGivesNothingBack) {
  ASSERT_EQ(other_locks(3), kOk);
  {
    RecordLock lock;
    // take() tries once, so the refusal comes back at once; wait() would go on trying for as long
    // as the other station kept record 3.
    EXPECT_EQ(lock.take(3, slot_), kLocked);
    EXPECT_FALSE(lock.held());
  }
  EXPECT_EQ(held_lock_count(), 0);
  // The other station's lock is still its own.
  EXPECT_EQ(lock_file_record(3, slot_), kLocked);
}

TEST_F(RecordLockTest, AForgottenLockIsLeftToItsOperation) {
  {
    RecordLock lock;
    ASSERT_EQ(lock.wait(2, slot_), kOk);
    lock.forget();
  }
  // forget() cleared the holder's flag, so its destructor unlocked nothing: one lock is still
  // counted, and the other station is still refused record 2.
  EXPECT_EQ(held_lock_count(), 1);
  EXPECT_EQ(other_locks(2), kLocked);
}

}  // namespace

/*
 * Takes and gives back single record locks; both ways of taking one release the old lock first,
 * and the new one is recorded only after it was granted.
 */
#include "lib/data/record_lock.h"

#include "lib/data/locks.h"
#include "lib/data/record_manager.h"
#include "lib/text/file_status.h"

int16_t lock_record_waiting(int32_t record_number, int16_t slot) {
  for (;;) {
    int16_t status = lock_file_record(record_number, slot);
    if (status != kLocked) return status;
    pause_briefly();
  }
}

int16_t RecordLock::hold(int16_t status, int32_t record_number, int16_t slot) {
  if (status != kOk) return status;
  record_ = record_number;
  slot_ = slot;
  held_ = true;
  return kOk;
}

int16_t RecordLock::wait(int32_t record_number, int16_t slot) {
  release();
  // On a refusal hold() leaves held_ false, as release() set it, so a later release() unlocks
  // nothing.
  return hold(lock_record_waiting(record_number, slot), record_number, slot);
}

int16_t RecordLock::take(int32_t record_number, int16_t slot) {
  release();
  return hold(lock_file_record(record_number, slot), record_number, slot);
}

void RecordLock::release() {
  if (held_) unlock_file_record(record_, slot_);
  held_ = false;
}

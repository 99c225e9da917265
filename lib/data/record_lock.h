// Record locks an operation takes and gives back: the lock tried until it is
// granted, and a holder that gives a lock back when its scope ends.
#pragma once

#include <cstdint>

// Record n of the slot locked for this station, tried again (with a brief
// pause between tries) while another station holds it. 0, or the status of
// a refusal that waiting does not end (not shown).
[[nodiscard]] int16_t lock_record_waiting(int32_t record_number, int16_t slot);

// One record lock held for a scope: taken through wait() or take(), given
// back by release() or at the end of the scope. Declare it after the
// MessageHold of the operation (lib/text/message.h), so that the lock is
// given back before the operation's message is shown.
class RecordLock {
 public:
  RecordLock() = default;
  ~RecordLock() { release(); }
  RecordLock(const RecordLock&) = delete;
  RecordLock& operator=(const RecordLock&) = delete;

  // Locks the record, waiting while another station holds it. 0 or the
  // refusal; a lock held before is given back first.
  [[nodiscard]] int16_t wait(int32_t record_number, int16_t slot);
  // Locks the record once, without waiting. 0, or 6 while another station
  // holds it, or another refusal.
  [[nodiscard]] int16_t take(int32_t record_number, int16_t slot);
  // Gives the lock back (nothing when none is held).
  void release();
  // Forgets the lock without giving it back: an operation that gives it
  // back itself (the record manager's add gives back record 0 with the
  // header it writes).
  void forget() { held_ = false; }

  bool held() const { return held_; }
  int32_t record_number() const { return record_; }
  int16_t slot() const { return slot_; }

 private:
  int16_t hold(int16_t status, int32_t record_number, int16_t slot);

  int32_t record_ = 0;
  int16_t slot_ = -1;
  bool held_ = false;
};

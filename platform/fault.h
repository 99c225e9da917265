// Fault injection for tests: makes the n-th call of a kind of file operation
// fail with a chosen errno, so that the failure paths of the record manager,
// the indexes and the posting runs can be driven on purpose.
#pragma once

namespace platform {

enum class FaultPoint : int {
  kOpen = 0,   // opening or creating a file
  kRead,       // a positioned read
  kWrite,      // a positioned write
  kLock,       // a record-range lock request (unlocks and share modes never fail)
  kCount
};

// The n-th call of that kind from now (1 = the next) fails with error_number.
// For reads and writes an error_number of 0 makes the call move no bytes
// (a short transfer) instead. Arming a point restarts its call count.
void fail_nth_call(FaultPoint point, int n, int error_number);

// The n-th call of that kind from now ends the process at once with SIGKILL,
// before the call does anything, as a power cut or kill -9 would: no
// destructor, no buffer flush, no exit handler runs. The crash tests arm it
// in a child process.
void kill_at_nth_call(FaultPoint point, int n);

// Disarms every point and restarts every call count.
void clear_faults();

// Calls of that kind since the point was last armed or cleared: a test runs
// an operation once to learn how many transfers it makes, then fails each.
int fault_call_count(FaultPoint point);

// For the layer itself: counts one call and tells whether it must fail (true,
// with the errno to report in *error_number).
bool take_fault(FaultPoint point, int* error_number);

}  // namespace platform

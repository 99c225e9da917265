#include "platform/fault.h"

#include <atomic>
#include <csignal>
#include <unistd.h>

namespace platform {

namespace {

// The call count is atomic so that a test's helper thread may watch it
// while the library works (a retry loop in progress).
struct FaultPlan {
  std::atomic<int> calls{0};  // calls since armed or cleared
  int fail_at = 0;            // the call number that fails; 0 = none
  int error = 0;
  bool kill = false;          // the failing call ends the process instead
};

FaultPlan g_plans[static_cast<int>(FaultPoint::kCount)];

void arm(FaultPlan& p, int fail_at, int error) {
  p.calls = 0;
  p.fail_at = fail_at;
  p.error = error;
  p.kill = false;
}

}  // namespace

void fail_nth_call(FaultPoint point, int n, int error_number) {
  arm(g_plans[static_cast<int>(point)], n > 0 ? n : 0, error_number);
}

void kill_at_nth_call(FaultPoint point, int n) {
  FaultPlan& p = g_plans[static_cast<int>(point)];
  arm(p, n > 0 ? n : 0, 0);
  p.kill = n > 0;
}

void clear_faults() {
  for (FaultPlan& p : g_plans) arm(p, 0, 0);
}

int fault_call_count(FaultPoint point) { return g_plans[static_cast<int>(point)].calls; }

bool take_fault(FaultPoint point, int* error_number) {
  FaultPlan& p = g_plans[static_cast<int>(point)];
  int call = ++p.calls;
  if (p.fail_at == 0 || call != p.fail_at) return false;
  p.fail_at = 0;
  if (p.kill) ::kill(::getpid(), SIGKILL);
  *error_number = p.error;
  return true;
}

}  // namespace platform

#include "platform/fault.h"

namespace platform {

namespace {

struct FaultPlan {
  int calls = 0;    // calls since armed or cleared
  int fail_at = 0;  // the call number that fails; 0 = none
  int error = 0;
};

FaultPlan g_plans[static_cast<int>(FaultPoint::kCount)];

}  // namespace

void fail_nth_call(FaultPoint point, int n, int error_number) {
  g_plans[static_cast<int>(point)] = FaultPlan{0, n > 0 ? n : 0, error_number};
}

void clear_faults() {
  for (FaultPlan& p : g_plans) p = FaultPlan{};
}

int fault_call_count(FaultPoint point) { return g_plans[static_cast<int>(point)].calls; }

bool take_fault(FaultPoint point, int* error_number) {
  FaultPlan& p = g_plans[static_cast<int>(point)];
  ++p.calls;
  if (p.fail_at == 0 || p.calls != p.fail_at) return false;
  p.fail_at = 0;
  *error_number = p.error;
  return true;
}

}  // namespace platform

// The one place where a system call interrupted by a signal is restarted.
// Only for calls that are safe to repeat: never for close.
#pragma once

#include <cerrno>

namespace platform {

template <typename Call>
auto retry_interrupted(Call call) {
  for (;;) {
    auto result = call();
    if (result != -1 || errno != EINTR) return result;
  }
}

}  // namespace platform

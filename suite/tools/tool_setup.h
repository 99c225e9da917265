// The library set up for a suite tool: no environment checks, no messages
// (a tool reports what it finds on its own output), plain DOS locking.
#pragma once

#include "lib/run/settings.h"

namespace qvtools {

inline void set_up_library_for_tool() {
  g_system.system_initialised = 1;
  g_system.system_type = kPlainDos;
  g_system.message_showing = 1;
}

}  // namespace qvtools

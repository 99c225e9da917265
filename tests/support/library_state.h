// Puts the library's run-time state back to a fresh start between tests:
// the system settings, the file table, the held locks and the faults.
#pragma once

#include "lib/data/file_table.h"
#include "lib/data/locks.h"
#include "lib/run/settings.h"
#include "platform/fault.h"

namespace qvtest {

inline void reset_library_state(int16_t system_type = kPlainDos) {
  close_all_files();
  reset_file_table();
  platform::clear_faults();
  g_system.system_initialised = 1;  // no environment checks in tests
  g_system.system_type = system_type;
  // Messages are not shown: each would wait for a key. Tests read what
  // failed from the statuses (and g_last_open_failure).
  g_system.message_showing = 1;
  g_system.station_number = 0;
  g_dos_error_code = 0;
}

}  // namespace qvtest

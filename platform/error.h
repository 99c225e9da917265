// Questions the library asks about the one error value this layer hands up
// (an errno). The library turns an error value into a status in one place,
// map_io_error; elsewhere it asks these, and never tests errno numbers itself.
#pragma once

namespace platform {

// The error value of a lock asked for through no descriptor at all.
int no_descriptor_error();

// The error value of a lock the station's own held-lock table has no room
// for (reported as a deadlock, the kernel's word for "no lock can be added").
int lock_table_full_error();

// True when another open holds what was asked for (the try may succeed later).
bool is_busy_error(int error);

// What a failed create or open of a named file ran into.
enum class OpenFailure { kExists, kNotFound, kDenied, kNoSpace, kOther };
OpenFailure open_failure(int error);

}  // namespace platform

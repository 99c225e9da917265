// Compiled into every executable that carries the library (an interface
// source of qvlib, see CMakeLists.txt): the run's hooks are set before main,
// so that the lower layers reach the message window, the hand-over and the
// end of the run in every program, tool and test alike.
#include "lib/dispatch/run_hooks.h"

namespace {

const bool kHooksInstalled = (install_run_hooks(), true);

}  // namespace

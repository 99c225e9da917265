// The run's hooks (lib/run/hooks.h) set to the layers that serve them.
#pragma once

// Sets the hooks: the message window, the console, the console's start and
// the standard keys' help of lib/console, the run's start and the journals
// of lib/data, the hand-over and the end of the run of lib/dispatch.
void install_run_hooks();

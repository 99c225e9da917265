// The run's hooks (lib/run/hooks.h) set to the layers that serve them.
#pragma once

// Sets the hooks: the message window and the console of lib/console, the
// hand-over and the end of the run of lib/dispatch.
void install_run_hooks();

// The suite's main menu "QVORN.OVR": the installation's modules, started by
// number or by name, the station set-up, help and the way back to the
// operating system.
#pragma once

#include <cstdint>

// The program entry; leaves through a module's menu, the station set-up or
// the end of the run.
int16_t run_main_menu();

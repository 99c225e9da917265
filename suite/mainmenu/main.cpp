// QVORN.EXE and UTIL0002.EXE: the suite's main menu ("QVORN.OVR") and its
// utility programs ("UTIL0202.OVR", the station set-up), one program under
// the two names the library hands over to. The chain loader starts it with
// the logical name; started bare as QVORN.EXE it runs the main menu.
#include <cstring>

#include "lib/dispatch/dispatcher.h"
#include "suite/mainmenu/main_menu.h"
#include "suite/mainmenu/station_setup.h"

namespace {

// The utility module's executable 00 holds every program here; the main
// menu and the utility menu (UTIL00) are one.
const ProgramTableEntry kProgramTable[] = {
    {"QVORN.OVR", run_main_menu, "00"},
    {"VORN00", run_main_menu, "00"},
    {"UTIL00", run_main_menu, "00"},
    {"UTIL02", run_station_setup, "00"},
    {nullptr, nullptr, nullptr},
};

bool started_as_main_menu(const char* path) {
  const char* name = std::strrchr(path, '/');
  return std::strcmp(name ? name + 1 : path, "QVORN.EXE") == 0;
}

}  // namespace

int main(int argc, char** argv) {
  install_program_table(kProgramTable, "UTIL0002.OVR");
  if (argc < 2 && started_as_main_menu(argv[0])) {
    char own_name[] = "QVORN.OVR";
    char* arguments[] = {argv[0], own_name, nullptr};
    run_dispatcher(2, arguments);
  }
  run_dispatcher(argc, argv);
}

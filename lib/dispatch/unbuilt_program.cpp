#include "lib/dispatch/unbuilt_program.h"

#include <cstdlib>
#include <cstring>

#include "lib/console/screen.h"
#include "lib/dispatch/dispatcher.h"
#include "lib/dispatch/start_up.h"
#include "lib/run/hooks.h"
#include "lib/run/program.h"
#include "lib/run/settings.h"
#include "lib/text/file_status.h"

int16_t run_unbuilt_program() {
  // The program id is the six characters before the version part.
  char id[7] = {};
  std::size_t n = std::strlen(g_next_program);
  if (n >= 12) std::memcpy(id, g_next_program + n - 12, 6);
  char module[5] = {};
  std::memcpy(module, id, 4);
  set_program_identity(module, "00.00", static_cast<uint8_t>(std::atoi(id + 4)), "Not Built Yet");
  // Only the station's record is needed (the screen is driven by it); a
  // program that does no work needs no company.
  if (check_station_config() != kOk || !g_system.station_set_up) chain_to_program("PUTIL02");
  show_screen_heading(-1);
  print_at(10, 0, 1, "Program %s is not built yet.", id);
  wait_for_return();
  if (std::strcmp(id + 4, "00") == 0) chain_to_program("MAINMENU");
  chain_to_program("P00");
}

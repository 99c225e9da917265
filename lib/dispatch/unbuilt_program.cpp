#include "lib/dispatch/unbuilt_program.h"

#include <cstring>

#include "lib/console/screen.h"
#include "lib/dispatch/dispatcher.h"
#include "lib/dispatch/start_up.h"

int16_t run_unbuilt_program() {
  // The program id is the six characters before the version part.
  char id[7] = {};
  std::size_t n = std::strlen(g_next_program);
  if (n >= 12) std::memcpy(id, g_next_program + n - 12, 6);
  std::memcpy(g_program.module, id, 4);
  g_program.module[4] = 0;
  show_screen_heading(-1);
  print_at(10, 0, 1, "Program %s is not built yet.", id);
  wait_for_return();
  if (std::strcmp(id + 4, "00") == 0) chain_to_program("MAINMENU");
  chain_to_program("P00");
}

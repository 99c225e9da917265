#include "lib/text/message.h"

#include "lib/console/screen.h"
#include "lib/dispatch/start_up.h"
#include "lib/system/station.h"

// Until the message file is read, a message shows its numbers and text on row 23.
int16_t show_message(int16_t origin, int16_t number, const char* text) {
  if (g_system.message_showing) return number;
  clear_screen_line(23);
  print_at(23, 0, 1, "%s%02d:%5s:%d/%d%c-%-58.58s", g_program.module, g_program.number,
           g_program.version_text, origin, number, ' ', text ? text : "");
  g_system.message_showing = 1;
  return number;
}

void load_message_cache() { g_system.message_cache_loaded = 1; }

void fail_out_of_memory(int16_t origin, int32_t size) {
  print_console("\n%4s%02d:%5s:%d/26R Out Of Memory. Size Needed - %ld\n", g_program.module,
                g_program.number, g_program.version_text, origin, size);
  exit_program(kRunFailed);
}

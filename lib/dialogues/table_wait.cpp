/*
 * Shows the notice once, remembered through the caller's `told`; later rounds test with
 * get_key(-1) before get_key(0) takes a key, so an idle keyboard does not stall the retries.
 */
#include "lib/dialogues/table_wait.h"

#include "lib/console/screen.h"
#include "platform/process.h"

void pause_between_tries() { platform::sleep_ms(20); }

bool keep_waiting_for_table(const char* name, bool* told) {
  if (!*told) {
    clear_screen_line(23);
    print_at(23, 0, 1, "%s Is In Use By Another Station. Waiting - Press Q To Stop.", name);
    *told = true;
  } else if (get_key(-1) != 0) {
    int16_t key = get_key(0);
    if (key == 'q' || key == 'Q') {
      clear_screen_line(23);
      return false;
    }
  }
  pause_between_tries();
  return true;
}

#include "lib/console/station_start.h"

#include <cstring>

#include "lib/console/screen.h"
#include "lib/data/system_start.h"
#include "lib/run/settings.h"
#include "lib/system/system_tables.h"
#include "platform/process.h"
#include "platform/terminal.h"

namespace {

// The fatal-signal path runs inside the signal handler: only async-signal-safe
// work (write, tcsetattr, _exit). The kernel releases the station's locks and
// share modes with the process.
void on_fatal_signal(int signal_number) {
  char text[40] = "\r\n  SIGNAL ";
  std::size_t n = std::strlen(text);
  char digits[8];
  int d = 0;
  unsigned v = static_cast<unsigned>(signal_number);
  do {
    digits[d++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v && d < 8);
  while (d > 0) text[n++] = digits[--d];
  const char tail[] = " CAUGHT!\r\n";
  std::memcpy(text + n, tail, sizeof tail - 1);
  n += sizeof tail - 1;
  platform::write_raw(2, "\x1b[0m\x1b[?25h", 10);
  platform::write_raw(2, text, n);
  platform::restore_terminal();
  platform::exit_now(255);
}

}  // namespace

int16_t init_station() {
  if (!g_system.system_initialised) init_system();
  if (g_system.console_initialised) return g_system.station_number;
  g_system.console_initialised = 1;
  reset_window_stack();
  acquire_terminal();
  int16_t number = 0;
  if (g_system.system_type == 9) {
    // The machine name's first character, as the DOS network named stations.
    number = static_cast<int16_t>(static_cast<unsigned char>(platform::host_name()[0]));
  }
  if (const char* termno = platform::get_env("TERMNO")) {
    long value;
    // A station number that is not a whole number of 0 or more would put two
    // stations on one station record: the run is refused.
    if (!read_decimal(termno, &value) || value < 0) leave_on_bad_variable("TERMNO");
    number = static_cast<int16_t>(value % 32);
  }
  g_system.station_number = static_cast<int16_t>(number % 32);
  platform::route_fatal_signals(on_fatal_signal);
  platform::enable_float_traps();
  return g_system.station_number;
}


int16_t get_station_number() {
  if (!g_system.system_initialised) init_system();
  return init_station();
}

void shut_down_console() {
  if (g_system.console_initialised) {
    reset_window_stack();
    release_terminal();
  }
  g_system.console_initialised = 0;
  if (g_station_record[kStationWriter] != 0) g_system.station_set_up = 0;
}

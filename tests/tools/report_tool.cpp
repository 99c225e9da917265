// A test program of module "TREP" (company "00") that prints a report of
// layout 1 of its print-layout file on the screen: lines "LINE n" for n = 1
// to the count given, a pause of the given milliseconds after each line past
// the 20th (so that a test can type while it prints), then "REPORT DONE" and
// the status of the end of the output.
//   report_tool COUNT PAUSE_MS
#include <cstdlib>
#include <cstring>
#include <string>

#include "lib/console/screen.h"
#include "lib/dispatch/dispatcher.h"
#include "lib/dispatch/start_up.h"
#include "lib/forms/layout_control.h"
#include "lib/forms/variables.h"
#include "lib/print/print_layout.h"
#include "lib/print/print_state.h"
#include "lib/print/report.h"
#include "lib/run/hooks.h"
#include "lib/run/program.h"
#include "lib/run/settings.h"
#include "platform/process.h"

namespace {

int g_count = 45;
int g_pause_ms = 0;

int16_t run_report_tool() {
  set_program_identity("TREP", "03.01", 0, "Report Tool");
  (void)start_program();
  g_print_state.layout_number = 1;
  if (load_print_layout_file() != 0) exit_program(kRunFailed);
  double line = 0;
  (void)bind_variable_storage('R', 1, 2, line);
  g_print_layout.destination = 'S';
  (void)start_print_output();
  for (int i = 1; i <= g_count; ++i) {
    line = i;
    (void)print_layout_section(1, 0, 0);
    if (i > 20 && g_pause_ms > 0) platform::sleep_ms(g_pause_ms);
  }
  int16_t status = end_print_output();
  (void)reset_print_destination();
  print_at(10, 0, 0, "REPORT DONE %d", status);
  get_key(0);
  exit_program(0);
}

const ProgramTableEntry kProgramTable[] = {
    {"TREP00", run_report_tool, "00"},
    {nullptr, nullptr, nullptr},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) g_count = std::atoi(argv[1]);
  if (argc > 2) g_pause_ms = std::atoi(argv[2]);
  install_program_table(kProgramTable, "TREP0002.OVR");
  run_dispatcher(1, argv);
}

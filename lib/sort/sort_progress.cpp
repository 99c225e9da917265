// The sort's line on the console: its version, the phase and the run.
#include "lib/console/console_output.h"
#include "lib/sort/sort_program.h"
#include "lib/sort/sort_state.h"

// Rewrites one console line in place from the counters in g_sort, which it only reads.
const char kSortVersion[] = "03.00";

void show_sort_progress(int16_t phase) {
  print_console("\rSORT Ver. %s  Phase %3d.", kSortVersion, phase);
  // The run count appears from two runs or groups up; in phase 4 the total is one more, so three
  // groups show as 4.
  if (phase <= 3 && g_sort.runs >= 2)
    print_console(" Run %ld of %ld.      ", static_cast<long>(g_sort.run_number), static_cast<long>(g_sort.runs));
  else if (phase == 4 && g_sort.group_count >= 2)
    print_console(" Run %ld of %ld.          ", static_cast<long>(g_sort.group_number),
                  static_cast<long>(g_sort.group_count + 1));
  else
    print_console(" Sorting %ld Records.     ", static_cast<long>(g_sort.count));
}

// A print-layout file "%4s00PL.DAT" (TFILES): each of the first layouts of
// program 15 loaded (in memory and from the file), and its sections printed
// to a report file.
#include <cstdint>
#include <cstring>

#include "lib/forms/layout_control.h"
#include "lib/forms/variables.h"
#include "lib/print/print_layout.h"
#include "lib/print/print_state.h"
#include "lib/print/report.h"
#include "lib/print/report_file.h"
#include "platform/sink.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Loading takes no argument, so the mode and the layout number must be set first. Once a layout is
// loaded, each way out releases it, unless the library ends the run.
void print_layout(uint8_t layout, bool file_mode) {
  force_layout_file_mode(file_mode);
  g_print_state.layout_number = layout;
  if (load_print_layout_file() != 0) return;
  int handle = -1;
  // Replacing is tried first and creating only if that fails. The handle is closed again at once;
  // printing starts from the file name and the closed slot set below.
  if (open_report_file("fuzz.txt", ReportFileOpen::kReplace, &handle) != 0 &&
      open_report_file("fuzz.txt", ReportFileOpen::kCreate, &handle) != 0) {
    release_print_layouts();
    return;
  }
  platform::close_sink(handle);
  std::strcpy(g_print_state.output_file_name, "fuzz.txt");
  g_print_layout.output_slot = kOutputClosed;
  g_print_layout.destination = 'F';
  // Static, so the bound storage outlives this call.
  static char text[40] = "TEXT";
  static double amount = -1234.5;
  for (int16_t section = 1; section <= 5; ++section)
    for (int16_t v = 1; v <= 3; ++v) {
      (void)bind_variable_storage('R', section, v, text);
      (void)bind_variable_storage('R', section, static_cast<int16_t>(v + 3), amount);
    }
  if (start_print_output() == 0) {
    // Sections 1 to 5 have variables bound, 1 to 3 text and 4 to 6 amounts; section 6 is printed
    // with none bound here.
    for (int16_t section = 1; section <= 6; ++section)
      for (int16_t line = 0; line <= 2; ++line) (void)print_layout_section(section, line, section % 2 ? 0 : 'X');
    (void)end_print_output();
  }
  (void)reset_print_destination();
  release_print_layouts();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::fresh_run("QVGL", 15);
  qvfuzz::write_bytes(qvfuzz::files_dir() + "QVGL00PL.DAT", data, size);
  qvfuzz::run_as_program([] {
    for (uint8_t layout = 1; layout <= 3; ++layout) {
      print_layout(layout, false);
      print_layout(layout, true);
    }
  });
  // Done outside the body, since a run ended during a file-mode pass would otherwise leave that
  // mode forced for the next input.
  force_layout_file_mode(false);
  return 0;
}

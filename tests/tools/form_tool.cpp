// A test program of module "TFRM", program 1, that edits screen form 1 of
// its screen formats as the system's programs do: start-up, heading, the
// form drawn, the data file opened (company "01", file 1 with its index),
// variables bound, then the form edited three times over. After each edit
// its result, the position word and every value go to the file named by
// QV_TOOL_LOG, one line; then "Done." waits for a key and the run ends.
//
// Form 1: a key of file 1 (look-up and key check), a name (range A to M), a
// letter (list A|B|C), a count (range 1 to 10), a required date, a record
// number of file 1 and an amount that must be entered.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "lib/console/editor.h"
#include "lib/console/screen.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/dispatch/dispatcher.h"
#include "lib/dispatch/start_up.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/form_editor.h"
#include "lib/forms/screen_format.h"
#include "lib/forms/select_list.h"
#include "lib/forms/variables.h"
#include "lib/run/hooks.h"
#include "lib/run/program.h"
#include "tests/support/tool_log.h"

namespace {

struct Values {
  char name[11] = "";
  char letter[2] = "";
  int16_t count = 0;
  double date = 0;
  int32_t record = 0;
  double amount = 0;
};

Values g_values;
int16_t g_slot = -1;

void bind_values() {
  (void)bind_variable_storage('S', 1, 1, g_values.name);
  (void)bind_variable_storage('S', 1, 2, g_values.letter);
  (void)bind_variable_storage('S', 1, 3, g_values.count);
  (void)bind_variable_storage('S', 1, 4, g_values.date);
  (void)bind_variable_storage('S', 1, 5, g_values.record);
  (void)bind_variable_storage('S', 1, 6, g_values.amount);
}

std::string values_text() {
  char code[8] = {};
  (void)get_field_value(2, 10, code, g_slot);
  char line[200];
  std::snprintf(line, sizeof line, "code=[%s] name=[%s] letter=[%s] count=%d date=%ld record=%ld amount=%.2f selected=%ld",
                code, g_values.name, g_values.letter, g_values.count, static_cast<long>(g_values.date),
                static_cast<long>(g_values.record), g_values.amount, static_cast<long>(g_selected_record));
  return line;
}

int16_t run_form_tool() {
  set_program_identity("TFRM", "01.00", 1, "Form Test");
  (void)start_program();
  show_screen_heading(0);
  int16_t status = load_screen_format_file();
  if (status != 0) qvtest::log_tool_line("load " + std::to_string(status));
  (void)draw_screen_form(1);
  OpenFileRequest files[2];
  files[0].file_number = 1;
  files[0].slot = &g_slot;
  (void)open_data_files("TFRM", "01", files);
  bind_values();
  (void)show_form_values(1, 1);
  for (int pass = 1; pass <= 3; ++pass) {
    int16_t position = 0;
    int16_t result = edit_form(1, 1, &position);
    qvtest::log_tool_line("edit " + std::to_string(result) + " " + std::to_string(position) + " " + values_text());
    print_at(clear_screen_line(16), 0, 0, "Pass %d: %d", pass, result);
  }
  print_at(18, 0, 1, "%s", "Done.");
  (void)edit_text_field(18, 6, 0, 0, nullptr);
  qvtest::log_tool_line("end");
  show_screen_heading(-1);
  exit_program(0);
}

const ProgramTableEntry kProgramTable[] = {
    {"TFRM01", run_form_tool, "01"},
    {nullptr, nullptr, nullptr},
};

}  // namespace

int main(int, char** argv) {
  install_program_table(kProgramTable, "TFRM0102.OVR");
  // The program is this executable's own: the dispatcher runs TFRM01 itself.
  run_dispatcher(1, argv);
}

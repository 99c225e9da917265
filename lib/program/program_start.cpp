#include "lib/program/program_start.h"

#include "lib/console/screen.h"
#include "lib/data/dictionary.h"
#include "lib/data/file_status.h"
#include "lib/dispatch/start_up.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/screen_format.h"

namespace {

constexpr int16_t kScreenForm = 1;

}  // namespace

int16_t begin_program(const ProgramStart& start) {
  set_program_identity(start.module, start.version_text, start.number, start.title);
  // A company record that cannot be read leaves the program at work
  // without it, as the module menu works without a company.
  static_cast<void>(start_program());
  int16_t status = load_screen_format_file();
  if (status != kOk) return status;
  show_screen_heading(0);
  status = draw_screen_form(kScreenForm);
  if (status != kOk) return status;
  if (start.files != nullptr) status = open_data_files(start.module, g_program.company, start.files);
  return status;
}

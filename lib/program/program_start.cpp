#include "lib/program/program_start.h"

#include "lib/console/screen.h"
#include "lib/data/dictionary.h"
#include "lib/dispatch/start_up.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/screen_format.h"
#include "lib/run/program.h"
#include "lib/text/file_status.h"
#include "lib/text/message.h"

namespace {

constexpr int16_t kScreenForm = 1;

}  // namespace

int16_t begin_program(const ProgramStart& start) {
  set_program_identity(start.module, start.version_text, start.number, start.title);
  int16_t company = start_program();
  if (company != kOk) show_message(0, company, "");
  // A module menu works on without its company record: the user may choose
  // another company there.
  if (start.number == 0) company = kOk;
  int16_t status = load_screen_format_file();
  if (status != kOk) return status;
  show_screen_heading(0);
  // A form that cannot be drawn has been shown; its fields still work.
  (void)draw_screen_form(kScreenForm);
  if (company != kOk) return company;
  if (start.files != nullptr) status = open_data_files(start.module, g_program.company, start.files);
  return status;
}

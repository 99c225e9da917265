/*
 * Takes a ledger program from its identity to open data files in a fixed order, and hands over to
 * program P00 as soon as the start, the screen formats or the files give a status other than kOk.
 */
#include "gl/ledger/ledger_program.h"

#include "gl/masters/ledger_files.h"
#include "lib/console/screen.h"
#include "lib/data/dictionary.h"
#include "lib/data/file_status.h"
#include "lib/dispatch/dispatcher.h"
#include "lib/dispatch/start_up.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/screen_format.h"
#include "lib/text/message.h"

namespace {

constexpr int16_t kScreenForm = 1;

}  // namespace

void start_ledger_program(const char* version_text, uint8_t number, const char* title, OpenFileRequest* files) {
  set_program_identity(kLedgerModule, version_text, number, title);
  int16_t status = start_program();
  if (status != kOk) show_message(0, status, "");
  // A failed start skips this load but keeps its status, so the test below still leaves for P00.
  if (status == kOk) status = load_screen_format_file();
  if (status != kOk) chain_to_program("P00");
  show_screen_heading(0);
  (void)draw_screen_form(kScreenForm);
  if (open_data_files(kLedgerModule, g_program.company, files) != kOk) chain_to_program("P00");
}

void leave_unless_bound(int16_t status) {
  if (status != kOk) chain_to_program("P00");
}

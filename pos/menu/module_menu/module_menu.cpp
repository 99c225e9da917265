#include "pos/menu/module_menu/module_menu.h"

#include "lib/console/screen.h"
#include "lib/data/file_table.h"
#include "lib/dispatch/dispatcher.h"
#include "lib/dispatch/start_up.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/form_editor.h"
#include "lib/forms/screen_format.h"
#include "lib/forms/variables.h"
#include "lib/program/module_menu.h"
#include "lib/system/company.h"
#include "lib/system/system_tables.h"

namespace pos {

namespace {

constexpr int16_t kScreenForm = 1;
constexpr int16_t kInvoicingQuestion = 2;
constexpr int16_t kBackedOut = 45;

constexpr int16_t kInvoicing = 4;
constexpr int16_t kQuickInvoicing = 54;

// Byte 54 of the program-path record gets the path of byte 4 when it has
// none, so that quick invoicing runs wherever invoicing does.
void make_quick_invoicing_available() {
  int16_t slot;
  if (open_company_descriptor(g_program.module, g_program.company, &slot) != 0) return;
  uint8_t record[kDescriptorRecordLength];
  if (read_record(record, kProgramPathRecordNumber, kDescriptorRecordLength, slot) == 0 &&
      record[kQuickInvoicing] == 0)
    write_record(&record[kInvoicing], kProgramPathRecordNumber * kDescriptorRecordLength + kQuickInvoicing, 1,
                 slot);
  close_file(slot);
}

// 1 invoicing, any other number quick invoicing; -1 backed out.
int16_t ask_invoicing_program() {
  int16_t answer = 0;
  draw_screen_form(kInvoicingQuestion);
  bind_variable_storage('S', kInvoicingQuestion, 1, answer);
  int16_t position = 0;
  int16_t status = edit_form(kInvoicingQuestion, 0, &position);
  show_screen_heading(kInvoicingQuestion);
  if (status == kBackedOut) return -1;
  return answer;
}

void start_program_number(int16_t number) {
  if (number == 0) chain_to_program("MAINMENU");
  if (number == kInvoicing || number == kQuickInvoicing) {
    choose_invoicing_program(number);
    return;
  }
  start_numbered_program(number);
}

}  // namespace

bool is_menu_program_number(int16_t number) {
  return (number >= 0 && number <= 12) || number == 50 || number == 52 || number == kQuickInvoicing;
}

void clear_program_path_entries() { clear_program_path_bytes({51, 99}); }

void choose_invoicing_program(int16_t number) {
  make_quick_invoicing_available();
  int16_t answer = number == kQuickInvoicing ? 2 : ask_invoicing_program();
  if (answer < 0) return;
  start_numbered_program(answer == 1 ? kInvoicing : kQuickInvoicing);
}

int16_t run_module_menu() {
  set_program_identity("QVPS", "03.01", 0, "Point of Sale");
  start_program();
  load_screen_format_file();
  show_screen_heading(0);
  draw_screen_form(kScreenForm);
  ask_for_working_date_when_none();
  clear_program_path_entries();
  run_numbered_menu(is_menu_program_number, start_program_number);
}

}  // namespace pos

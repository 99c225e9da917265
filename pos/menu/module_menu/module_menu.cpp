#include "pos/menu/module_menu/module_menu.h"

#include "lib/console/screen.h"
#include "lib/dispatch/dispatcher.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/form_editor.h"
#include "lib/forms/variables.h"
#include "lib/program/module_menu.h"
#include "lib/program/program_start.h"
#include "lib/text/file_status.h"
#include "lib/text/message.h"
#include "pos/invoicing/pos_files.h"

namespace pos {

namespace {

constexpr int16_t kInvoicingQuestion = 2;

constexpr int16_t kInvoicing = 4;
constexpr int16_t kQuickInvoicing = 54;

// Byte 54 of the program-path record gets the path of byte 4 when it has
// none, so that quick invoicing runs wherever invoicing does.
void make_quick_invoicing_available() {
  update_program_path_record([](uint8_t* record) {
    if (record[kQuickInvoicing] == 0) record[kQuickInvoicing] = record[kInvoicing];
  });
}

// 1 invoicing, any other number quick invoicing; -1 backed out (or a
// failure shown).
int16_t ask_invoicing_program() {
  int16_t answer = 0;
  int16_t status = draw_screen_form(kInvoicingQuestion);
  if (status == kOk) status = bind_variable_storage('S', kInvoicingQuestion, 1, answer);
  int16_t position = 0;
  if (status == kOk) status = edit_form(kInvoicingQuestion, 0, &position);
  show_screen_heading(kInvoicingQuestion);
  if (status != kOk) return -1;  // backed out, or a failure shown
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
  // Without its forms the menu cannot be shown.
  int16_t status = begin_program({kPosModule, "03.01", 0, "Point of Sale"});
  if (status != kOk) return status;
  ask_for_working_date_when_none();
  clear_program_path_entries();
  run_numbered_menu(is_menu_program_number, start_program_number);
}

}  // namespace pos

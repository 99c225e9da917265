/*
 * Collects a new employee in the employees buffer, with the number already filled in, and adds the
 * record only after a confirmation; backing out and a failed add both come back as kBackedOut, so
 * the caller has one refusal to handle.
 */
#include "gl/entry/posting_entry/new_employee.h"

#include "gl/entry/posting_entry/entry_screen.h"
#include "lib/console/menu.h"
#include "lib/console/screen.h"
#include "lib/data/field_values.h"
#include "lib/data/record_manager.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/form_editor.h"
#include "lib/text/file_status.h"
#include "lib/text/message.h"

namespace {


}  // namespace

int16_t add_employee_from_posting(const EmployeeFiles& files, int16_t number, int32_t* record) {
  (void)draw_screen_form(posting_form::kNewEmployee);
  (void)clear_record_fields(kDataRecord, files.employees);
  (void)put_field_value(kDataRecord, employee_field::kNumber, &number, files.employees);
  int16_t position = 0;
  for (;;) {
    int16_t status = edit_form(posting_form::kNewEmployee, 0, &position);
    if (status != kOk) {
      show_screen_heading(posting_form::kNewEmployee);
      return kBackedOut;
    }
    if (confirm_yes_no() == 1) break;
    // Without a yes, editing starts again at the first field. The buffer was cleared before the
    // loop, not in it, so what was typed is still there.
    position = 0;
  }
  show_screen_heading(posting_form::kNewEmployee);
  int16_t status = add_employee(files, record);
  if (status == kAlreadyOnFile) {
    // Another station added the number meanwhile: that employee stands.
    show_message(0, kAlreadyOnFile, "");
    return kBackedOut;
  }
  return status == kOk ? kOk : kBackedOut;
}

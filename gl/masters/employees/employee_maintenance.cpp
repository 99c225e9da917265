/*
 * Adds, changes and shows employees through a fixed series of forms. Add and Change share the five
 * editing steps and differ in the step that picks the employee and the one that writes; View only
 * repeats find_employee. The employee in hand lives in the data-record buffer of the employees
 * file, while state holds what the buffer does not: the number as typed, the totals shown, the
 * place in the index and the record lock. That lock is taken in find_employee for a change and
 * given up through release_employee, after the write, before another employee is chosen and when
 * the dialogue ends.
 */
#include "gl/masters/employees/employee_maintenance.h"

#include <cstring>

#include "gl/ledger/employee_records.h"
#include "gl/ledger/ledger_files.h"
#include "gl/ledger/report_pages.h"
#include "gl/masters/employees/pay_totals.h"
#include "lib/console/menu.h"
#include "lib/console/screen.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/index.h"
#include "lib/data/locks.h"
#include "lib/data/record_manager.h"
#include "lib/dialogues/authorization.h"
#include "lib/dispatch/dispatcher.h"
#include "lib/dispatch/start_up.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/form_editor.h"
#include "lib/forms/screen_format.h"
#include "lib/forms/variables.h"
#include "lib/program/dialogue_steps.h"
#include "lib/program/key_choice.h"
#include "lib/program/program_start.h"
#include "lib/text/file_status.h"
#include "lib/text/format.h"
#include "lib/text/message.h"
#include "lib/text/numbers.h"

namespace {

namespace form {
constexpr int16_t kScreen = 1;
constexpr int16_t kNumber = 2;        // 2/1, may stay empty
constexpr int16_t kName = 3;
constexpr int16_t kAddress = 4;
constexpr int16_t kQuarterPay = 5;    // 5/1 gross, 5/2 net
constexpr int16_t kQuarter = 6;
constexpr int16_t kYearPay = 7;
constexpr int16_t kYearPayShown = 8;  // 8/1 gross, 8/2 net
constexpr int16_t kYearDeductions = 9;
constexpr int16_t kMasterArea = 10;
constexpr int16_t kFiguresArea = 11;
}  // namespace form

constexpr int16_t kAddOperation = 105;
constexpr int16_t kChangeOperation = 106;
constexpr int16_t kEmployeeKeyLength = 6;  // number, record number
constexpr int16_t kQuarterFirst = 79;
constexpr int16_t kYearFirst = 89;

enum MenuEntry : int16_t { kAdd = 1, kChange = 2, kView = 3, kSureSwitch = 4 };

// locked alone tells whether there is a lock to give up; record is set for a view as well, where
// none is taken. number has room for five digits and the ending zero, enough for 32767, the
// largest int16_t.
struct Maintenance {
  EmployeeFiles files;
  char number[6] = {};  // 2/1 as typed
  double quarter_gross = 0, quarter_net = 0;
  double year_gross = 0, year_net = 0;
  KeyChoice choice;
  int32_t record = 0;
  bool locked = false;
};

// open_list and the form variables point into this object, so it is reset by assignment, which
// keeps the addresses.
Maintenance state;

OpenFileRequest open_list[] = {
    {ledger_file::kEmployees, 0, 0, &state.files.employees},
    {ledger_file::kEmployeeIndex, 0, 0, &state.files.index},
    {ledger_file::kDistributionMasterIndex, 0, 0, &state.files.distribution_index},
    {0, 0, 0, nullptr},
};

int16_t slot() { return state.files.employees; }
const char* file_name() { return data_file_name(slot()); }

bool authorized(int16_t operation) {
  int16_t status = check_authorization(g_program.module, g_program.company, operation);
  if (status == kOk) return true;
  show_message(0, status, "");
  return false;
}

// Does nothing when no lock is held, so the ways out of a dialogue can call it without asking
// first.
void release_employee() {
  if (state.locked) unlock_file_record(state.record, slot());
  state.locked = false;
}

// The totals are worked out from the record in the buffer and put into state, because form 5 shows
// those bound variables and not fields of the record.
void show_quarter_totals() {
  PayTotals t = pay_totals(kQuarterFirst, slot());
  state.quarter_gross = t.gross;
  state.quarter_net = t.net;
  (void)show_form_values(form::kQuarterPay, 0);
}

void show_year_totals() {
  PayTotals t = pay_totals(kYearFirst, slot());
  state.year_gross = t.gross;
  state.year_net = t.net;
  (void)show_form_values(form::kYearPayShown, 0);
}

// Expects the employee's record in the buffer already. The number is turned into text because form
// 2 is bound to state.number, the same storage the operator types into.
void show_employee() {
  int16_t number = 0;
  (void)get_field_value(kDataRecord, employee_field::kNumber, &number, slot());
  format_string(state.number, "%d", number);
  (void)show_form_values(form::kNumber, 0);
  (void)show_form_values(form::kName, 0);
  (void)show_form_values(form::kAddress, 0);
  show_quarter_totals();
  (void)show_form_values(form::kQuarter, 0);
  (void)show_form_values(form::kYearPay, 0);
  (void)show_form_values(form::kYearDeductions, 0);
  show_year_totals();
}

void leave_employee() {
  (void)clear_form_fields(form::kNumber, 0);
  (void)clear_form_fields(form::kName, 0);
  show_screen_heading(form::kMasterArea);
  show_screen_heading(form::kFiguresArea);
  // The areas hold labels too: the screen's texts come back.
  (void)draw_screen_form(form::kScreen);
}

// The number typed on form 2: 0 when blank, -1 when it is no number of 1 or
// more.
int16_t typed_number() {
  char text[8] = {};
  format_string(text, "%s", state.number);
  bool blank = true;
  for (const char* p = text; *p != 0; ++p)
    if (*p != ' ') blank = false;
  // Blank is told apart before parsing because it has a meaning of its own in find_employee:
  // spaces give 0, the next employee, while a typed "0" gives -1 and is refused. "12" gives 12.
  if (blank) return 0;
  int16_t number = 0;
  if (parse_int_text(text, &number) != kOk || number < 1) return -1;
  return number;
}

// The employee after the one shown last; 0 at the end of the file (message
// 5, the buffer cleared, and the next step starts from the first).
int32_t next_employee() {
  int32_t found = step_to_next_record(state.choice);
  if (found <= 0) (void)clear_record_fields(kDataRecord, slot());
  return found;
}

int32_t typed_employee(int16_t number) {
  // The number goes into the key high byte first, so that comparing bytes sorts the numbers: 300
  // becomes 0x01, 0x2C. Only these 2 of the key's 6 bytes are given, because the record number is
  // not known yet.
  uint8_t key[2] = {static_cast<uint8_t>(static_cast<uint16_t>(number) >> 8), static_cast<uint8_t>(number & 0xFF)};
  return find_record_by_key(state.choice, key, 2);
}

// Asks for an employee and shows it, with its record lock when asked. 0,
// or 45 backed out.
int16_t find_employee(bool lock) {
  // Goes round until an employee is shown or the operator backs out; an invalid number, a failed
  // search, a refused lock and a failed read all come back to the question.
  for (;;) {
    state.number[0] = 0;
    int16_t position = 0;
    int16_t status = edit_form(-form::kNumber, 0, &position);
    if (status != kOk) return kBackedOut;
    int16_t number = typed_number();
    if (number < 0) {
      show_message(0, kInvalidEntry, "");
      continue;
    }
    int32_t record = number == 0 ? next_employee() : typed_employee(number);
    if (record <= 0) continue;
    if (lock) {
      // The lock comes before the read. The other way round, another station could change the
      // record in between, and the later write would put the old values back.
      status = lock_file_record(record, slot());
      if (status != kOk) {
        show_message(0, status, file_name());
        continue;
      }
      state.record = record;
      // Noted at once, so that release_employee gives the lock back if the read below fails.
      state.locked = true;
    }
    // access_record gets the address of a copy, which leaves record as it was for state.
    int32_t n = record;
    status = access_record(kDataRecord, &n, slot(), kReadOrRefuse);
    if (status != kOk) {
      show_message(0, status, file_name());
      release_employee();
      leave_employee();
      continue;
    }
    state.record = record;
    show_employee();
    return kOk;
  }
}

// The forms of an employee in order, each with what is shown after it.
void after_quarter() {
  show_quarter_totals();
  // When the quarter was copied into the year, the forms already on the screen no longer match the
  // buffer, so they are shown again with the year's totals.
  if (copy_quarter_to_year(slot())) {
    (void)show_form_values(form::kQuarter, 0);
    (void)show_form_values(form::kYearPay, 0);
    (void)show_form_values(form::kYearDeductions, 0);
    show_year_totals();
  }
}

// Runs after only when the form was completed; backing out or leaving keeps the totals as they
// stand on the screen.
Step edit_then(int16_t form_number, StepCursor& cursor, void (*after)()) {
  Step step = edit_step(form_number, cursor);
  if (step == Step::kNext && after != nullptr) after();
  return step;
}

Step name_step(StepCursor& cursor) { return edit_step(form::kName, cursor); }
// On the first pass of an add this is where the quarter totals first appear, since show_employee
// is not called for a new employee.
Step address_step(StepCursor& cursor) { return edit_then(form::kAddress, cursor, show_quarter_totals); }
Step quarter_step(StepCursor& cursor) { return edit_then(form::kQuarter, cursor, after_quarter); }
Step year_pay_step(StepCursor& cursor) { return edit_then(form::kYearPay, cursor, show_year_totals); }
Step year_deductions_step(StepCursor& cursor) { return edit_then(form::kYearDeductions, cursor, show_year_totals); }

// The "ARE YOU SURE" question while the sure flag is on; No goes back into
// the last form.
bool confirmed() { return g_sure_prompt.flag != 'Y' || confirm_yes_no() == 1; }

// A new employee's number: typed, 1 or more, not yet on file.
Step new_number_step(StepCursor&) {
  leave_employee();
  state.number[0] = 0;
  int16_t position = 0;
  int16_t status = edit_form(form::kNumber, 0, &position);
  if (status == kBackedOut) return Step::kBack;
  if (status != kOk) return Step::kLeave;
  int16_t number = typed_number();
  // Blank gives 0 and is refused here, though it means the next employee when one is being looked
  // up.
  if (number < 1) {
    show_message(0, kInvalidEntry, "");
    return Step::kAgain;
  }
  (void)clear_record_fields(kDataRecord, slot());
  (void)put_field_value(kDataRecord, employee_field::kNumber, &number, slot());
  int32_t found = find_employee_exactly(number, state.files.index);
  if (found > 0) {
    show_message(0, kAlreadyOnFile, "");
    return Step::kAgain;
  }
  // Only kSearchNotFound means the number is free. Another result that is not a record number is a
  // negative status, and its sign is turned for the message.
  if (found != kSearchNotFound) {
    show_message(0, static_cast<int16_t>(-found), file_name());
    return Step::kAgain;
  }
  return Step::kNext;
}

Step confirm_and_add(StepCursor&) {
  if (!confirmed()) return Step::kBack;
  int32_t record = 0;
  // The number can be taken by another station while the forms are filled in, because no lock is
  // held after new_number_step; so the add can still answer that it is on file.
  if (add_employee(state.files, &record) == kAlreadyOnFile) show_message(0, kAlreadyOnFile, "");
  return Step::kRestart;
}

// The employee in hand for a change: found, locked and read; the one in
// hand before is let go.
Step choose_to_change(StepCursor&) {
  // The old lock must go first: find_employee overwrites state.record, and with it the only note
  // of which record is locked.
  release_employee();
  leave_employee();
  return find_employee(true) == kOk ? Step::kNext : Step::kLeave;
}

Step confirm_and_write(StepCursor&) {
  // No returns to the last form with the lock kept, since the employee is still in hand.
  if (!confirmed()) return Step::kBack;
  int32_t n = state.record;
  // A write that fails has been shown by the record manager.
  (void)access_record(kDataRecord, &n, slot(), kWriteRecord);
  // The lock is held until the write is over, so that no other station can change the record
  // before it.
  release_employee();
  return Step::kRestart;
}

const DialogueStep kAddSteps[] = {{new_number_step, 0}, {name_step, kLastField},
                                  {address_step, kLastField}, {quarter_step, kLastField},
                                  {year_pay_step, kLastField}, {year_deductions_step, kLastField},
                                  {confirm_and_add, 0}};

// The five forms in the middle are the same as for an add, so a form added to one table usually
// belongs in the other too.
const DialogueStep kChangeSteps[] = {{choose_to_change, 0}, {name_step, kLastField},
                                     {address_step, kLastField}, {quarter_step, kLastField},
                                     {year_pay_step, kLastField}, {year_deductions_step, kLastField},
                                     {confirm_and_write, 0}};

template <std::size_t N>
void run_dialogue(const DialogueStep (&steps)[N]) {
  StepCursor cursor;
  run_steps(steps, cursor);
  // Covers a dialogue left halfway, where a change still holds its lock; after a finished write or
  // an add there is nothing to give up.
  release_employee();
  leave_employee();
}

// find_employee shows the employee itself, so the body is empty: the last one stays on the screen
// while the next number is asked for, and backing out ends the loop. No lock is taken.
void view_employees() {
  while (find_employee(false) == kOk) {
  }
  leave_employee();
}

}  // namespace

int16_t run_employee_maintenance() {
  state = Maintenance{};
  g_sure_prompt = SurePrompt{};
  int16_t status = begin_program({kLedgerModule, "03.00", 3, "Employee", open_list});
  if (status == kOk) status = bind_variable_storage('S', form::kNumber, 1, state.number);
  if (status == kOk) status = bind_variable_storage('S', form::kQuarterPay, 1, state.quarter_gross);
  if (status == kOk) status = bind_variable_storage('S', form::kQuarterPay, 2, state.quarter_net);
  if (status == kOk) status = bind_variable_storage('S', form::kYearPayShown, 1, state.year_gross);
  if (status == kOk) status = bind_variable_storage('S', form::kYearPayShown, 2, state.year_net);
  // Without its company, forms, files or variables the program cannot work:
  // the failure has been shown and the module menu takes over.
  if (status != kOk) chain_to_program("P00");
  // Built only now, because the slots in state.files are filled when begin_program opens the
  // files.
  state.choice = KeyChoice{state.files.index, slot(), kEmployeeKeyLength, {}};
  toggle_sure_prompt_short();
  const char* entries[] = {nullptr, "Add", "Change", "View", g_sure_prompt.entry};
  for (;;) {
    // Fetched again on each pass, so that the menu shows the switch as it was last set.
    // kSureSwitch is the last entry and so also serves as the number of entries.
    entries[kSureSwitch] = g_sure_prompt.entry;
    switch (select_menu_entry(entries, kSureSwitch, kProgramMenu)) {
      case kAdd:
        if (authorized(kAddOperation)) run_dialogue(kAddSteps);
        break;
      case kChange:
        if (authorized(kChangeOperation)) run_dialogue(kChangeSteps);
        break;
      case kView:
        view_employees();
        break;
      case kSureSwitch:
        toggle_sure_prompt_short();
        break;
      default:
        break;
    }
  }
}

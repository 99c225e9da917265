#include "gl/masters/employees/employee_maintenance.h"

#include <cstring>

#include "gl/ledger/employee_records.h"
#include "gl/ledger/report_pages.h"
#include "gl/masters/employees/pay_totals.h"
#include "gl/ledger/ledger_files.h"
#include "lib/program/program_start.h"
#include "lib/dispatch/dispatcher.h"
#include "lib/console/format.h"
#include "lib/console/menu.h"
#include "lib/console/screen.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_status.h"
#include "lib/data/index.h"
#include "lib/data/record_manager.h"
#include "lib/dispatch/start_up.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/form_editor.h"
#include "lib/forms/screen_format.h"
#include "lib/forms/variables.h"
#include "lib/system/company.h"
#include "lib/system/locks.h"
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

struct Maintenance {
  EmployeeFiles files;
  char number[6] = {};  // 2/1 as typed
  double quarter_gross = 0, quarter_net = 0;
  double year_gross = 0, year_net = 0;
  uint8_t last_key[kEmployeeKeyLength] = {};
  int32_t record = 0;
  bool locked = false;
};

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

void release_employee() {
  if (state.locked) unlock_file_record(state.record, slot());
  state.locked = false;
}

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
  if (blank) return 0;
  int16_t number = 0;
  if (parse_int_text(text, &number) != kOk || number < 1) return -1;
  return number;
}

// The employee after the one shown last; 0 at the end of the file (message
// 5, and the next step starts from the first).
int32_t next_employee() {
  uint8_t key[kIndexKeyLimit] = {};
  std::memcpy(key, state.last_key, sizeof state.last_key);
  int32_t found = search_index(key, kEmployeeKeyLength, 1, state.files.index);
  if (found > 0) {
    std::memcpy(state.last_key, key, sizeof state.last_key);
    return found;
  }
  show_message(0, found == kSearchNotFound ? kEndOfFile : static_cast<int16_t>(-found), file_name());
  (void)clear_record_fields(kDataRecord, slot());
  std::memset(state.last_key, 0, sizeof state.last_key);
  return 0;
}

int32_t typed_employee(int16_t number) {
  uint8_t key[kIndexKeyLimit] = {};
  key[0] = static_cast<uint8_t>(static_cast<uint16_t>(number) >> 8);
  key[1] = static_cast<uint8_t>(number & 0xFF);
  int32_t found = search_index(key, 2, 0, state.files.index);
  if (found > 0) {
    std::memcpy(state.last_key, key, sizeof state.last_key);
    return found;
  }
  show_message(0, found == kSearchNotFound ? kKeyNotInIndex : static_cast<int16_t>(-found), file_name());
  return 0;
}

// Asks for an employee and shows it, with its record lock when asked. 0,
// or 45 backed out.
int16_t find_employee(bool lock) {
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
      status = lock_file_record(record, slot());
      if (status != kOk) {
        show_message(0, status, file_name());
        continue;
      }
      state.record = record;
      state.locked = true;
    }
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
void after_address() { show_quarter_totals(); }
void after_quarter() {
  show_quarter_totals();
  if (copy_quarter_to_year(slot())) {
    (void)show_form_values(form::kQuarter, 0);
    (void)show_form_values(form::kYearPay, 0);
    (void)show_form_values(form::kYearDeductions, 0);
    show_year_totals();
  }
}

struct EditForm {
  int16_t form;
  void (*after)();
};
const EditForm kEditSequence[] = {{form::kName, nullptr},
                                  {form::kAddress, after_address},
                                  {form::kQuarter, after_quarter},
                                  {form::kYearPay, show_year_totals},
                                  {form::kYearDeductions, show_year_totals}};
constexpr int kEditForms = static_cast<int>(std::size(kEditSequence));

// The forms in turn: backing out of one goes to the one before at its last
// field, out of the first ends the edit (45). 0 when the last is done.
int16_t edit_employee() {
  int i = 0;
  int16_t position = 0;
  while (i < kEditForms) {
    int16_t status = edit_form(kEditSequence[i].form, 0, &position);
    if (status == kBackedOut) {
      if (i == 0) return kBackedOut;
      --i;
      position = -2;
      continue;
    }
    if (status != kOk) return status;
    if (kEditSequence[i].after != nullptr) kEditSequence[i].after();
    ++i;
    position = 0;
  }
  return kOk;
}

// The sequence until it is confirmed: 0, or 45 when backed out of it.
int16_t edit_until_sure() {
  for (;;) {
    int16_t status = edit_employee();
    if (status != kOk) return status;
    if (g_sure_prompt.flag != 'Y' || confirm_yes_no() == 1) return kOk;
  }
}

// A new employee's number: typed, 1 or more, not yet on file.
bool enter_new_number() {
  for (;;) {
    state.number[0] = 0;
    int16_t position = 0;
    if (edit_form(form::kNumber, 0, &position) != kOk) return false;
    int16_t number = typed_number();
    if (number < 1) {
      show_message(0, kInvalidEntry, "");
      continue;
    }
    (void)clear_record_fields(kDataRecord, slot());
    (void)put_field_value(kDataRecord, employee_field::kNumber, &number, slot());
    int32_t found = find_employee_exactly(number, state.files.index);
    if (found > 0) {
      show_message(0, kAlreadyOnFile, "");
      continue;
    }
    if (found != kSearchNotFound) {
      show_message(0, static_cast<int16_t>(-found), file_name());
      continue;
    }
    return true;
  }
}

void add_employees() {
  while (enter_new_number()) {
    if (edit_until_sure() == kOk) {
      int32_t record = 0;
      if (add_employee(state.files, &record) == kAlreadyOnFile) show_message(0, kAlreadyOnFile, "");
    }
    leave_employee();
  }
  leave_employee();
}

void change_employees() {
  while (find_employee(true) == kOk) {
    if (edit_until_sure() == kOk) {
      int32_t n = state.record;
      // A write that fails has been shown by the record manager.
      (void)access_record(kDataRecord, &n, slot(), kWriteRecord);
    }
    release_employee();
    leave_employee();
  }
  leave_employee();
}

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
  toggle_sure_prompt_short();
  const char* entries[] = {nullptr, "Add", "Change", "View", g_sure_prompt.entry};
  for (;;) {
    entries[kSureSwitch] = g_sure_prompt.entry;
    switch (select_menu_entry(entries, kSureSwitch, kProgramMenu)) {
      case kAdd:
        if (authorized(kAddOperation)) add_employees();
        break;
      case kChange:
        if (authorized(kChangeOperation)) change_employees();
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

#include "pos/menu/drawers/start_cash_drawer.h"

#include <cctype>
#include <cstring>

#include "lib/console/menu.h"
#include "lib/console/screen.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/dialogues/authorization.h"
#include "lib/dispatch/start_up.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/form_editor.h"
#include "lib/forms/variables.h"
#include "lib/program/dialogue_steps.h"
#include "lib/program/edited_fields.h"
#include "lib/program/program_start.h"
#include "lib/system/company.h"
#include "lib/text/file_status.h"
#include "lib/text/format.h"
#include "lib/text/message.h"
#include "pos/invoicing/pos_files.h"
#include "pos/invoicing/pos_settings.h"
#include "pos/invoicing/receivables_files.h"
#include "pos/menu/drawers/drawer_entry.h"

namespace pos {

namespace {

constexpr int16_t kBytesForm = 3;
constexpr int16_t kDrawerForm = 4;
constexpr int16_t kRangeForm = 5;

constexpr int16_t kClerkNotOnFile = 77;
constexpr int16_t kCompanyNotFound = 66;  // "Company File %s Not Found"

// What a Post stores; everything else of the drawer is the sales' own.
const int16_t kEditedFields[] = {drawer_field::kOpeningCash, drawer_field::kControlBytes};

struct StartFiles {
  int16_t control = -1;  // QVPS 01
  int16_t drawers = -1;  // QVPS 06
  int16_t clerks = -1;   // QVAR 09
};

struct StartDrawer {
  StartFiles files;
  PosSettings settings;
  DrawerChoice choice;
  int32_t drawer = 0;                      // the drawer in hand
  uint8_t bytes[kDrawerControlBytes] = {};  // its control bytes as edited
  char byte_entry[4] = {};                 // form 3 variable 1
  int16_t byte_at = 1;                     // the repetition of form 3 edited next
  int32_t first = 1, last = 1;             // form 5
};

StartDrawer state;

OpenFileRequest open_list[] = {
    {pos_file::kInvoices, 0, 0, &state.files.control},
    {pos_file::kDrawers, 0, 0, &state.files.drawers},
    {0, 0, 0, nullptr},
};

OpenFileRequest clerk_list[] = {
    {receivables_file::kSalespeople, 0, 0, &state.files.clerks},
    {0, 0, 0, nullptr},
};

OpenFileRequest drawer_list[] = {
    {pos_file::kDrawers, 0, 0, &state.files.drawers},
    {0, 0, 0, nullptr},
};

const char* drawers_file_name() { return data_file_name(state.files.drawers); }

FieldDescriptor* control_bytes_field() {
  return find_file_field(kDataRecord, drawer_field::kControlBytes, state.files.drawers);
}

// A byte as two upper-case hexadecimal digits.
void show_byte(int16_t repetition) {
  format_string(state.byte_entry, "%02x", static_cast<int>(state.bytes[repetition - 1]));
  for (char* c = state.byte_entry; *c != 0; ++c) *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
  (void)show_form_values(kBytesForm, repetition);
}

void show_drawer_code_bytes() {
  for (int16_t q = 1; q <= kDrawerControlBytes; ++q) show_byte(q);
}

void clear_drawer_start_forms() {
  (void)clear_form_fields(kDrawerNumberForm, 0);
  for (int16_t q = 1; q <= kDrawerControlBytes; ++q) (void)clear_form_fields(kBytesForm, q);
  (void)clear_form_fields(kDrawerForm, 0);
  show_screen_heading(kRangeForm);
}

// The drawer as it is now: read (a sale holds it only for a moment), or a
// fresh one when it was never started.
int16_t read_drawer(int32_t drawer) {
  int32_t n = drawer;
  int16_t status = check_file_record_free(n, state.files.drawers);
  if (status == kOk) return clear_record_fields(kDataRecord, state.files.drawers);
  if (status != kRecordInUse) return show_message(0, status, drawers_file_name());
  return access_record(kDataRecord, &n, state.files.drawers, kReadWaiting);
}

// ---- Post ----------------------------------------------------------------------

// The drawer of a clerk on file, read and shown.
Step choose_drawer(StepCursor&) {
  for (;;) {
    int32_t drawer = ask_drawer_number(&state.choice);
    if (drawer == 0) return Step::kBack;
    if (check_file_record_free(drawer, state.files.clerks) != kRecordInUse) {
      show_message(0, kClerkNotOnFile, "");
      continue;
    }
    if (read_drawer(drawer) != kOk) continue;
    state.drawer = drawer;
    std::memcpy(state.bytes, control_bytes_field()->place, kDrawerControlBytes);
    show_drawer_code_bytes();
    (void)show_form_values(kDrawerForm, 0);
    state.byte_at = 1;
    return Step::kNext;
  }
}

// The ten bytes one by one; backing out of one goes to the one before.
Step edit_control_bytes(StepCursor& cursor) {
  if (cursor.backwards) state.byte_at = kDrawerControlBytes;
  while (state.byte_at <= kDrawerControlBytes) {
    show_byte(state.byte_at);
    int16_t position = 0;
    int16_t status = edit_form(kBytesForm, state.byte_at, &position);
    if (status == kBackedOut) {
      if (state.byte_at == 1) return Step::kBack;
      --state.byte_at;
      continue;
    }
    if (status != kOk) return Step::kLeave;
    uint8_t value = 0;
    if (!parse_hex_byte_text(state.byte_entry, &value)) {
      show_message(0, kInvalidEntry, "");
      continue;
    }
    state.bytes[state.byte_at - 1] = value;
    show_byte(state.byte_at);
    ++state.byte_at;
  }
  return Step::kNext;
}

Step edit_drawer_form(StepCursor& cursor) { return edit_step(kDrawerForm, cursor); }

Step confirm_and_write(StepCursor&) {
  if (confirm_yes_no() != 1) return Step::kBack;
  std::memcpy(control_bytes_field()->place, state.bytes, kDrawerControlBytes);
  (void)write_edited_fields({state.files.drawers, state.drawer, kEditedFields, 0});  // a failure is shown
  clear_drawer_start_forms();
  return Step::kRestart;
}

const DialogueStep kPostSteps[] = {
    {choose_drawer, 0},
    {edit_control_bytes, 0},
    {edit_drawer_form, kLastField},
    {confirm_and_write, 0},
};

void post_drawer_start() {
  state.choice.last = 0;
  StepCursor cursor;
  run_steps(kPostSteps, cursor);
  clear_drawer_start_forms();
}

// ---- Clear ---------------------------------------------------------------------

// Every total and count of the drawer in the buffer to 0: fields 75 to 119
// but the control bytes 83 and the fields 103-117 no program names.
int16_t clear_drawer_totals() {
  for (int16_t field = drawer_field::kCash; field <= drawer_field::kMiscellaneousCounted; ++field) {
    if (field == drawer_field::kControlBytes || (field >= 103 && field <= 117)) continue;
    FieldDescriptor* f = find_file_field(kDataRecord, field, state.files.drawers);
    if (f == nullptr) continue;  // a field the dictionary does not define
    const double zero = 0;
    const int16_t zero16 = 0;
    int16_t status = put_field_value(kDataRecord, field, f->type == 'I' ? static_cast<const void*>(&zero16)
                                                                          : static_cast<const void*>(&zero),
                                     state.files.drawers);
    if (status != kOk) return status;
  }
  return kOk;
}

// The drawer file opened again, exclusively (true) or shared. A failed
// open is shown by the library and hands over to the module menu.
void reopen_drawers(uint8_t mode) {
  (void)close_data_files(drawer_list);  // always 0
  drawer_list[0].open_mode = mode;
  (void)open_data_files(kPosModule, g_program.company, drawer_list);
}

void clear_drawer_range() {
  reopen_drawers(1);
  for (int32_t d = state.first; d <= state.last; ++d) {
    int32_t n = d;
    int16_t status = read_drawer(d);
    if (status == kOk) status = clear_drawer_totals();
    if (status == kOk) status = access_record(kDataRecord, &n, state.files.drawers, kWriteAtRecord);
    if (status != kOk) break;  // shown
  }
  reopen_drawers(0);
}

void clear_drawers() {
  if (read_drawer_count(&state.choice) != kOk) return;
  state.first = 1;
  state.last = state.choice.count;
  (void)bind_variable_storage('S', kRangeForm, 1, state.first);
  (void)bind_variable_storage('S', kRangeForm, 2, state.last);
  (void)draw_screen_form(kRangeForm);
  (void)show_form_values(kRangeForm, 0);
  for (;;) {
    int16_t position = 0;
    if (edit_form(kRangeForm, 0, &position) != kOk) break;
    auto limit = [](int32_t* d) {
      if (*d < 1) *d = 1;
      if (*d > state.choice.count) *d = state.choice.count;
    };
    limit(&state.first);
    limit(&state.last);
    (void)show_form_values(kRangeForm, 0);
    if (confirm_yes_no() != 1) continue;
    clear_drawer_range();
    break;
  }
  clear_drawer_start_forms();
}

}  // namespace

int16_t run_start_cash_drawer() {
  state = StartDrawer{};
  int16_t status = begin_pos_program({kPosModule, "03.00", 3, "Start Cash Drawer", open_list}, state.files.control, &state.settings);
  if (status != kOk) return status;
  // The clerks are required: without them no drawer can be started. A
  // receivables company never set up names no file at all.
  if (!is_company_present(state.settings.receivables_company)) {
    char name[16];
    format_descriptor_name(name, "QVAR", state.settings.receivables_company);
    return show_message(0, kCompanyNotFound, name);
  }
  status = open_data_files("QVAR", state.settings.receivables_company, clerk_list);
  if (status != kOk) return status;
  state.choice.drawers = state.files.drawers;
  status = show_drawer_count(&state.choice);
  if (status != kOk) return status;
  (void)bind_variable_storage('S', kBytesForm, 1, state.byte_entry);
  const char* const entries[] = {nullptr, "Post", "Clear"};
  for (;;) {
    switch (select_menu_entry(entries, 2, kProgramMenu)) {
      case 1:
        post_drawer_start();
        break;
      case 2:
        if (is_clear_allowed()) clear_drawers();
        break;
      default:
        break;
    }
  }
}

}  // namespace pos

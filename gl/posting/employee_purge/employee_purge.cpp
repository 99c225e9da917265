/*
 * Runs the purge as a one-entry menu program: it opens the ledger files into the shared `files`
 * slots, then hands the menu choice to purge(). That checks authorization, refuses while waiting
 * postings name an employee to be deleted, asks for confirmation and only then calls
 * purge_employees. begin_program has to fill the slots before the menu is used.
 */
#include "gl/posting/employee_purge/employee_purge.h"

#include "gl/ledger/ledger_files.h"
#include "gl/posting/employee_purge/purge_run.h"
#include "lib/text/format.h"
#include "lib/console/menu.h"
#include "lib/console/screen.h"
#include "lib/data/dictionary.h"
#include "lib/text/file_status.h"
#include "lib/dispatch/dispatcher.h"
#include "lib/dispatch/start_up.h"
#include "lib/forms/form_drawing.h"
#include "lib/program/program_start.h"
#include "lib/dialogues/authorization.h"
#include "lib/text/message.h"

namespace {

constexpr int16_t kScreenForm = 1;
constexpr int16_t kPurgingForm = 2;
constexpr int16_t kPurgeOperation = 101;
constexpr int16_t kPostingsNameEmployees = 121;

PurgeFiles files;

OpenFileRequest open_list[] = {
    {ledger_file::kEmployees, 0, 1, &files.employees},
    {ledger_file::kEmployeeIndex, 0, 1, &files.employee_index},
    {ledger_file::kPostings, 1, 0, &files.postings},
    {0, 0, 0, nullptr},
};

void purge() {
  int16_t status = check_authorization(g_program.module, g_program.company, kPurgeOperation);
  if (status != kOk) {
    show_message(0, status, "");
    return;
  }
  // Counted before the question is asked, so a refused purge has changed no record.
  int32_t waiting = count_postings_of_inactive_employees(files);
  if (waiting > 0) {
    char count[12];
    format_string(count, "%ld", static_cast<long>(waiting));
    show_message(0, kPostingsNameEmployees, count);
    return;
  }
  // Any answer but 1 leaves the files as they are.
  if (confirm_yes_no() != 1) return;
  (void)draw_screen_form(kPurgingForm);
  (void)purge_employees(files);  // a failure has been shown by the record manager
  show_screen_heading(0);
  (void)draw_screen_form(kScreenForm);
}

// Entries are numbered from 1, so slot 0 stays empty.
const char* const kMenu[] = {nullptr, "Purge"};

}  // namespace

int16_t run_employee_purge() {
  // All slots go back to -1 before the open list fills them.
  files = PurgeFiles{};
  // Without its files (another station using them) the program cannot
  // work: the refusal has been shown and the module menu takes over.
  if (begin_program({kLedgerModule, "03.00", 25, "Employee Purge", open_list}) != kOk) chain_to_program("P00");
  for (;;) {
    if (select_menu_entry(kMenu, 1, kProgramMenu) == 1) purge();
  }
}

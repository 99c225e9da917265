/*
 * Starts the posting program, then loops on a two-entry menu that hands each choice to posting or
 * to reversal. Both work on the shared g_entry, whose slot variables the open list points at, so
 * g_entry is reset before the files are opened and not after.
 */
#include "gl/entry/posting_entry/posting_entry.h"

#include "gl/entry/posting_entry/entry_screen.h"
#include "gl/entry/posting_entry/post_entries.h"
#include "lib/program/program_start.h"
#include "lib/dispatch/dispatcher.h"
#include "lib/console/menu.h"
#include "lib/console/screen.h"
#include "lib/data/dictionary.h"
#include "lib/dispatch/start_up.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/screen_format.h"
#include "lib/system/company.h"

namespace {

const char* const kMenu[] = {nullptr, "Post", "Reverse Posting"};
constexpr int16_t kMenuEntries = 2;
enum : int16_t { kPost = 1, kReverse = 2 };

// Each row gives a file and the g_entry variable that receives its open slot; the row with the
// null pointer ends the list.
OpenFileRequest open_list[] = {
    {ledger_file::kAccounts, 1, 0, &g_entry.files.accounts},
    {ledger_file::kAccountIndex, 1, 0, &g_entry.files.account_index},
    {ledger_file::kPostings, 0, 0, &g_entry.files.postings},
    {ledger_file::kEmployees, 0, 0, &g_entry.files.employees},
    {ledger_file::kEmployeeIndex, 0, 0, &g_entry.files.employee_index},
    {ledger_file::kDistributionMasterIndex, 0, 0, &g_entry.files.distribution_index},
    {0, 0, 0, nullptr},
};

}  // namespace

int16_t run_posting_entry() {
  g_entry = EntryScreen{};
  // Without its company, forms, files or variables the program cannot work:
  // the failure has been shown and the module menu takes over.
  if (begin_program({kLedgerModule, "03.01", 10, "General Ledger", open_list}) != kOk || bind_entry_variables() != kOk)
    chain_to_program("P00");
  // The loop has no exit of its own, and the results of both steps are dropped: whatever ended a
  // step, the menu is asked again.
  for (;;) {
    switch (select_menu_entry(kMenu, kMenuEntries, kProgramMenu)) {
      case kPost:
        post_entries();
        break;
      case kReverse:
        reverse_posting();
        break;
      default:
        break;
    }
  }
}

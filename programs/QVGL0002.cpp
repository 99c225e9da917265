// QVGL0002.EXE: the general-ledger menu and master files.
// The table lists every program of the module, so that the dispatcher knows
// which executable holds each; the programs held here have their entries.
#include <vector>

#include "gl/masters/accounts/account_maintenance.h"
#include "gl/masters/autopost_journal/autopost_journal.h"
#include "gl/masters/cash_flow_formats/cash_flow_formats.h"
#include "gl/masters/clear_profit_loss/clear_profit_loss.h"
#include "gl/masters/employees/employee_maintenance.h"
#include "gl/masters/menu/module_menu.h"
#include "gl/masters/statement_formats/statement_formats.h"
#include "lib/dispatch/dispatcher.h"
#include "programs/program_table.h"

namespace {

const std::vector<ProgramTableEntry> kProgramTable = build_program_table(kGeneralLedgerPrograms, "00",
                        {{"QVGL00", run_module_menu}, {"QVGL01", run_account_maintenance},
                         {"QVGL02", run_financial_format_maintenance}, {"QVGL03", run_employee_maintenance},
                         {"QVGL04", run_cash_flow_format_maintenance}, {"QVGL05", run_autopost_journal},
                         {"QVGL24", run_clear_ytd_profit_loss}});

}  // namespace

int main(int argc, char** argv) {
  install_program_table(kProgramTable.data(), "QVGL0002.OVR");
  run_dispatcher(argc, argv);
}

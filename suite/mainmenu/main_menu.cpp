#include "suite/mainmenu/main_menu.h"

#include <cstring>

#include "lib/console/format.h"
#include "lib/console/menu.h"
#include "lib/console/screen.h"
#include "lib/dispatch/dispatcher.h"
#include "lib/dispatch/start_up.h"
#include "lib/system/company.h"
#include "lib/system/station.h"
#include "lib/text/message.h"
#include "suite/mainmenu/window_text.h"

namespace {

struct SuiteModule {
  const char* code;
  const char* title;
};

// The modules of the installation, in the order of the menu.
const SuiteModule kModules[] = {{"QVPS", "Point of Sale"}, {"QVGL", "General Ledger"}};
constexpr int kModuleCount = sizeof kModules / sizeof kModules[0];

// Entries 1 and 2 are the modules (chosen by the first letters of their
// names), then the station set-up and help; "#" takes a module's number.
const char* const kEntries[] = {nullptr, "Point of Sale", "General Ledger", "Station", "Help", "#"};
constexpr int16_t kEntryCount = 5;
constexpr int16_t kStationEntry = 3;
constexpr int16_t kHelpEntry = 4;

const char* const kHelp[] = {
    "The Main Menu starts the modules of this installation.",
    "",
    "Type a module's number or the first letters of its name",
    "and RTN: 1 or P for Point of Sale, 2 or G for General",
    "Ledger. The module's own menu then offers its programs.",
    "",
    "Station shows and changes the set-up of this station: its",
    "name, screen writer, working date and printer strings.",
    "Quit returns to the operating system.",
    "",
    "In every field F1 shows help, and Ctrl-Z offers the way out",
    "to this menu or to the operating system.",
};

void draw_main_menu() {
  show_screen_heading(0);
  print_at(4, 31, 1, "Select A Module");
  for (int i = 0; i < kModuleCount; ++i) print_at(static_cast<int16_t>(7 + 2 * i), 26, 0, "%d   %s", i + 1, kModules[i].title);
  print_at(12, 26, 0, "Station    This Station's Set-Up");
  print_at(13, 26, 0, "Help       Using This Menu");
  print_at(14, 26, 0, "Quit       To The Operating System");
}

[[noreturn]] void start_module(int n) {
  char name[8];
  format_string(name, "P%4s00", kModules[n].code);
  chain_to_program(name);
}

}  // namespace

int16_t run_main_menu() {
  set_program_identity("VORN", "03.00", 0, "Main Menu");
  // The shell works in company "00": no company record is read, so its start
  // has no status to report.
  (void)start_program();
  // The shell has no company: its heading names the product.
  static const char kProduct[] = "Quorvan+ Altemis";
  std::memcpy(g_company_record + kCompanyHeading, kProduct, sizeof kProduct);
  draw_main_menu();
  for (;;) {
    int16_t choice = select_menu_entry(kEntries, kEntryCount, kCallerQuits);
    if (choice == 0) {
      show_screen_heading(-1);
      exit_program(0);
    }
    if (choice <= kModuleCount) start_module(choice - 1);
    if (choice == kStationEntry) chain_to_program("PUTIL02");
    if (choice == kHelpEntry) {
      show_lines_in_window(kHelp, sizeof kHelp / sizeof kHelp[0]);
      continue;
    }
    int n = choice - kEntryCount;
    if (n >= 1 && n <= kModuleCount) start_module(n - 1);
    show_message(0, kInvalidEntry, "");
  }
}

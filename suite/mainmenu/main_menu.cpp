#include "suite/mainmenu/main_menu.h"

#include <cstring>

#include "lib/console/menu.h"
#include "lib/console/screen.h"
#include "lib/dispatch/start_up.h"
#include "lib/run/hooks.h"
#include "lib/run/program.h"
#include "lib/system/company.h"
#include "lib/text/format.h"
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

// The menu's help on the window's first page (18 lines), the keys every
// program of the system uses on the second: the window pages with down and up.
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
    "In a module's menu Help tells what each program does, and",
    "Quit comes back to this menu.",
    "",
    "In every field F1 shows help, and Ctrl-Z offers the way out",
    "to this menu or to the operating system.",
    "",
    "The down key shows the keys of the system.",
    "",
    "THE KEYS",
    "RTN        accept the entry and go to the next field",
    "Tab, Up    back to the previous field",
    "; RTN      finish the form (;N RTN: N fields ahead)",
    "F1         help on the field or the question",
    "F6         the field's look-up list, where it has one",
    "F7         clear the field from the cursor to its end",
    "F8         restore the field as it was",
    "F9         insert or change characters",
    "Esc        close a look-up list, a help window or the",
    "           calculator",
    "Ctrl-Z     at a field's start: the abort menu, the way out",
    "           to a menu or to the operating system",
    "Ctrl-C     at a field's start: the calculator",
    "",
    "Each station's record of the system tables holds what its",
    "keyboard sends for F1-F9, the arrows, Delete, rub-out and",
    "Esc; the other keys are the keyboard's own.",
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

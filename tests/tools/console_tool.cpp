// A test program of module "TCON" (not a product module, so it works in
// company "00" without a descriptor or access codes) that runs the
// console's dialogues through the library as a program of the system does:
// start-up, heading, fields, windows, the calculator from a field, menus and
// the Y/N question. What each dialogue answered goes to the file named by
// QV_TOOL_LOG, one line each.
//
//   console_tool dialogue            name field, an amount field in a window
//                                    (Ctrl-C: calculator), then a menu
//   console_tool menu MODE WORD...   one menu of the given words, asked again
//                                    after each answer until Quit returns 0
//   console_tool windows             three overlapping windows, opened and
//                                    closed one key at a time (the last
//                                    close and the end take one key each)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "lib/console/editor.h"
#include "lib/console/menu.h"
#include "lib/console/screen.h"
#include "lib/dispatch/dispatcher.h"
#include "lib/dispatch/start_up.h"
#include "lib/run/hooks.h"
#include "lib/run/program.h"
#include "tests/support/tool_log.h"

namespace {

std::string g_scenario;
std::vector<std::string> g_arguments;

std::string field_result(const char* what, int16_t result, const char* text) {
  return std::string(what) + " " + std::to_string(result) + " [" + text + "]";
}

void run_menu(std::vector<const char*> entries, int16_t mode) {
  char sure = 'Y';
  for (;;) {
    int16_t r = select_menu_entry(entries.data(), static_cast<int16_t>(entries.size() - 1), mode);
    qvtest::log_tool_line("menu " + std::to_string(r));
    if (r == 0) return;
    print_at(10, 0, 0, "Chosen: %-20s", r < static_cast<int16_t>(entries.size()) ? entries[static_cast<std::size_t>(r)] : "#");
    if (entries.size() > 5 && r == 5) toggle_sure_prompt(&sure, entries.data());
    if (r == 3 && sure == 'Y') qvtest::log_tool_line("sure " + std::to_string(confirm_yes_no()));
  }
}

void run_dialogue() {
  print_at(3, 2, 0, "Name:");
  char name[21] = {};
  qvtest::log_tool_line(field_result("name", edit_text_field(3, 10, 0x41, -20, name), name));

  open_window(6, 10, 8, 44, 16);
  print_at(2, 2, 16, "Amount:");
  print_at(4, 2, 16, "Ctrl-C opens the calculator");
  char amount[13] = {};
  qvtest::log_tool_line(field_result("amount", edit_text_field(2, 12, 16, -12, amount), amount));
  close_window();
  print_at(4, 2, 0, "Amount: %s", amount);

  run_menu({nullptr, "Add", "Change", "Delete", "View", "Turn Sure Off"}, kCallerQuits);
}

void run_windows() {
  print_at(3, 0, 0, "%s", "Under the windows: screen text that must come back.");
  (void)edit_text_field(22, 0, 0, 0, nullptr);
  const int16_t tops[3] = {4, 7, 10};
  const int16_t lefts[3] = {5, 20, 35};
  for (int i = 0; i < 3; ++i) {
    open_window(tops[i], lefts[i], 8, 30, 16);
    print_at(2, 2, static_cast<int16_t>(i == 1 ? 32 : 0), "Window %d", i + 1);
    (void)edit_text_field(7, 2, 0, 0, nullptr);
  }
  for (int i = 0; i < 3; ++i) {
    close_window();
    if (i < 2) (void)edit_text_field(22, 0, 0, 0, nullptr);
  }
  print_at(22, 0, 1, "%s", "Windows closed.");
  (void)edit_text_field(22, 16, 0, 0, nullptr);
}

int16_t run_console_tool() {
  set_program_identity("TCON", "01.00", 0, "Console Test");
  (void)start_program();
  show_screen_heading(0);
  if (g_scenario == "dialogue") {
    run_dialogue();
  } else if (g_scenario == "menu" && !g_arguments.empty()) {
    std::vector<const char*> entries = {nullptr};
    for (std::size_t i = 1; i < g_arguments.size(); ++i) entries.push_back(g_arguments[i].c_str());
    run_menu(entries, static_cast<int16_t>(std::atoi(g_arguments[0].c_str())));
  } else if (g_scenario == "windows") {
    run_windows();
  } else {
    print_at(10, 0, 1, "Unknown scenario: %s", g_scenario);
    (void)edit_text_field(10, 40, 0, 0, nullptr);
  }
  qvtest::log_tool_line("end");
  show_screen_heading(-1);
  exit_program(0);
}

const ProgramTableEntry kProgramTable[] = {
    {"TCON00", run_console_tool, "00"},
    {nullptr, nullptr, nullptr},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) g_scenario = argv[1];
  for (int i = 2; i < argc; ++i) g_arguments.push_back(argv[i]);
  install_program_table(kProgramTable, "TCON0002.OVR");
  // The scenario is this program's own: the dispatcher runs TCON00 itself.
  run_dispatcher(1, argv);
}

// How a program names its successor and leaves.
#include <cstdlib>
#include <cstring>

#include "lib/console/console_output.h"
#include "lib/console/editor.h"
#include "lib/console/help.h"
#include "lib/console/screen.h"
#include "lib/console/station_start.h"
#include "lib/data/file_table.h"
#include "lib/data/locks.h"
#include "lib/dispatch/dispatcher.h"
#include "lib/print/printer.h"
#include "lib/run/program.h"
#include "lib/run/settings.h"
#include "lib/system/company.h"
#include "lib/system/station.h"
#include "lib/system/system_tables.h"
#include "lib/text/bytes.h"
#include "lib/text/heap.h"
#include "lib/text/message.h"
#include "platform/process.h"

// The decimal value of a two-character number text: an optional sign, then
// digits up to the first other character.
[[nodiscard]] static int16_t two_character_number(const char* text) {
  int sign = 1;
  int i = 0;
  // A sign uses up one of the two characters. "-5" gives -5, "1A" stops at the letter and gives 1,
  // "XY" gives 0.
  if (text[0] == '-' || text[0] == '+') {
    sign = text[0] == '-' ? -1 : 1;
    i = 1;
  }
  int value = 0;
  for (; i < 2 && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + (text[i] - '0');
  return static_cast<int16_t>(sign * value);
}

// The length of `name` picks its form and the leading letter is not checked: 3 characters mean a
// number in the current module, 7 a module and a number. At version 2 an installed "PQVPS04"
// becomes "QVPS0402.OVR" behind its directory. The chain_to_ calls do not return, so the ifs need
// no else.
void hand_over_to_program(const char* name) {
  g_console.text_buffer[0] = 0;
  char upper[16] = {};
  std::strncpy(upper, name, sizeof upper - 1);
  to_upper_string(upper);
  if (std::strcmp(upper, "MAINMENU") == 0) chain_to_main_menu();
  char module[5] = {};
  int16_t number = 0;
  std::size_t n = std::strlen(upper);
  if (n == 3) {
    std::memcpy(module, g_program.module, 4);
    number = two_character_number(upper + 1);
  } else if (n == 7) {
    std::memcpy(module, upper + 1, 4);
    number = two_character_number(upper + 5);
  } else {
    // Any other form goes to the current module's menu.
    std::memcpy(module, g_program.module, 4);
    number = 0;
  }
  // "P-5" arrives here as -5; 0 keeps the name at two digits and the index record[number] in
  // resolve_program_path from going below zero.
  if (number < 0 || number > 99) number = 0;
  char directory[kNextProgramSize] = {};
  if (is_product_module(module, true) && resolve_program_path(module, number, directory) == 1)
    chain_to_module_menu(directory, module, number);
  chain_to_overlay(directory, module, number);
}

void chain_to_module_menu(char* directory, const char* module, int16_t number) {
  // Number 0 was the module menu itself, so asking for it again would not help; the main menu is
  // the last resort.
  if (number == 0 || std::strcmp(module, "VORN") == 0) chain_to_main_menu();
  directory[0] = 0;
  if (is_product_module(module, true) && resolve_program_path(module, 0, directory) == 1)
    chain_to_main_menu();
  chain_to_overlay(directory, module, 0);
}

void chain_to_main_menu() {
  std::strcpy(g_next_program, kMainMenuName);
  end_program();
}

void chain_to_overlay(const char* directory, const char* module, int16_t number) {
  format_string(g_next_program, "%s%4s%02d%02d.OVR", directory, module, number,
                g_system.version_number);
  end_program();
}

// Returns 1 only when the company's record marks the program as not installed. 0 means go ahead,
// with `directory` left empty when no company, descriptor or record could be read. `directory`
// must hold kNextProgramSize zeroed bytes: the strncpy below does not write the last one.
int16_t resolve_program_path(const char* module, int16_t number, char* directory) {
  directory[0] = 0;
  char company[3] = {};
  if (read_station_company(module, company) != 0) return 0;
  char name[16];
  format_descriptor_name(name, module, company);
  int16_t slot;
  int16_t status = open_company_descriptor(module, company, &slot);
  if (status != kOk) {
    show_message(65, status, name);
    // chain_to_module_menu asks again with number 0. Returning lets it open the menu under its
    // bare name, where chaining with 0 would go to the main menu.
    if (number == 0) return 0;
    chain_to_module_menu(directory, module, number);
  }
  uint8_t record[kDescriptorRecordLength];
  status = read_record(record, kProgramPathRecordNumber, kDescriptorRecordLength, slot);
  (void)close_file(slot);
  if (status != kOk) {
    show_message(65, status, name);
    return 0;
  }
  uint8_t index = record[number];
  if (index == 0) return 1;
  if (read_path_entry(index, directory) == 0) return 0;
  std::strncpy(directory, program_directory_variable(), kNextProgramSize - 1);
  return 0;
}

// g_next_program must be set before this call: the throw in return_to_dispatcher unwinds to
// run_program, and the loop in run_dispatcher then reads that name.
void end_program() {
  if (g_system.station_set_up) set_cursor_position(23, 0);
  release_all_locks();
  close_all_files();
  reset_memory();
  return_to_dispatcher(0);
}

void run_station_utility(int16_t status) {
  if (status != 0) show_message(50, status, kConfigFileName);
  // The station set-up program of the suite: "UTIL02%02d.OVR" beside a main
  // menu named QVORN, "QSXT02%02d.OVR" otherwise.
  const char* pattern = std::strncmp(kMainMenuName, "QVORN", 5) == 0 ? "UTIL02%02d.OVR" : "QSXT02%02d.OVR";
  format_string(g_next_program, pattern, g_system.version_number);
  end_program();
}

void end_run(int16_t signal) {
  (void)close_printer();
  release_all_locks();
  if (signal > 0) print_console("\r\n  SIGNAL %d CAUGHT!\r\n", signal);
  flush_screen_output();
  close_all_files();
  shut_down_console();
  platform::restore_default_signals();
  // A caught signal ends with 255, zero with 0, a negative value with 1.
  platform::end_process(signal > 0 ? 255 : signal == 0 ? 0 : 1);
}

int16_t wait_for_return() {
  static const char kPrompt[] = "Please Enter RTN To Continue:";
  clear_screen_line(22);
  print_at(22, 0, 0, kPrompt);
  for (;;) {
    // The prompt fills columns 0 to 28, so the field starts at 29, right behind it. Only F1 and
    // Ctrl-Z keep the loop going.
    int16_t key = edit_text_field(22, static_cast<int16_t>(sizeof kPrompt - 1), 1, 0, nullptr);
    if (key == kKeyF1) {
      show_help(0, 0, 'R', 0);
      continue;
    }
    if (key == kKeyCtrlZ) {
      ask_abort_exit(1);
      show_help(0, 0, 'R', 0);
      continue;
    }
    clear_screen_line(22);
    clear_screen_line(23);
    g_system.message_showing = 0;
    return 0;
  }
}

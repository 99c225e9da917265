/*
 * Shows a menu as one line on row 22 and keeps asking until the answer picks an entry, gives a
 * number, quits or jumps to another program. An answer is tried in a fixed order: '#', Quit, then
 * for 'P' a program jump unless an entry matches, then the entries by leading part, and last a
 * number. An answer that fits none of these goes round the loop again, which redraws the line. The
 * yes/no question works the same way on columns 60 to 79 of that row.
 */
#include "lib/console/menu.h"

#include <cctype>
#include <cstring>
#include <string>

#include "lib/console/editor.h"
#include "lib/console/help.h"
#include "lib/console/screen.h"
#include "lib/run/hooks.h"
#include "lib/run/program.h"
#include "lib/run/settings.h"
#include "lib/text/message.h"

namespace {

constexpr int16_t kAnswerLength = 15;

bool is_letter(char c) { return c >= 'A' && c <= 'Z'; }
bool is_digit_char(char c) { return c >= '0' && c <= '9'; }

std::string upper(const char* text) {
  std::string s = text;
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// A text shorter than the part does not match; an empty part matches everything, so callers drop
// empty answers first.
bool begins_with(const std::string& text, const std::string& part) { return text.compare(0, part.size(), part) == 0; }

// "P" and up to two digits (this module), or "P", a module code of four
// characters (letters; the second may be a digit) and up to two digits.
// Fills the module and the number; false for any other form.
bool parse_program_jump(const std::string& answer, char* module, int* number) {
  // The length alone picks the form, so four characters such as "PAB1" or "P123" fit neither.
  // "PA1CD12" gives module A1CD and number 12.
  std::size_t n = answer.size();
  std::string digits;
  if (n >= 2 && n <= 3) {
    std::memcpy(module, g_program.module, 4);
    digits = answer.substr(1);
  } else if (n >= 5 && n <= 7) {
    const char* m = answer.c_str() + 1;
    if (!is_letter(m[0]) || !(is_letter(m[1]) || is_digit_char(m[1])) || !is_letter(m[2]) || !is_letter(m[3]))
      return false;
    std::memcpy(module, m, 4);
    // Empty for a five-character answer: "PABCD" leaves the number at 0.
    digits = answer.substr(5);
  } else {
    return false;
  }
  module[4] = 0;
  *number = 0;
  for (char c : digits) {
    if (!is_digit_char(c)) return false;
    *number = *number * 10 + (c - '0');
  }
  return *number <= 99;
}

// A program's menu help is the help file's key (0, program, 'X', 0), the
// same text the module menu's program help shows for it.
void show_help_for_menu() {
  if (g_program.number == 0)
    show_help(0, 0, 'O', 0);
  else
    show_help(0, g_program.number, 'X', 0);
}

// The number typed into a '#' menu: its leading digits.
int leading_number(const std::string& answer) {
  int value = 0;
  for (char c : answer) {
    if (!is_digit_char(c)) break;
    value = value * 10 + (c - '0');
    // Stops long digit strings before the value can overflow; the caller takes nothing above 99
    // anyway.
    if (value > 9999) break;
  }
  return value;
}

}  // namespace

int16_t select_menu_entry(const char* const* entries, int16_t count, int16_t mode) {
  std::string line = "Select- Quit,";
  int16_t p_entry = 0;
  for (int16_t i = 1; i <= count; ++i) {
    line += entries[i];
    line += ',';
    if (p_entry == 0 && entries[i][0] == 'P') p_entry = i;
  }
  // The comma after the last word, or after "Quit" when count is 0, becomes the colon.
  line.back() = ':';
  // The count check keeps entries[0], which may be null, from being read.
  bool takes_number = count > 0 && entries[count][0] == '#';
  auto answer_col = static_cast<int16_t>(line.size());

  for (;;) {
    print_at(clear_screen_line(22), 0, 0, "%s", line);
    char answer_text[kAnswerLength + 1] = {};
    int16_t result = edit_text_field(22, answer_col, 0x41, -kAnswerLength, answer_text);
    if (result == kKeyF1) {
      show_help_for_menu();
      continue;
    }
    std::string answer = result == kFieldAccepted || result == kFieldUnchanged ? answer_text : "";
    if (answer.empty()) continue;

    switch (answer[0]) {
      case '#':
        print_at(clear_screen_line(23), 0, 1, "%s", "Please Enter A Number From The Above Menu\a");
        g_system.message_showing = 1;
        continue;
      case 'Q':
        print_at(clear_screen_line(22), 0, 1, "%s", "Quit Selected.");
        if (mode == kProgramMenu) chain_to_program("P00");
        if (mode == kModuleMenu) chain_to_program("MAINMENU");
        if (mode == kCallerQuits || mode == kCallerQuitsNoJumps) return 0;
        continue;
      case 'P':
        // This break leaves only the switch, so the entry search below takes the answer. With a
        // "Print" entry "PR" ends up there, while "P05" goes on as a jump.
        if (p_entry != 0 && begins_with(upper(entries[p_entry]), answer)) break;
        {
          char module[5];
          int number;
          if (!parse_program_jump(answer, module, &number)) continue;
          if (mode == kCallerQuitsNoJumps) {
            show_message(21, 413, "");
            continue;
          }
          char name[16];
          format_string(name, "P%4.4s%02d", module, number);
          chain_to_program(name);
        }
      default: break;
    }

    for (int16_t i = 1; i <= count; ++i) {
      // The first match in entry order wins when several entries share the leading part.
      if (!begins_with(upper(entries[i]), answer)) continue;
      print_at(clear_screen_line(22), 0, 0, "%s Selected.", entries[i]);
      return i;
    }
    if (takes_number && is_digit_char(answer[0])) {
      int n = leading_number(answer);
      // With three entries, 12 returns 15, and 0 returns 3, the index of the '#' entry itself.
      if (n <= 99) return static_cast<int16_t>(count + n);
    }
  }
}

int16_t confirm_yes_no() {
  for (;;) {
    print_at(22, 60, 1, "%s", "ARE YOU SURE   (Y/N)");
    char answer[2] = {};
    // Column 73 is the middle one of the three blanks inside the question.
    int16_t result = edit_text_field(22, 73, 0x41, -1, answer);
    if (result == kKeyF1) {
      show_help(0, 0, 'Y', 0);
      continue;
    }
    // Wiped before the answer is judged, so the question is gone whether the call returns or shows
    // the message.
    print_at(22, 60, 1, "%*r", 20, ' ');
    if (result == kFieldAccepted || result == kFieldUnchanged) {
      if (answer[0] == 'N') return 0;
      if (answer[0] == 'Y') return 1;
    }
    show_message(44, kInvalidEntry, "");
  }
}

int16_t toggle_sure_prompt(char* sure_flag, const char** entries) {
  if (*sure_flag == 'Y') {
    *sure_flag = 'N';
    entries[5] = "Turn Sure On";
  } else {
    *sure_flag = 'Y';
    entries[5] = "Turn Sure Off";
  }
  return 0;
}

int16_t is_program_code(const char* text) {
  // An ending zero is not alphanumeric, so a short text stops the loop there; the text needs at
  // least one character.
  for (int i = 1; i <= 4; ++i)
    if (!std::isalnum(static_cast<unsigned char>(text[i]))) return 0;
  return 1;
}

// The choice of the print destination on row 22.
#include "lib/print/destination.h"

#include <cstring>

#include "lib/console/editor.h"
#include "lib/console/help.h"
#include "lib/console/screen.h"
#include "lib/forms/layout_control.h"
#include "lib/print/print_state.h"
#include "lib/print/printer.h"
#include "lib/print/report_file.h"
#include "lib/run/settings.h"
#include "lib/text/bytes.h"
#include "lib/text/file_status.h"
#include "lib/text/format.h"
#include "lib/text/message.h"
#include "platform/process.h"
#include "platform/sink.h"

namespace {

constexpr MessageOrigin kOrigin = 69;
constexpr int kWaitTries = 32767;

// One character typed at row 22, column col, with help letter `help`.
// Returns the editor's result; the character (upper case) in *answer.
[[nodiscard]] int16_t ask_character(int16_t col, char preset, char help, char* answer) {
  for (;;) {
    char text[2] = {preset, 0};
    int16_t result = edit_text_field(22, col, 0x41, preset ? 1 : -1, text);
    if (result == kKeyF1) {
      show_help(0, 0, help, 0);
      continue;
    }
    *answer = text[0];
    return result;
  }
}

void show_result(const char* text) {
  clear_screen_line(22);
  print_at(22, 0, 0, "%s", text);
}

// "Do You Want To Wait": Y tries the printer again, pausing between tries,
// and asks again when every try failed; the user stops the waiting with
// any key. True once the printer is attached.
bool wait_for_printer(int16_t number) {
  for (;;) {
    clear_screen_line(22);
    print_at(22, 0, 0, "%s", "Do You Want To Wait   (Y/N)");
    char answer = 0;
    if (ask_character(20, 0, 'T', &answer) == kFieldBackedOut || answer != 'Y') return false;
    clear_screen_line(22);
    print_at(22, 0, 0, "%s", "Waiting For The Printer - Press Any Key To Stop.");
    for (int tries = 0; tries < kWaitTries; ++tries) {
      if (open_printer(number) == kOk) return true;
      if (get_key(-1) != 0) {
        get_key(0);
        break;
      }
      platform::sleep_ms(50);
    }
  }
}

// The printer number ("Printer No.    (0-n)") when the installation has more
// than one; -1 when the user backs out.
[[nodiscard]] int16_t ask_printer_number() {
  if (g_system.printer_count <= 1) return kDefaultPrinter;
  for (;;) {
    clear_screen_line(22);
    print_at(22, 0, 0, "Printer No.    (0-%d)", g_system.printer_count);
    char text[3] = {};
    int16_t result = edit_text_field(22, 12, 0x41, -2, text);
    if (result == kKeyF1) {
      show_help(0, 0, 'N', 0);
      continue;
    }
    if (result == kFieldBackedOut) return -1;
    long value = -1;
    bool digits = text[0] != 0;
    value = 0;
    for (const char* c = text; *c; ++c) {
      if (*c == ' ') continue;
      if (*c < '0' || *c > '9') digits = false;
      value = value * 10 + (*c - '0');
    }
    if (!digits || value > g_system.printer_count) {
      show_message(kOrigin, kInvalidEntry, "");
      continue;
    }
    return static_cast<int16_t>(value);
  }
}

// 'P' and 'C': the printer attached for the report (with the wait for a
// busy one), its codes loaded for 'C'. False to ask for the destination again.
bool choose_printer(char letter) {
  for (;;) {
    int16_t number = ask_printer_number();
    if (number < 0) return false;
    g_print_state.printer_number = number;
    int16_t status = open_printer(number);
    if (status != kOk) {
      show_message(kOrigin, status, "");
      if (!wait_for_printer(number)) continue;
    }
    if (letter == 'C' && send_printer_codes(number, 0) != kOk) {
      (void)close_printer();
      return false;
    }
    char mode[16] = {};
    if (letter == 'C') {
      if (g_print_state.print_mode == 0)
        format_string(mode, "%s", " Compressed");
      else
        format_string(mode, " Mode %d", static_cast<int>(g_print_state.print_mode));
    }
    char text[48];
    if (number == kDefaultPrinter)
      format_string(text, "Printer Selected%s.", mode);
    else
      format_string(text, "Printer %d Selected%s.", static_cast<int>(number), mode);
    show_result(text);
    return true;
  }
}

// 'F': a report file in the report directory, started empty. An existing
// file is replaced only when the user says so.
bool choose_report_file() {
  for (;;) {
    clear_screen_line(22);
    print_at(22, 0, 0, "%s", "File Name");
    char name[kOutputNameSize] = {};
    int16_t result = edit_text_field(22, 10, 0, -50, name);
    if (result == kKeyF1) {
      show_help(0, 0, 'F', 0);
      continue;
    }
    if (result == kFieldBackedOut) {
      g_print_state.output_file_name[0] = 0;
      return false;
    }
    trim_right(name);
    if (!is_report_file_name(name)) {
      show_message(kOrigin, kInvalidEntry, name);
      continue;
    }
    int handle = -1;
    int16_t status = open_report_file(name, ReportFileOpen::kCreate, &handle);
    if (status == kExists) {
      bool replace = false;
      for (;;) {
        clear_screen_line(22);
        print_at(22, 0, 0, "%s", "File already exists - Delete   (Y/N)");
        char answer = 0;
        if (ask_character(29, 0, 'E', &answer) == kFieldBackedOut || answer == 'N') break;
        if (answer == 'Y') {
          replace = true;
          break;
        }
        show_message(kOrigin, kInvalidEntry, "");
      }
      if (!replace) continue;
      status = open_report_file(name, ReportFileOpen::kReplace, &handle);
    }
    if (status != kOk) {
      show_message(kOrigin, status, name);
      continue;
    }
    // Closed until printing starts; start_print_output opens it again.
    platform::close_sink(handle);
    format_string(g_print_state.output_file_name, "%s", name);
    g_print_layout.output_slot = kOutputClosed;
    char text[80];
    format_string(text, "File %s Selected.", name);
    show_result(text);
    return true;
  }
}

}  // namespace

int16_t select_print_destination() {
  for (;;) {
    clear_screen_line(22);
    print_at(22, 0, 0, "%s", "Select- Screen,Printer,Compressed,Aux Port,File,Mode   (S,P,C,A,F,Mode(0-9))");
    char answer = 0;
    if (ask_character(53, 'P', 'P', &answer) == kFieldBackedOut) {
      g_print_layout.destination = 0;
      return kBackedOut;
    }
    if (answer >= '0' && answer <= '9') {
      g_print_state.print_mode = static_cast<int16_t>(answer - '0');
      answer = 'C';
    } else if (answer == 'C') {
      g_print_state.print_mode = 0;
    }
    g_print_state.lines_printed = 0;
    switch (answer) {
      case 'S':
        g_print_layout.destination = 'S';
        show_result("Screen Selected.");
        return kOk;
      case 'A':
        g_print_layout.destination = 'A';
        show_result("Aux Port Selected.");
        return kOk;
      case 'P':
      case 'C':
        if (!choose_printer(answer)) continue;
        g_print_layout.destination = static_cast<uint8_t>(answer);
        return kOk;
      case 'F':
        if (!choose_report_file()) continue;
        g_print_layout.destination = 'F';
        return kOk;
      default: show_message(kOrigin, kInvalidEntry, ""); break;
    }
  }
}

/*
 * Builds the short command strings a customer display understands and delivers them by one of
 * three routes: a device opened by name, the auxiliary port, or a printer. load_pole_settings has
 * to run first, since show_pole_message decides from g_pole_display whether and where to send, and
 * the defaults there drop the messages. A message for the port or a printer borrows the library's
 * shared print output: select_print_device sets it up, the bytes go out, and it is then ended and
 * reset. clear_pole_display sends its messages along the same path.
 */
#include "pos/invoicing/pole_display.h"

#include <cctype>

#include "lib/text/format.h"
#include "lib/console/console_output.h"
#include "lib/console/keyboard.h"
#include "lib/console/screen.h"
#include "lib/data/field_values.h"
#include "lib/data/record_manager.h"
#include "lib/forms/layout_control.h"
#include "lib/print/display_device.h"
#include "lib/print/print_state.h"
#include "lib/print/printer.h"
#include "lib/print/report.h"
#include "lib/text/message.h"
#include "pos/invoicing/pos_files.h"

PoleDisplay g_pole_display;

namespace {

constexpr int16_t kDisplayNotOpened = 331;
constexpr int kMessageLimit = 46;  // 45 characters and the zero

// A failed read comes back as an empty string, just as an empty field does, so callers treat both
// as not set. The buffer starts zeroed and is longer than the widest field read here, the 40
// characters of the device name.
std::string text_field(int16_t field, int16_t slot) {
  char text[64] = {};
  if (get_field_value(kDataRecord, field, text, slot) != kOk) return "";
  return text;
}

std::string trimmed(const char* text) {
  std::string t = text == nullptr ? "" : text;
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

// Null and an empty string do not count as blank: an amount, which is passed with "" as its text,
// must still go out.
bool all_blank(const char* text) {
  if (text == nullptr || text[0] != ' ') return false;
  for (const char* p = text; *p != '\0'; ++p)
    if (*p != ' ') return false;
  return true;
}

// An Escape typed while a printer is busy gives the wait up.
bool escape_typed() {
  if (get_key(-1) == 0) return false;
  return read_translated_key() == kKeyEscape;
}

int16_t send_to_named_device(const std::string& message) {
  int handle = -1;
  const PoleSettings& s = g_pole_display.settings;
  if (open_display_device(s.device.c_str(), &handle) != 0) return show_message(0, kDisplayNotOpened, "");
  int16_t status = write_display_device(handle, message.data(), static_cast<int32_t>(message.size()));
  close_display_device(handle);
  return status;
}

}  // namespace

int16_t load_pole_settings(int16_t terminals) {
  PoleSettings s;
  // A missing letter becomes a blank, which differs from 'Y' and so leaves the display or the
  // switch off.
  auto letter = [&](int16_t field) {
    std::string t = text_field(field, terminals);
    return t.empty() ? ' ' : t[0];
  };
  s.present = letter(terminal_field::kPolePresent);
  s.mode = letter(terminal_field::kPoleMode);
  uint8_t printer = 0;
  int16_t status = get_field_value(kDataRecord, terminal_field::kPolePrinter, &printer, terminals);
  s.printer = printer;
  std::string device = text_field(terminal_field::kPoleDevice, terminals);
  s.device = device.substr(0, device.find(' '));
  for (int k = 0; k < 12; ++k) s.switches[k] = letter(static_cast<int16_t>(terminal_field::kFirstSwitch + k));
  for (int k = 0; k < 7; ++k) s.labels[k] = text_field(static_cast<int16_t>(terminal_field::kQuantityLabel + k), terminals);
  s.discount_shown = letter(terminal_field::kDiscountShown);
  g_pole_display.settings = s;
  // No mode letter equals 0, so the next open_pole_display selects the device afresh under the new
  // settings.
  g_pole_display.selected = 0;
  return status;
}

char pole_switch(int16_t field) {
  int k = field - terminal_field::kFirstSwitch;
  return k >= 0 && k < 12 ? g_pole_display.settings.switches[k] : 'N';
}

std::string pole_message_text(int kind, const char* text, double amount) {
  char out[kMessageLimit] = {};
  const std::string t = trimmed(text);
  switch (kind) {
    // The width pads on the left and the precision cuts: QTY gets seven blanks before it,
    // ABCDEFGHIJKLM ends at J.
    case pole_kind::kLine1: (void)format_string(out, sizeof out, "!#1%10.10s\r", t.c_str()); break;
    case pole_kind::kAmount: (void)format_string(out, sizeof out, "!#2%9.2lf\r", amount); break;
    case pole_kind::kLamps: (void)format_string(out, sizeof out, "!#3%s\r", t.c_str()); break;
    case pole_kind::kLine4: (void)format_string(out, sizeof out, "!#4%s\r", t.c_str()); break;
    case pole_kind::kLine1Only: (void)format_string(out, sizeof out, "!#1%10.10s\r!#2\r", t.c_str()); break;
    case pole_kind::kClearLine1: return "!#1\r";
    case pole_kind::kClearLine2: return "!#2\r";
    case pole_kind::kLampReset: return "!#3000\r";
    default: return "";
  }
  return out;
}

int16_t open_pole_display() {
  const PoleSettings& s = g_pole_display.settings;
  if (s.present != 'Y' || s.mode == 'N') return 0;
  if (s.mode != g_pole_display.selected || s.printer != 0) return select_print_device(s.mode, s.printer);
  return 0;
}

int16_t show_pole_message(int kind, const char* text, double amount, char enable) {
  const PoleSettings& s = g_pole_display.settings;
  if (s.present != 'Y') return 0;
  if (kind > 0 && all_blank(text)) return 0;
  if (enable != 'Y') return 0;
  const std::string message = pole_message_text(kind, text, amount);
  // This has to come before open_pole_display, which answers 0 for mode 'N' without preparing any
  // output.
  if (s.mode == 'N') return send_to_named_device(message);
  int16_t status = open_pole_display();
  if (status != 0) return status;
  // select_print_device returns for 'A' before starting the output, so it is started here; for a
  // printer that has already happened.
  if (s.mode == 'A') {
    (void)start_print_output();
    print_console("%s", message.c_str());
  } else {
    (void)print_bytes(message.data(), static_cast<int32_t>(message.size()));
  }
  status = end_print_output();
  (void)reset_print_destination();
  // The reset leaves no destination: the next message selects the display
  // again (else, on the auxiliary port, it would reach the clerk's screen).
  g_pole_display.selected = 0;
  return status;
}

int16_t clear_pole_display(int what) {
  int16_t status = 0;
  // Keeps the first non-zero status yet still sends the messages that follow.
  auto send = [&](int kind, const char* text) {
    int16_t s = show_pole_message(kind, text, 0, 'Y');
    if (status == 0) status = s;
  };
  if (what == 0 || what == 1) send(pole_kind::kClearLine1, "");
  if (what == 0 || what == 2) send(pole_kind::kClearLine2, "");
  if (what == 0 || what == 3) {
    send(pole_kind::kLampReset, "");
    send(pole_kind::kLamps, "0000");
  }
  return status;
}

int16_t select_print_device(char mode, int16_t printer) {
  g_print_state.print_mode = 0;
  char letter = mode;
  // A digit means a printer in that print mode: '2' gives print_mode 2 and the letter 'C', while
  // 'P' leaves print_mode at 0.
  if (std::isdigit(static_cast<unsigned char>(mode))) {
    g_print_state.print_mode = static_cast<int16_t>(mode - '0');
    letter = 'C';
  }
  g_print_layout.destination = static_cast<uint8_t>(letter);
  // The mode is kept as given, '2' and not 'C', because open_pole_display compares it with the
  // mode in the settings.
  g_pole_display.selected = mode;
  if (letter == 'C' || letter == 'P') {
    g_print_state.printer_number = printer;
    // Message 10 is shown once; the printer is tried again after each pause
    // until it is free, or until the clerk gives the wait up with Escape.
    int16_t status;
    bool told = false;
    while ((status = open_printer(printer)) == kPrinterBusy) {
      if (!told) (void)show_message(0, kPrinterBusy, "");
      told = true;
      pause_briefly();
      if (escape_typed()) return -1;
    }
    if (status != 0) {
      (void)show_message(0, status, "");
      return -1;
    }
    (void)clear_screen_line(23);
  }
  if (letter == 'C') (void)send_printer_codes(printer, g_print_state.print_mode);
  // A failed start is reported as -1, whatever its own status was. 'A' leaves the start to
  // show_pole_message.
  if (letter != 'A') return start_print_output() == 0 ? 0 : -1;
  return 0;
}

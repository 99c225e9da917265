// The customer pole display of a station: short messages in the display's
// command syntax, sent to a device opened by name (mode 'N'), the station's
// auxiliary port ('A') or a printer ('P', or a digit: a printer in that
// print mode). The device is made ready for each message and released after
// it; nothing of the display stays open between messages.
#pragma once

#include <cstdint>
#include <string>

// The station's display settings, from its terminal record.
struct PoleSettings {
  char present = 'N';       // 150: 'Y' = attached; anything else switches it off
  char mode = 'N';          // 151
  int16_t printer = 0;      // 152
  std::string device;       // 153, up to its first blank
  char switches[12] = {};   // 154-165, 'Y' = show the event
  std::string labels[7];    // 171-177: quantity, price, discount, extension, total, change, idle
  char discount_shown = 0;  // 180
};

struct PoleDisplay {
  PoleSettings settings;
  char selected = 0;  // the destination letter last selected for the display, 0 = none
};
extern PoleDisplay g_pole_display;

// Reads the settings from the terminal record in the slot's buffer.
[[nodiscard]] int16_t load_pole_settings(int16_t terminals);

// The switch of event field 154 + k (k = 0-11), 'N' when out of range.
char pole_switch(int16_t field);

namespace pole_kind {
constexpr int kLine1 = 1;      // "!#1%10.10s\r"
constexpr int kAmount = 2;     // "!#2%9.2lf\r"
constexpr int kLamps = 3;      // "!#3%s\r"
constexpr int kLine4 = 4;      // "!#4%s\r"
constexpr int kLine1Only = 5;  // "!#1%10.10s\r!#2\r"
constexpr int kClearLine1 = -1;
constexpr int kClearLine2 = -2;
constexpr int kLampReset = -3;
}  // namespace pole_kind

// The bytes of one message. A text's trailing blanks are dropped first, so
// that a label shorter than 10 characters stands right-aligned on line 1.
std::string pole_message_text(int kind, const char* text, double amount);

// Shows one message when the display is present, the text is not all
// blanks (for the positive kinds) and enable is 'Y'. 0, or the status of a
// device that could not be made ready (its message shown: the sale goes on
// without the display).
int16_t show_pole_message(int kind, const char* text, double amount, char enable);

// 0 everything (lines 1 and 2, the lamps), 1 line 1, 2 line 2, 3 the lamps.
int16_t clear_pole_display(int what);

// Makes the device ready for one message.
int16_t open_pole_display();

// Points the library's print output at the display (or, for invoices, at
// the printer): mode 'P', 'A', 'S', 'F' as a destination letter, a digit a
// printer ('C') in that print mode. A busy printer is tried again with
// message 10 and a pause until it is free, or until Escape gives it up.
// 0, or -1 (the printer's message shown).
int16_t select_print_device(char mode, int16_t printer);

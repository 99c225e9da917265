// What the parts of the defaults program share: its files and settings.
#pragma once

#include <cstdint>

namespace pos {

struct DefaultsState {
  int16_t control = -1;       // QVPS 01, exclusively
  int16_t presets = -1;       // QVPS 04
  int16_t preset_index = -1;  // QVPS 05
  int16_t terminals = -1;     // QVPS 09, exclusively
  uint8_t highest_layout = 0;  // PosControl 28 as stored at the start
  char printer_text[8] = {};   // form 51 variable 1: the highest printer
};

extern DefaultsState g_defaults;

}  // namespace pos

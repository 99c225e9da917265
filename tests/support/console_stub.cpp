#include "tests/support/console_stub.h"

#include <cstring>

#include "lib/console/editor.h"
#include "lib/console/keyboard.h"
#include "lib/console/screen.h"
#include "lib/system/station.h"
#include "lib/system/system_tables.h"

namespace qvtest {

ConsoleStub::ConsoleStub(const std::string& station_record) {
  platform::attach_terminal_stub(&stub_);
  platform::video_memory() = platform::VideoMemory{};
  g_console = ConsoleState{};
  for (WindowDescriptor& w : g_windows) w = WindowDescriptor{};
  reset_key_translation();
  g_calculator_active = false;
  g_system.console_initialised = 1;
  g_system.message_showing = 0;
  std::memcpy(g_station_record, station_record.data(), kConfigRecordLength);
  select_cell_writer(g_station_record[kStationWriter]);
}

// Leaves the console as a fresh process has it, for the tests that follow.
ConsoleStub::~ConsoleStub() {
  g_console = ConsoleState{};
  for (WindowDescriptor& w : g_windows) w = WindowDescriptor{};
  reset_key_translation();
  platform::set_keyboard_mode(platform::KeyboardMode::Terminal);
  platform::video_memory() = platform::VideoMemory{};
  std::memset(g_station_record, 0, kConfigRecordLength);
  g_system.console_initialised = 0;
  g_system.message_showing = 0;
  platform::attach_terminal_stub(nullptr);
}

std::string ConsoleStub::row(int r) const {
  uint16_t cells[kScreenRows * kScreenColumns];
  compose_screen_cells(cells);
  std::string text;
  for (int c = 0; c < kScreenColumns; ++c) text += static_cast<char>(cells[r * kScreenColumns + c] & 0xFF);
  return text;
}

uint8_t ConsoleStub::attribute(int r, int c) const {
  uint16_t cells[kScreenRows * kScreenColumns];
  compose_screen_cells(cells);
  return static_cast<uint8_t>(cells[r * kScreenColumns + c] >> 8);
}

}  // namespace qvtest

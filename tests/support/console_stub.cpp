/*
 * Puts the console's global state into a known condition around a test, with a TerminalStub in
 * place of the terminal. ConsoleStub loads a station record, feeds keys through the stub and reads
 * the screen back from the composed cells; KeysWhenWaiting replaces only the keyboard and leaves
 * the station's state alone.
 */
#include "tests/support/console_stub.h"

#include <cstring>

#include "lib/console/editor.h"
#include "lib/console/keyboard.h"
#include "lib/console/screen.h"
#include "lib/run/settings.h"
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
  g_system.station_set_up = 1;
  g_system.message_showing = 0;
  // Copies a fixed length, so the record passed in must hold at least kConfigRecordLength bytes.
  // The copy comes before the next line, which takes the writer from it.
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
  g_system.station_set_up = 0;
  g_system.message_showing = 0;
  // The platform was given the address of stub_, so it has to let go before the member is
  // destroyed.
  platform::attach_terminal_stub(nullptr);
}

void ConsoleStub::type_in_bursts(const std::string& parts) {
  std::size_t start = 0;
  bool first = true;
  for (;;) {
    // "ab|c|" types "ab" now and queues "c" and then an empty burst; a bar itself cannot be typed
    // this way.
    std::size_t bar = parts.find('|', start);
    std::string part = parts.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    if (first)
      type(part);
    else
      type_later(part);
    first = false;
    if (bar == std::string::npos) return;
    start = bar + 1;
  }
}

std::string ConsoleStub::unread() const {
  std::string keys = stub_.input.substr(stub_.read_position);
  for (const std::string& burst : stub_.later) keys += burst;
  return keys;
}

std::string ConsoleStub::row(int r) const {
  uint16_t cells[kScreenRows * kScreenColumns];
  compose_screen_cells(cells);
  std::string text;
  // The low byte of a cell is its character and the high byte its attribute: 4F41h gives 'A' here
  // and 4Fh in attribute(). The row is not range-checked.
  for (int c = 0; c < kScreenColumns; ++c) text += static_cast<char>(cells[r * kScreenColumns + c] & 0xFF);
  return text;
}

uint8_t ConsoleStub::attribute(int r, int c) const {
  uint16_t cells[kScreenRows * kScreenColumns];
  compose_screen_cells(cells);
  return static_cast<uint8_t>(cells[r * kScreenColumns + c] >> 8);
}

KeysWhenWaiting::KeysWhenWaiting(const std::vector<std::string>& bursts) {
  for (const std::string& b : bursts) stub_.later.push_back(b);
  stub_.pass_output = true;
  platform::attach_terminal_stub(&stub_);
}

// Detaches to no stub, not to an earlier one, so this object should not live inside the life of a
// ConsoleStub.
KeysWhenWaiting::~KeysWhenWaiting() { platform::attach_terminal_stub(nullptr); }

}  // namespace qvtest

// The console in-process for library tests: the terminal is a stub that
// records what is sent and plays typed bytes, and the station is set up
// from a station record (see console_station.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform/terminal.h"

namespace qvtest {

class ConsoleStub {
 public:
  // Resets the console, the windows, the key translation and the video
  // memory, loads the station record and chooses its writer.
  explicit ConsoleStub(const std::string& station_record);
  ~ConsoleStub();
  ConsoleStub(const ConsoleStub&) = delete;
  ConsoleStub& operator=(const ConsoleStub&) = delete;

  // Bytes the terminal will send.
  void type(const std::string& bytes) { stub_.input += bytes; }
  // Bytes still unread.
  std::string unread() const { return stub_.input.substr(stub_.read_position); }

  // What was sent to the terminal so far, and forgetting it.
  const std::string& output() const { return stub_.output; }
  void clear_output() { stub_.output.clear(); }

  // The screen as the station shows it (compose_screen_cells): the
  // characters of a row (PC bytes), and one cell's attribute byte.
  std::string row(int r) const;
  uint8_t attribute(int r, int c) const;

 private:
  platform::TerminalStub stub_;
};

}  // namespace qvtest

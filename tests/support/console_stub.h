// The console in-process for library tests: the terminal is a stub that
// records what is sent and plays typed bytes, and the station is set up
// from a station record (see console_station.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

  // Keys typed now (a peek sees them), and keys typed only once the program
  // waits for a key with nothing typed (each call one burst).
  void type(const std::string& bytes) { stub_.input += bytes; }
  void type_later(const std::string& bytes) { stub_.later.push_back(bytes); }
  // The first part now, each further part (after a '|') later.
  void type_in_bursts(const std::string& parts);
  // Keys still unread.
  std::string unread() const;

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

// Replaces the keyboard for the life of the object: each burst of keys is
// typed once the program waits for a key with nothing typed (so a message
// that first discards the keys typed ahead still gets its answer). The
// screen output still goes to the real terminal (standard output).
class KeysWhenWaiting {
 public:
  explicit KeysWhenWaiting(const std::vector<std::string>& bursts);
  ~KeysWhenWaiting();
  KeysWhenWaiting(const KeysWhenWaiting&) = delete;
  KeysWhenWaiting& operator=(const KeysWhenWaiting&) = delete;

 private:
  platform::TerminalStub stub_;
};

}  // namespace qvtest

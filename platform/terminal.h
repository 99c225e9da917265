// The station's terminal: raw keyboard input and the output stream.
#pragma once

#include <cstddef>

namespace platform {

// Saves the terminal's settings (once) and puts it into raw mode: no
// canonical input, no echo, no signal keys, no flow control, CR untranslated.
// Does nothing when standard input is not a terminal.
void enter_raw_mode();

// Puts the saved settings back. Safe to call from a signal handler and when
// raw mode was never entered.
void restore_terminal();

// Writes bytes to the terminal, unchanged.
void write_terminal(const char* bytes, std::size_t count);

// Reads one byte. `timeout_ms` < 0 waits for ever, 0 only peeks.
// Returns the byte (0-255), -1 when nothing arrived in time, -2 when the
// terminal went away (end of input or a read error).
int read_terminal_byte(int timeout_ms);

}  // namespace platform

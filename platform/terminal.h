// The station's terminal: raw keyboard input, the output stream, the
// emulated video memory that video stations write into, and the screen dump
// that end-to-end tests read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "platform/key_decoder.h"
#include "platform/video_memory.h"

namespace platform {

// Saves the terminal's settings (once) and puts it into raw mode: no
// canonical input, no echo, no signal keys, no flow control, CR and NL
// untranslated, no output processing. Also watches for size changes and
// restores the terminal at exit. Does nothing when standard input is not a
// terminal.
void enter_raw_mode();

// Puts the saved settings back. Safe to call from a signal handler and when
// raw mode was never entered.
void restore_terminal();

// Writes bytes to the terminal, unchanged.
void write_terminal(const char* bytes, std::size_t count);

// Writes a stream of the system's text: ASCII and control sequences pass
// unchanged, bytes 0x80-0xFF are shown as their PC characters.
void write_console_text(const char* bytes, std::size_t count);

// Reads one byte. `timeout_ms` < 0 waits for ever, 0 only peeks. Returns
// the byte (0-255), kNoByte when nothing arrived in time, kTerminalGone when
// the terminal went away (end of input or a read error), kTerminalResized
// when the terminal changed its size while waiting.
int read_terminal_byte(int timeout_ms);

// How the keyboard is read: a terminal station gets the terminal's bytes; a
// video station gets the PC keyboard's (see key_decoder.h).
enum class KeyboardMode : uint8_t { Terminal, PcKeyboard };
void set_keyboard_mode(KeyboardMode mode);

// The next key byte in the keyboard mode, with the codes of
// read_terminal_byte.
int read_console_key(int timeout_ms);

// The terminal's size (80 x 25 when it cannot be asked).
void terminal_size(int* rows, int* cols);

// The video memory of this station, and sending what changed in it to the
// terminal (everything after a size change, or when `full`).
VideoMemory& video_memory();
void render_video_memory(bool full = false);

// The signal number a hang-up is reported with.
int hang_up_signal();

// Writes the screen for tests to `path`: a first line
// "screen <count> writer <writer> cursor <row> <col>", the 24 rows of
// characters (as UTF-8) and the 24 rows of attributes (two hex digits per
// cell). The file is replaced as a whole, so a reader never sees half of it.
// cells: 24 x 80 words of attribute << 8 | character.
void write_screen_dump(const char* path, const uint16_t* cells, long count, int writer,
                       int cursor_row, int cursor_col);

// A stand-in for the terminal in tests: output is appended to `output`;
// `input` holds the keys typed so far. When they are used up, a read that
// waits takes the next burst of `later` (keys the user types only once the
// program waits for them); with none left the terminal went away. A peek
// sees only `input`. nullptr puts the real terminal back.
struct TerminalStub {
  std::string output;
  std::string input;
  std::deque<std::string> later;
  std::size_t read_position = 0;
  bool pass_output = false;  // also send the output to the real terminal
  int rows = 25;
  int cols = 80;
};
void attach_terminal_stub(TerminalStub* stub);

}  // namespace platform

// The keyboard of a video station: what an xterm-like terminal sends for its
// keys, turned into what the PC's keyboard gives DOS. A plain key is its
// byte; a cursor, function or editing key is 0 followed by its scan code
// (F1-F10 3Bh-44h, up 48h, down 50h, left 4Bh, right 4Dh, delete 53h ...);
// BS and DEL are 8; ESC alone (nothing following within a short time) is 27.
// Bytes above 7Fh (the parts of UTF-8 characters) are dropped: the system
// has no use for them, and cut to 7 bits they would look like control keys.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

namespace platform {

// What a byte source and the decoders answer besides a byte.
constexpr int kNoByte = -1;           // nothing arrived within the time
constexpr int kTerminalGone = -2;     // end of input or a read error
constexpr int kTerminalResized = -3;  // the terminal changed its size meanwhile

// How long the rest of a key's sequence may take after its ESC.
constexpr int kEscapeTimeoutMs = 30;

class PcKeyDecoder {
 public:
  // source(timeout_ms) gives the next byte of the terminal (timeout < 0
  // waits for ever) or one of the codes above.
  explicit PcKeyDecoder(std::function<int(int)> source) : source_(std::move(source)) {}

  // The next byte of the PC keyboard, or a code above.
  int next(int timeout_ms);

  // Forgets what was read ahead.
  void reset();

 private:
  int read(int timeout_ms);
  int read_more();
  int decode_csi();
  int decode_ss3();
  int extended(uint8_t scan_code);

  std::function<int(int)> source_;
  std::deque<uint8_t> lookahead_;  // terminal bytes read but not yet decoded
  std::deque<uint8_t> output_;     // PC bytes decoded but not yet given out
};

// The keyboard of a terminal station: every byte as it comes, except bytes
// above 7Fh, which are dropped (see above).
int filter_terminal_byte(int byte);

}  // namespace platform

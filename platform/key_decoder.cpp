#include "platform/key_decoder.h"

#include <string>

namespace platform {

namespace {

// Scan codes of the PC keyboard's extended keys.
constexpr uint8_t kScanF1 = 0x3B;   // F1-F10: 3Bh-44h
constexpr uint8_t kScanF11 = 0x85;
constexpr uint8_t kScanF12 = 0x86;
constexpr uint8_t kScanHome = 0x47;
constexpr uint8_t kScanUp = 0x48;
constexpr uint8_t kScanPageUp = 0x49;
constexpr uint8_t kScanLeft = 0x4B;
constexpr uint8_t kScanRight = 0x4D;
constexpr uint8_t kScanEnd = 0x4F;
constexpr uint8_t kScanDown = 0x50;
constexpr uint8_t kScanPageDown = 0x51;
constexpr uint8_t kScanInsert = 0x52;
constexpr uint8_t kScanDelete = 0x53;
constexpr uint8_t kScanBackTab = 0x0F;

// The scan code of a "CSI n ~" key, 0 for none.
uint8_t tilde_key(int n) {
  switch (n) {
    case 1: case 7: return kScanHome;
    case 2: return kScanInsert;
    case 3: return kScanDelete;
    case 4: case 8: return kScanEnd;
    case 5: return kScanPageUp;
    case 6: return kScanPageDown;
    case 11: case 12: case 13: case 14: case 15: return static_cast<uint8_t>(kScanF1 + n - 11);
    case 17: case 18: case 19: case 20: case 21: return static_cast<uint8_t>(kScanF1 + 5 + n - 17);
    case 23: return kScanF11;
    case 24: return kScanF12;
    default: return 0;
  }
}

// The scan code of a key whose sequence ends in a letter (CSI or SS3), 0 for none.
uint8_t letter_key(int final) {
  switch (final) {
    case 'A': return kScanUp;
    case 'B': return kScanDown;
    case 'C': return kScanRight;
    case 'D': return kScanLeft;
    case 'H': return kScanHome;
    case 'F': return kScanEnd;
    case 'P': case 'Q': case 'R': case 'S': return static_cast<uint8_t>(kScanF1 + final - 'P');
    case 'Z': return kScanBackTab;
    default: return 0;
  }
}

}  // namespace

int filter_terminal_byte(int byte) { return byte >= 0x80 ? kNoByte : byte; }

void PcKeyDecoder::reset() {
  lookahead_.clear();
  output_.clear();
}

int PcKeyDecoder::read(int timeout_ms) {
  if (!lookahead_.empty()) {
    int b = lookahead_.front();
    lookahead_.pop_front();
    return b;
  }
  return source_(timeout_ms);
}

// The rest of a key's sequence: a size change meanwhile does not cut it
// (the screen is repainted at the next render all the same).
int PcKeyDecoder::read_more() {
  int b = read(kEscapeTimeoutMs);
  return b == kTerminalResized ? read(kEscapeTimeoutMs) : b;
}

int PcKeyDecoder::extended(uint8_t scan_code) {
  output_.push_back(scan_code);
  return 0;
}

// After ESC '[': parameter bytes, intermediate bytes, then the final byte.
// A sequence this keyboard does not know gives no key at all.
int PcKeyDecoder::decode_csi() {
  std::string parameters;
  for (;;) {
    int b = read_more();
    if (b < 0) return kNoByte;
    if (b >= 0x20 && b <= 0x3F) {
      if (parameters.size() < 16) parameters += static_cast<char>(b);
      continue;
    }
    if (b < 0x40 || b > 0x7E) return kNoByte;
    // Modifiers ("1;5A" for Ctrl-up) are not told apart: the key counts.
    int first = 0;
    for (char c : parameters) {
      if (c < '0' || c > '9') break;
      first = first * 10 + (c - '0');
    }
    uint8_t scan = b == '~' ? tilde_key(first) : letter_key(b);
    return scan ? extended(scan) : kNoByte;
  }
}

// After ESC 'O': one final byte (F1-F4, the cursor keys in application mode,
// the keypad's Enter).
int PcKeyDecoder::decode_ss3() {
  int b = read_more();
  if (b < 0) return kNoByte;
  if (b == 'M') return 13;
  uint8_t scan = letter_key(b);
  return scan && b != 'Z' ? extended(scan) : kNoByte;
}

int PcKeyDecoder::next(int timeout_ms) {
  if (!output_.empty()) {
    int b = output_.front();
    output_.pop_front();
    return b;
  }
  for (;;) {
    int b = read(timeout_ms);
    if (b < 0) return b;
    if (b >= 0x80) continue;
    if (b == 0x7F || b == 8) return 8;
    if (b != 0x1B) return b;
    int n = read_more();
    if (n == kNoByte) return 27;
    if (n < 0) return 27;
    int key = kNoByte;
    if (n == '[') {
      key = decode_csi();
    } else if (n == 'O') {
      key = decode_ss3();
    } else {
      // ESC and then another key: the escape key, and the other key next.
      lookahead_.push_back(static_cast<uint8_t>(n));
      return 27;
    }
    if (key != kNoByte) return key;
  }
}

}  // namespace platform

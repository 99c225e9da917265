/*
 * Carries keyboard bytes in and screen bytes out for one station, with every read and write
 * passing through read_terminal_byte and write_terminal, where an attached stub takes the
 * terminal's place. The size-change handler only raises g_resized; a waiting read reports it, and
 * render_video_memory lowers it and repaints. g_saved and g_raw record how far enter_raw_mode got,
 * so restore_terminal acts only when there is something to undo.
 */
#include "platform/terminal.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/cp437.h"
#include "platform/process.h"

namespace platform {

// Holds real settings only once g_saved is 1, which is why the flag is set after tcgetattr
// succeeds.
static termios g_saved_settings;
static volatile sig_atomic_t g_saved = 0;
static volatile sig_atomic_t g_raw = 0;
static volatile sig_atomic_t g_resized = 0;
static TerminalStub* g_stub = nullptr;
static KeyboardMode g_keyboard_mode = KeyboardMode::Terminal;

static void on_window_change(int) { g_resized = 1; }

static void restore_at_exit() { restore_terminal(); }

void enter_raw_mode() {
  if (g_stub || !isatty(STDIN_FILENO)) return;
  if (!g_saved) {
    if (tcgetattr(STDIN_FILENO, &g_saved_settings) != 0) return;
    g_saved = 1;
    std::atexit(restore_at_exit);
    // SA_RESTART keeps other calls going; poll() still wakes with EINTR.
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = on_window_change;
    action.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &action, nullptr);
  }
  // Built from the saved settings, not the current ones, so entering again after a restore gives
  // the same raw mode.
  termios raw = g_saved_settings;
  raw.c_iflag &= ~(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | PARMRK);
  raw.c_lflag &= ~(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  raw.c_oflag &= ~OPOST;
  raw.c_cflag |= CS8;
  // read() returns as soon as one byte is there; time limits come from poll() alone.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // TCSANOW: keys typed ahead (while the previous program handed over) are kept.
  if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0) g_raw = 1;
}

void restore_terminal() {
  if (g_saved && g_raw) {
    tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_settings);
    // A second restore, such as the one at exit, then does nothing until raw mode is entered
    // again.
    g_raw = 0;
  }
}

void write_terminal(const char* bytes, std::size_t count) {
  if (g_stub) {
    g_stub->output.append(bytes, count);
    if (!g_stub->pass_output) return;
  }
  write_raw(STDOUT_FILENO, bytes, count);
}

void write_console_text(const char* bytes, std::size_t count) {
  std::string text = cp437_stream_to_utf8(bytes, count);
  write_terminal(text.data(), text.size());
}

// With input "a" used up and "b" in later, a peek gives kNoByte, while a read with a negative
// timeout moves "b" into input and returns it. A positive timeout acts as a peek.
static int read_stub_byte(int timeout_ms) {
  if (g_stub->read_position >= g_stub->input.size() && timeout_ms < 0 && !g_stub->later.empty()) {
    g_stub->input += g_stub->later.front();
    g_stub->later.pop_front();
  }
  if (g_stub->read_position < g_stub->input.size())
    return static_cast<unsigned char>(g_stub->input[g_stub->read_position++]);
  return timeout_ms < 0 ? kTerminalGone : kNoByte;
}

int read_terminal_byte(int timeout_ms) {
  if (g_stub) return read_stub_byte(timeout_ms);
  pollfd p{STDIN_FILENO, POLLIN, 0};
  for (;;) {
    int r = poll(&p, 1, timeout_ms);
    if (r < 0) {
      if (errno != EINTR) return kTerminalGone;
      // The flag stays up here, so that the next render still asks for the new size.
      if (g_resized) return kTerminalResized;
      continue;
    }
    if (r == 0) return kNoByte;
    unsigned char byte;
    ssize_t n = read(STDIN_FILENO, &byte, 1);
    if (n == 1) return byte;
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    // 0 bytes (end of input, the pane closed) or EIO: the terminal is gone.
    return kTerminalGone;
  }
}

static PcKeyDecoder& pc_keyboard() {
  static PcKeyDecoder decoder(read_terminal_byte);
  return decoder;
}

void set_keyboard_mode(KeyboardMode mode) {
  if (mode != g_keyboard_mode) pc_keyboard().reset();
  g_keyboard_mode = mode;
}

int read_console_key(int timeout_ms) {
  if (g_keyboard_mode == KeyboardMode::PcKeyboard) return pc_keyboard().next(timeout_ms);
  for (;;) {
    // A byte the filter rejects is dropped and the wait starts again with the whole timeout;
    // negative codes go straight to the caller.
    int b = read_terminal_byte(timeout_ms);
    if (b < 0) return b;
    if (filter_terminal_byte(b) >= 0) return b;
  }
}

void terminal_size(int* rows, int* cols) {
  *rows = kVideoRows;
  *cols = kVideoColumns;
  if (g_stub) {
    *rows = g_stub->rows;
    *cols = g_stub->cols;
    return;
  }
  winsize size {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    *rows = size.ws_row;
    *cols = size.ws_col;
  }
}

VideoMemory& video_memory() {
  static VideoMemory memory;
  return memory;
}

void render_video_memory(bool full) {
  static bool sized = false;
  static int rows = kVideoRows;
  static int cols = kVideoColumns;
  if (g_resized || !sized || full) {
    // Lowered before the size is asked: a change arriving in between raises it again for the next
    // render instead of being lost.
    g_resized = 0;
    terminal_size(&rows, &cols);
    video_memory().set_teletype_rows(rows);
    // The first call need not force a repaint, since VideoMemory does that itself; later, coming
    // here means a new size or a full request.
    full = full || sized;
    sized = true;
  }
  std::string out = video_memory().render(rows, cols, full);
  if (!out.empty()) write_terminal(out.data(), out.size());
}

int hang_up_signal() { return SIGHUP; }

void write_screen_dump(const char* path, const uint16_t* cells, long count, int writer,
                       int cursor_row, int cursor_col) {
  std::string text;
  // The longest first line is 25 fixed characters, 20 for the long and 33 for three ints: 78, and
  // the closing zero.
  char line[96];
  std::snprintf(line, sizeof line, "screen %ld writer %d cursor %d %d\n", count, writer, cursor_row,
                cursor_col);
  text += line;
  for (int r = 0; r < 24; ++r) {
    for (int c = 0; c < 80; ++c) append_cp437_utf8(text, static_cast<uint8_t>(cells[r * 80 + c] & 0xFF));
    text += '\n';
  }
  for (int r = 0; r < 24; ++r) {
    for (int c = 0; c < 80; ++c) {
      std::snprintf(line, sizeof line, "%02x", cells[r * 80 + c] >> 8);
      text += line;
    }
    text += '\n';
  }
  // Beside the target, so that rename stays within one file system and can replace it in one step.
  std::string temporary = std::string(path) + ".new";
  int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  close(fd);
  // After a failed write the previous dump stays in place.
  if (done == text.size()) rename(temporary.c_str(), path);
}

void attach_terminal_stub(TerminalStub* stub) {
  // The stub is borrowed: it must outlive its use here, until another stub or nullptr is attached.
  g_stub = stub;
  pc_keyboard().reset();
}

}  // namespace platform

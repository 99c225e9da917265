#include "platform/terminal.h"

#include <cerrno>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace platform {

static termios g_saved_settings;
static bool g_saved = false;
static bool g_raw = false;

void enter_raw_mode() {
  if (!isatty(STDIN_FILENO)) return;
  if (!g_saved) {
    if (tcgetattr(STDIN_FILENO, &g_saved_settings) != 0) return;
    g_saved = true;
  }
  termios raw = g_saved_settings;
  raw.c_iflag &= ~(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT);
  raw.c_lflag &= ~(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  raw.c_oflag &= ~OPOST;
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) == 0) g_raw = true;
}

void restore_terminal() {
  if (g_saved && g_raw) {
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_saved_settings);
    g_raw = false;
  }
}

void write_terminal(const char* bytes, std::size_t count) {
  while (count > 0) {
    ssize_t n = write(STDOUT_FILENO, bytes, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    bytes += n;
    count -= static_cast<std::size_t>(n);
  }
}

int read_terminal_byte(int timeout_ms) {
  pollfd p{STDIN_FILENO, POLLIN, 0};
  for (;;) {
    int r = poll(&p, 1, timeout_ms);
    if (r < 0) {
      if (errno == EINTR) continue;
      return -2;
    }
    if (r == 0) return -1;
    unsigned char byte;
    ssize_t n = read(STDIN_FILENO, &byte, 1);
    if (n == 1) return byte;
    if (n < 0 && errno == EINTR) continue;
    return -2;
  }
}

}  // namespace platform

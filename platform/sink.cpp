#include "platform/sink.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "platform/file.h"
#include "platform/retry.h"

extern char** environ;

namespace platform {

namespace {

struct OpenSink {
  int fd = -1;
  pid_t child = -1;    // a command's process
  bool serial = false;  // a terminal device: drained at the close
};

// A station has a printer and a report file open at most at once; a few
// more make room for the pole display and the drawer.
constexpr int kSinkLimit = 8;
OpenSink g_sinks[kSinkLimit];

int free_sink() {
  for (int i = 0; i < kSinkLimit; ++i)
    if (g_sinks[i].fd < 0) return i;
  return -1;
}

// A serial port passes bytes as they are: no output processing, no modem
// control lines waited for. Its speed stays as the installation set it.
void make_raw(int fd) {
  termios t;
  if (tcgetattr(fd, &t) != 0) return;
  cfmakeraw(&t);
  t.c_cflag |= CLOCAL;
  tcsetattr(fd, TCSANOW, &t);
}

// A printer file lies in a shared folder: it is appended to (created when
// missing) only as a regular file of its own name, never through a link
// planted there.
int open_printer_file(const std::string& path, int* error) {
  return open_regular_file(AT_FDCWD, path.c_str(), O_WRONLY | O_APPEND | O_CREAT, error);
}

// A device is named by the installation and may be reached through a link
// (a serial port's stable name); what it opens must be a character device or
// a FIFO, never a file it would write into.
int open_device(const std::string& path, bool* serial, int* error) {
  int fd = retry_interrupted([&] { return ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC); });
  if (fd < 0) {
    *error = errno;
    return -1;
  }
  struct stat st;
  int checked = fstat(fd, &st);
  if (checked != 0 || !(S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) {
    *error = checked != 0 ? errno : EINVAL;
    ::close(fd);
    return -1;
  }
  *serial = isatty(fd) == 1;
  if (*serial) make_raw(fd);
  return fd;
}

int open_display_device(const std::string& path, bool* serial, int* error) {
  int fd = retry_interrupted([&] { return ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK); });
  if (fd < 0) {
    *error = errno;
    return -1;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !(S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) {
    ::close(fd);
    *error = ENODEV;
    return -1;
  }
  // Writes wait for the device again, as they do for every other sink.
  int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  *serial = isatty(fd) == 1;
  if (*serial) make_raw(fd);
  return fd;
}

// The command's standard input is the pipe; its own output (an "lp" says
// which request it made) goes nowhere, so that it never lands on the
// station's screen.
int start_command(const SinkSpec& spec, pid_t* child, int* error) {
  // A command that ends early must give a failed write, not end this
  // program; the command itself starts with the default action.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, nullptr);
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) {
    *error = errno;
    return -1;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  std::vector<std::string> words = {spec.path};
  words.insert(words.end(), spec.arguments.begin(), spec.arguments.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  int result = posix_spawnp(child, spec.path.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(pipe_fds[0]);
  if (result != 0) {
    ::close(pipe_fds[1]);
    *error = result;
    return -1;
  }
  return pipe_fds[1];
}

}  // namespace

int open_sink(const SinkSpec& spec, int* error) {
  int handle = free_sink();
  if (handle < 0) {
    *error = EMFILE;
    return -1;
  }
  OpenSink sink;
  switch (spec.kind) {
    case 'F': sink.fd = open_printer_file(spec.path, error); break;
    case 'D': sink.fd = open_device(spec.path, &sink.serial, error); break;
    case 'C': sink.fd = start_command(spec, &sink.child, error); break;
    default: *error = EINVAL; return -1;
  }
  if (sink.fd < 0) return -1;
  g_sinks[handle] = sink;
  return handle;
}

int open_display_sink(const std::string& path, int* error) {
  int handle = free_sink();
  if (handle < 0) {
    *error = EMFILE;
    return -1;
  }
  OpenSink sink{-1, -1, false};
  sink.fd = open_display_device(path, &sink.serial, error);
  if (sink.fd < 0) return -1;
  g_sinks[handle] = sink;
  return handle;
}

int open_sink_descriptor(int fd, int* error) {
  int handle = free_sink();
  if (handle < 0) {
    *error = EMFILE;
    return -1;
  }
  g_sinks[handle] = OpenSink{fd, -1, false};
  return handle;
}

static OpenSink* find_sink(int handle) {
  if (handle < 0 || handle >= kSinkLimit || g_sinks[handle].fd < 0) return nullptr;
  return &g_sinks[handle];
}

int write_sink(int handle, const void* bytes, std::size_t count) {
  OpenSink* sink = find_sink(handle);
  if (sink == nullptr) return EBADF;
  const auto* p = static_cast<const char*>(bytes);
  while (count > 0) {
    ssize_t n = ::write(sink->fd, p, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    p += n;
    count -= static_cast<std::size_t>(n);
  }
  return 0;
}

int close_sink(int handle) {
  OpenSink* sink = find_sink(handle);
  if (sink == nullptr) return EBADF;
  int result = 0;
  if (sink->serial) retry_interrupted([&] { return tcdrain(sink->fd); });
  // close is never repeated after EINTR: on Linux the descriptor is gone.
  if (::close(sink->fd) != 0 && errno != EINTR) result = errno;
  if (sink->child > 0) {
    int status = 0;
    if (retry_interrupted([&] { return waitpid(sink->child, &status, 0); }) < 0)
      result = errno;
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      result = EIO;
  }
  *sink = OpenSink{};
  return result;
}

}  // namespace platform

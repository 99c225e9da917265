// Where printed bytes go on Linux: the sinks the installation names for its
// printers and ports, and the report files of the 'F' destination.
//
// A printer's sink is named in its printer record, never typed by a user:
//   'F' a file, opened for appending (created when missing): only a regular
//       file, never through a final symbolic link (ELOOP; EINVAL for
//       anything else), since it lies in a folder every station writes;
//   'D' a character device (a printer port, a serial port, the pole
//       display) or a FIFO: opened for writing without becoming the
//       controlling terminal (anything else is EINVAL); a terminal device (a
//       serial port) is put into raw mode, its speed left as the installation
//       set it;
//   'C' a command (a print queue: "lp" "-d" "queue"), started with an
//       argument vector, never a shell, the bytes going to its standard
//       input; closing the sink waits for it, and a command that fails makes
//       the close fail (EIO).
// Every sink is binary-safe: bytes pass unchanged, zero bytes and control
// strings included. A write to a command that has gone fails with EPIPE
// (SIGPIPE is ignored) rather than ending the program.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

struct SinkSpec {
  char kind = 0;                       // 'F', 'D' or 'C'
  std::string path;                    // the file, the device or the program
  std::vector<std::string> arguments;  // a command's arguments after its name
};

// Opens the sink: a handle (0 or more), or -1 with the errno in *error
// (EINVAL for a kind this layer does not know).
int open_sink(const SinkSpec& spec, int* error);

// Writes every byte; 0, or the errno of the failed write.
int write_sink(int handle, const void* bytes, std::size_t count);

// Closes the sink (a serial device is drained first; a command is waited
// for). 0, or the errno (EIO: the command ended with a failure).
int close_sink(int handle);

// The pole display a station's settings name (a path an administrator
// types): only a character device or a FIFO is taken, opened for writing,
// never created and never truncated; a FIFO nobody reads is refused at once
// (ENXIO) rather than waited for; a regular file, a directory or anything
// else is refused with ENODEV. A terminal device is put into raw mode. A
// handle for write_sink and close_sink, or -1 with the errno.
int open_display_sink(const std::string& path, int* error);

// Takes an open descriptor as a sink (for this layer's own opens). A handle,
// or -1 with EMFILE.
int open_sink_descriptor(int fd, int* error);

// Report files: a plain file name inside the report directory. The name is
// opened without following a symbolic link, only a regular file is taken,
// and the open holds the file exclusively (a report another station writes
// is refused with EACCES, as DOS refused it).
enum class ReportOpen {
  kCreate,   // a new file: EEXIST when one exists
  kReplace,  // an existing regular file, emptied
  kAppend,   // an existing regular file, written at its end
};
int open_report_file(const std::string& directory, const std::string& name, ReportOpen how, int* error);

// The printer attach of the multi-user systems: a lock held on the lock file
// of one printer, never waited for. A descriptor (0 or more), or -1 with
// EAGAIN when another station holds the printer, or another errno.
int lock_printer(const std::string& lock_path, int* error);
void unlock_printer(int fd);

}  // namespace platform

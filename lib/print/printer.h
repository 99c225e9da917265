// The printers: attaching printer n, sending bytes to it, its control
// strings, and releasing it.
//
// Printer n is record 33 + n of "UTCONFIG.DAT" (TUSER): bytes 0-24 its name,
// the start and end strings of its print modes, and the Linux sink its
// output goes to (byte 325 'F' a file appended, 'D' a device, 'C' a command
// with its arguments; see lib/system/system_tables.h and platform/sink.h).
// Attaching a printer takes the lock of "PRINTER%02d.LCK" in the TUSER
// directory, under every system type: the attach, test and release of the
// multi-user systems. A printer another station holds is busy (10). The
// printer stays attached from its attach to close_printer, so that a report
// is one job whose lines never mix with another station's.
#pragma once

#include <cstdint>
#include <string>

// Attaches printer n (0 = the default printer) and opens its sink: 0; 9 when
// n is above the printer count, the printer has no sink or the sink cannot
// be opened; 10 when another station holds the printer.
[[nodiscard]] int16_t open_printer(int16_t number);

// Releases the attached printer and closes its sink; 0, or 9 when the sink
// failed at its close (a print queue's command that failed).
[[nodiscard]] int16_t close_printer();

// Sends the bytes, unchanged, to the attached printer; with none attached,
// the chosen printer (the default one for 99) is attached and stays attached
// until close_printer. 0, or the status of the first failure, which is
// shown once (origin 69) and kept in the print state: later transfers send
// nothing and give it again.
[[nodiscard]] int16_t print_bytes(const void* buffer, int32_t count);

// printer >= 0 (99 = printer 0): loads that printer's record; -1 sends the
// start string of print mode `mode`, -2 its end string. 0 or the status
// shown (origin 78).
[[nodiscard]] int16_t send_printer_codes(int16_t printer, int16_t mode);

// The printer's lock file, "PRINTER%02d.LCK" in the TUSER directory.
std::string printer_lock_path(int16_t number);

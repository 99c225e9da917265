// Report files of the 'F' destination. They lie in the installation's
// report directory: TREPORT names it (with its trailing '/'), else it is
// "reports/" of the current directory (the installation directory the
// system runs in). The name the user types is a plain file name there (its
// letters upper-cased, as every file the system names): a name that would
// leave the directory, a device name of DOS and the name of one of the
// system's own files are refused, and only a regular file is ever written.
#pragma once

#include <cstdint>
#include <string>

// The report directory, ending in '/'.
std::string report_directory();

// True for a name the 'F' destination takes: 1 to 50 characters, none of
// them '/', '\\', ':' or a control character, not beginning with '.', not a
// DOS device (CON, PRN, AUX, NUL, COM1-9, LPT1-9, CLOCK$, with or without an
// extension), and not of the system's own kinds of file (".DAT", ".EXE",
// ".OVR", ".TMP", ".LCK").
bool is_report_file_name(const char* name);

enum class ReportFileOpen { kCreate, kReplace, kAppend };

// Opens the report file (the name upper-cased) as a sink into *handle. 0;
// 2 it exists (kCreate); 1 it does not (kReplace, kAppend); 7 another
// station has it; 9 not a regular file, or a name refused.
[[nodiscard]] int16_t open_report_file(const char* name, ReportFileOpen how, int* handle);

// The start every general-ledger program makes before its menu: its
// identity, the library's start of a program, the screen formats, the
// heading and screen form 1, and its data files.
#pragma once

#include <cstdint>

struct OpenFileRequest;

// Without its company, forms or files a program cannot work: the failure
// has been shown and the module menu takes over (it does not return then).
void start_ledger_program(const char* version_text, uint8_t number, const char* title, OpenFileRequest* files);

// The program's variables could not be bound (shown): the module menu takes
// over when status is not 0.
void leave_unless_bound(int16_t status);

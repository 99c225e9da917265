// The common start of a program entry, before its menu: the identity, the
// library's start of a program (station, working date, company), the
// program's screen formats, the heading and screen form 1, then its data
// files.
#pragma once

#include <cstdint>

struct OpenFileRequest;

struct ProgramStart {
  const char* module;        // "QVGL"
  const char* version_text;  // "03.00"
  uint8_t number;            // 0 for a module menu
  const char* title;         // shown in the heading
  OpenFileRequest* files = nullptr;  // the open list, ended by a zero file number; none when null
};

// 0, or the status (shown) without which the program cannot work: its
// screen formats, its company record (a module menu, number 0, works on
// without it), or an optional open list that failed. A required data file
// that cannot be opened hands over to the module menu.
[[nodiscard]] int16_t begin_program(const ProgramStart& start);

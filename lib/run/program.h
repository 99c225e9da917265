// The identity of the program running: module, company, number, title and
// version, read by every layer (file names, headings, messages).
#pragma once

#include <cstdint>

struct ProgramIdentity {
  char module[5] = {};        // "QVGL"
  char company[3] = {};       // two letters or digits; "00" = none
  char version_text[6] = {};  // "03.01"
  uint8_t number = 0;         // 0 for the module menus
  char title[25] = {};
  char version_part[3] = {};  // "02", from the version number
};

extern ProgramIdentity g_program;

// Stores the identity fields a program entry sets before start_program.
void set_program_identity(const char* module, const char* version_text, uint8_t number,
                          const char* title);

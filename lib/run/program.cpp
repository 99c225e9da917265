/*
 * Holds the running program's identity; setting it leaves company and version_part as they were.
 */
#include "lib/run/program.h"

#include <cstring>

ProgramIdentity g_program;

void set_program_identity(const char* module, const char* version_text, uint8_t number,
                          const char* title) {
  // Copying one byte less than the array keeps its final zero; longer text is cut.
  std::strncpy(g_program.module, module, sizeof g_program.module - 1);
  std::strncpy(g_program.version_text, version_text, sizeof g_program.version_text - 1);
  g_program.number = number;
  std::strncpy(g_program.title, title, sizeof g_program.title - 1);
}

/*
 * Finds which numbered print layouts a program has and packs decimal place counts for the layout
 * file. The run of layouts is found by asking has_print_layout for one number after another until
 * one is missing.
 */
#include "pos/admin/defaults/layout_numbers.h"

#include "lib/data/file_table.h"
#include "lib/print/print_layout.h"
#include "lib/run/program.h"
#include "lib/text/file_status.h"

namespace {

constexpr int16_t kHighestLayout = 255;

}  // namespace

bool has_print_layout(int16_t program, int16_t layout, char* title) {
  int16_t slot = -1;
  char path[160];
  // No layout file at all: no layout, and nothing to show.
  if (open_print_layout_file(g_program.module, g_program.company, &slot, path) != kOk) return false;
  (void)close_file(slot);  // opened for reading only
  // find_layout_title takes no program number, so the wanted one stands in g_program during the
  // call. The caller's own must be back before returning.
  uint8_t own = g_program.number;
  g_program.number = static_cast<uint8_t>(program);
  char ignored[16];
  bool found = find_layout_title(g_program.module, g_program.company, layout, title != nullptr ? title : ignored,
                                 0) == kOk;
  g_program.number = own;
  return found;
}

int16_t last_unbroken_layout(int16_t program) {
  int16_t n = 0;
  while (n < kHighestLayout && has_print_layout(program, static_cast<int16_t>(n + 1))) ++n;
  return n;
}

// Places 2, 2 and 0 become the bytes 0x82, 0x82 and 0x80.
void layout_option_text(const uint8_t places[3], char text[4]) {
  for (int i = 0; i < 3; ++i) text[i] = static_cast<char>(places[i] | 0x80);
  text[3] = 0;
}

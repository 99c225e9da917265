/*
 * Asks for a drawer number and checks it against the drawer file's capacity, and turns typed text
 * into numbers. show_drawer_count has to run before ask_drawer_number, since it fills in the count
 * that both the range check and the wrap to drawer 1 use. The DrawerChoice carries the count and
 * the last drawer from one question to the next, and its text members are bound to forms.
 */
#include "pos/menu/drawers/drawer_entry.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "lib/text/format.h"
#include "lib/data/dictionary.h"
#include "lib/text/file_status.h"
#include "lib/data/record_manager.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/form_editor.h"
#include "lib/forms/variables.h"
#include "lib/text/message.h"

namespace {

constexpr int16_t kScreenForm = 1;


}  // namespace

int16_t read_drawer_count(DrawerChoice* choice) {
  int32_t header[4] = {};
  int16_t status = read_file_header(header, choice->drawers);
  if (status != kOk) return status;
  choice->count = header[kHeaderCapacity];
  return kOk;
}

int16_t show_drawer_count(DrawerChoice* choice) {
  int16_t status = read_drawer_count(choice);
  if (status != kOk) return show_message(0, status, data_file_name(choice->drawers));
  format_string(choice->count_text, "%ld)", static_cast<long>(choice->count));
  (void)bind_variable_storage('S', kScreenForm, 1, choice->count_text);  // form 1 of the loaded formats
  (void)show_form_values(kScreenForm, 0);
  return kOk;
}

int32_t next_drawer(int32_t last, int32_t count) { return last + 1 > count ? 1 : last + 1; }

int32_t typed_drawer(const char* entry) {
  while (*entry == ' ') ++entry;
  if (*entry == 0) return 0;
  char* end = nullptr;
  // strtol stops at the first character that is no digit, so after trailing blanks anything left,
  // as in "3x", makes the entry invalid. A typed 0 gives -1 and not 0, which is kept for a blank
  // entry.
  long n = std::strtol(entry, &end, 10);
  while (*end == ' ') ++end;
  if (*end != 0 || n < 1 || n > 99999) return -1;
  return static_cast<int32_t>(n);
}

int32_t ask_drawer_number(DrawerChoice* choice) {
  for (;;) {
    choice->entry[0] = 0;
    if (bind_variable_storage('S', kDrawerNumberForm, 1, choice->entry) != kOk) return 0;
    int16_t position = 0;
    if (edit_form(kDrawerNumberForm, 0, &position) != kOk) return 0;
    int32_t drawer = typed_drawer(choice->entry);
    // The proposed drawer goes through the same range check as a typed one.
    if (drawer == 0) drawer = next_drawer(choice->last, choice->count);
    if (drawer < 1 || drawer > choice->count) {
      show_message(0, kInvalidEntry, "");
      continue;
    }
    // The limit of 99999 in typed_drawer keeps this to five characters, which with the ending zero
    // fill the six of entry.
    format_string(choice->entry, "%5ld", static_cast<long>(drawer));
    (void)show_form_values(kDrawerNumberForm, 0);  // the form is loaded: it was just edited
    choice->last = drawer;
    return drawer;
  }
}

// Each digit shifts the value by 16: "1b" gives 1 x 16 + 11 = 27. On an invalid entry *value is
// left as it was.
bool parse_hex_byte_text(const char* text, uint8_t* value) {
  while (*text == ' ' || *text == '\t') ++text;
  unsigned v = 0;
  for (; *text != 0; ++text) {
    int c = std::toupper(static_cast<unsigned char>(*text));
    if (c >= '0' && c <= '9')
      v = v * 16 + static_cast<unsigned>(c - '0');
    else if (c >= 'A' && c <= 'F')
      v = v * 16 + static_cast<unsigned>(c - 'A' + 10);
    else
      return false;
  }
  *value = static_cast<uint8_t>(v);
  return true;
}

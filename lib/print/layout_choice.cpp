// Choosing a layout (screen form 3, the list on screen form 2) and writing
// option characters into a layout file's data fields.
#include "lib/print/layout_choice.h"

#include <cstring>
#include <string>

#include "lib/console/editor.h"
#include "lib/console/help.h"
#include "lib/console/screen.h"
#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/form_editor.h"
#include "lib/forms/layout_control.h"
#include "lib/forms/variables.h"
#include "lib/print/print_layout.h"
#include "lib/print/print_state.h"
#include "lib/run/program.h"
#include "lib/run/settings.h"
#include "lib/text/bytes.h"
#include "lib/text/format.h"
#include "lib/text/message.h"
#include "platform/file.h"

namespace {

constexpr MessageOrigin kChoiceOrigin = 82;
constexpr int16_t kNoFirstSection = 458;
// A layout number is one byte in the print state and in the record key, so 255 is the largest that
// can be stored.
constexpr int16_t kLayoutLimit = 255;

// The range of layout numbers the list showed.
int16_t g_lowest = 0;
int16_t g_highest = 0;

// A variable the form doesn't have is passed over without a message.
void set_form_text(int16_t form, int16_t variable, const char* text) {
  VariableStorage storage;
  if (get_variable_address('S', form, variable, &storage) == kOk) write_storage_text(storage, text);
}

// A number typed into a text variable: digits, blanks around them.
bool read_number(const char* text, long* value) {
  *value = 0;
  // Stays false for an empty or blank answer, which is then refused instead of being read as
  // layout 0.
  bool digits = false;
  for (const char* c = text; *c; ++c) {
    // Blanks are skipped between digits too, so "1 2" reads as 12.
    if (*c == ' ') continue;
    if (*c < '0' || *c > '9') return false;
    *value = *value * 10 + (*c - '0');
    digits = true;
    // Checked after each digit, so the value stops growing long before a long could overflow.
    if (*value > 99999) return false;
  }
  return digits;
}

}  // namespace

// *position holds the last number listed, and the next call goes on after it: with ten lines, 0
// lists 1 to 10 and leaves 10, and the next call lists 11 to 20. Once the layouts run out it
// becomes 0, which starts from the first again but, unlike -1, keeps the accepted range.
int16_t list_print_layouts(int16_t* position) {
  int16_t lines = 0;
  get_form_repeat_count(2, &lines);
  if (lines < 1) lines = 1;
  if (*position == -1) {
    g_lowest = 0;
    g_highest = 0;
    *position = 0;
  } else {
    for (int16_t r = 1; r <= lines; ++r) (void)clear_form_fields(2, r);
  }
  int16_t shown = 0;
  for (int16_t n = static_cast<int16_t>(*position + 1); n <= kLayoutLimit; ++n) {
    char title[16] = {};
    // A gap in the numbers ends the listing: with layouts 1, 2 and 4, only 1 and 2 are shown.
    if (find_layout_title(g_program.module, g_program.company, n, title, 0) != kOk) {
      *position = 0;  // the next listing starts again from the first
      return kOk;
    }
    ++shown;
    char number[8];
    format_string(number, "%d", static_cast<int>(n));
    set_form_text(2, 1, number);
    set_form_text(2, 2, title);
    (void)show_form_values(2, shown);
    // 0 means nothing has been listed yet. Later pages widen the range, so a number from an
    // earlier page can still be chosen after paging on.
    if (g_lowest == 0 || n < g_lowest) g_lowest = n;
    if (n > g_highest) g_highest = n;
    *position = n;
    if (shown >= lines) return kOk;
  }
  *position = 0;
  return kOk;
}

int16_t select_print_layout(int16_t* position) {
  char path[160];
  int16_t slot = -1;
  // Left open in the print block so that the title searches below share it; otherwise each number
  // listed would open and close the file again.
  if (open_print_layout_file(g_program.module, g_program.company, &slot, path) == kOk) g_print_layout.file_slot = slot;
  if (*position == -1) list_print_layouts(position);
  int16_t result = kOk;
  for (;;) {
    char preset[8];
    // The lowest listed number is offered, so an unchanged answer picks it.
    format_string(preset, "%d", static_cast<int>(g_lowest));
    set_form_text(3, 1, preset);
    (void)show_form_values(3, 0);
    int16_t at = 0;
    if (edit_form(3, 0, &at) == kBackedOut) {
      result = kBackedOut;
      break;
    }
    VariableStorage storage;
    char answer[16] = {};
    if (get_variable_address('S', 3, 1, &storage) == kOk) read_storage_text(storage, answer, sizeof answer);
    trim_right(answer);
    const char* start = answer;
    while (*start == ' ') ++start;
    // Only a lone R, in either case, turns the page; "R1" goes on to the number check and is
    // refused.
    if (to_upper_char(static_cast<unsigned char>(start[0])) == 'R' && start[1] == 0) {
      list_print_layouts(position);
      continue;
    }
    long number = 0;
    // The upper bound is at most 255, so the narrowing casts below lose nothing.
    if (!read_number(start, &number) || number < g_lowest || number > g_highest) {
      show_message(kChoiceOrigin, kInvalidEntry, "");
      continue;
    }
    char title[16];
    // With flag 1 the result is 1 or 0 and the title stays unset. Comparing with 1 also turns away
    // the status of a failed open.
    if (find_layout_title(g_program.module, g_program.company, static_cast<int16_t>(number), title, 1) != 1) {
      show_message(kChoiceOrigin, kNoFirstSection, "");
      continue;
    }
    // Set only for an accepted answer; backing out keeps the layout chosen before.
    g_print_state.layout_number = static_cast<uint8_t>(number);
    break;
  }
  if (g_print_layout.file_slot >= 0) (void)close_file(g_print_layout.file_slot);
  g_print_layout.file_slot = -1;
  return result;
}

namespace {

constexpr MessageOrigin kOptionsOrigin = 62;
constexpr int kOptionPosition = 26;  // a layout's data field keeps it here

// The name is joined straight onto the directory, which must therefore end in a separator. Module
// ABCD and company 01 give ABCD01PL.DAT.
std::string layout_name(const char* directory, const char* company) {
  char name[24];
  format_string(name, "%4s%2sPL.DAT", g_program.module, company);
  return std::string(directory) + name;
}

// "%12s Not Found. Affect %4s00PL.DAT   (Y/N)": true for Y.
bool affect_company_00(const std::string& missing) {
  // Only the file name is shown; its 4 + 2 + 6 characters fill the 12 places of the prompt.
  const char* base = std::strrchr(missing.c_str(), '/');
  base = base ? base + 1 : missing.c_str();
  for (;;) {
    clear_screen_line(22);
    print_at(22, 0, 0, "%12s Not Found. Affect %4s00PL.DAT   (Y/N)", base, g_program.module);
    char answer[2] = {};
    int16_t result = edit_text_field(22, 44, 0x41, -1, answer);
    if (result == kKeyF1) {
      show_help(0, 0, 'G', 0);
      continue;
    }
    // Backing out counts as N, so the shared file is changed only after an explicit Y.
    if (result == kFieldBackedOut || answer[0] == 'N') return false;
    if (answer[0] == 'Y') return true;
    show_message(kOptionsOrigin, kInvalidEntry, "");
  }
}

}  // namespace

int16_t apply_layout_field_options(const char* options) {
  std::string path = layout_name(user_directory(), g_program.company);
  int16_t source = -1;
  int16_t status = open_file(path.c_str(), 1, &source);
  if (status == kNotFound) {
    // Declining isn't an error: nothing is written and the caller gets 0.
    if (!affect_company_00(path)) return kOk;
    path = layout_name(shared_directory(), "00");
    status = open_file(path.c_str(), 1, &source);
  }
  if (status != kOk) return show_message(kOptionsOrigin, status, path.c_str());
  // The changed records go into a copy beside the file, which then takes its
  // place in one step: a failure half way leaves the file as it was, never
  // some records changed (the company-00 file is every company's).
  std::string copy_path = path + ".NEW";
  int16_t copy = -1;
  status = create_file(copy_path.c_str(), 1, &copy);
  if (status != kOk) {
    (void)close_file(source);
    return show_message(kOptionsOrigin, status, copy_path.c_str());
  }
  std::size_t option_count = std::strlen(options);
  uint8_t record[kFormEntrySize];
  int32_t header[4] = {};
  status = read_file_header(header, source);
  // Going up to the larger of the two numbers takes the spare records after the highest one into
  // the copy as well.
  int32_t last = header[kHeaderCapacity] > header[kHeaderHighest] ? header[kHeaderCapacity] : header[kHeaderHighest];
  for (int32_t n = 0; status == kOk && n <= last; ++n) {
    status = read_record(record, n, kFormEntrySize, source);
    // The file may end before its capacity is reached, so a short read beyond the highest record
    // ends the copy normally. At or below the highest it is a real failure.
    if (status == kShortTransfer && n > header[kHeaderHighest]) {
      status = kOk;
      break;
    }
    if (status != kOk) break;
    // The record is still in file order here, with its kind in byte 4. The option's character code
    // is stored, not its digit value: options "24" and position 2 take '4' (0x34), so a decimals
    // byte of 0x82 becomes 0xB4. A position past the end of the options leaves the field alone.
    uint8_t position = record[kOptionPosition];
    if (n >= 1 && n <= header[kHeaderHighest] && record[4] == kFormDataField && position != 0 &&
        position <= option_count) {
      // The option replaces the decimals; bit 7 (no sign column) stays.
      record[kFieldDecimals] = static_cast<uint8_t>((record[kFieldDecimals] & 0x80) |
                                                    (static_cast<uint8_t>(options[position - 1]) & 0x7F));
    }
    // Changed or not, each record keeps its number, the file header in record 0 included.
    status = write_record(record, n, kFormEntrySize, copy);
  }
  if (status == kOk) {
    // The copy must be on disk before it takes over the name, or a crash could leave the layout
    // file incomplete.
    int error = platform::sync_file(g_file_table[copy].handle);
    if (error == 0) error = platform::replace_file(copy_path.c_str(), path.c_str());
    if (error != 0) status = map_io_error(kIoWrite, error);
  }
  (void)close_file(copy);
  (void)close_file(source);
  if (status != kOk) {
    (void)delete_file(copy_path.c_str());
    return show_message(kOptionsOrigin, status, path.c_str());
  }
  return kOk;
}

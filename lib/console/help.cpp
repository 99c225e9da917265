/*
 * Finds a help text by its key in a sorted record file, copies its lines into one heap block and
 * shows them in a text window. show_help chooses and opens the file, has read_help_text fill the
 * block, closes the file, and frees the block once the window is done. With THELP set it shows the
 * key itself and opens no help file. select_program_for_help is a prompt in front of show_help
 * that accepts only program numbers with an entry in the company descriptor.
 */
#include "lib/console/help.h"

#include <cstring>

#include "lib/console/editor.h"
#include "lib/console/screen.h"
#include "lib/console/text_window.h"
#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/data/record_search.h"
#include "lib/run/program.h"
#include "lib/run/settings.h"
#include "lib/system/company.h"
#include "lib/text/format.h"
#include "lib/text/heap.h"
#include "lib/text/message.h"
#include "platform/process.h"

namespace {

constexpr MessageOrigin kHelpOrigin = 149;
constexpr MessageOrigin kProgramHelpOrigin = 56;
constexpr int16_t kHelpWindowAttributes = 16;
// 60 characters and a zero, so line i of a text starts at byte 61 * i of the block.
constexpr int kLineSize = kHelpTextLength + 1;
constexpr int16_t kOutOfMemory = 26;

void help_file_name(int16_t program, int16_t section, char letter, int16_t number, char* name, std::size_t size) {
  if (program == 0 && section == 0 && letter != 'O' && number == 0)
    format_string(name, size, "%s", "UTILHELP.DAT");
  else
    format_string(name, size, "%sHELP.DAT", g_program.module);
}

// One line of the window: the record's 60 characters, blank-padded.
void format_help_line(const uint8_t* record, char* line) {
  // The record's text need not contain a zero, so it is copied out and ended before being
  // formatted as a string.
  char text[kHelpTextLength + 1];
  std::memcpy(text, record + kHelpText, kHelpTextLength);
  text[kHelpTextLength] = 0;
  format_string(line, kLineSize, "%-60.60s", text);
}

// The text's lines after the first, from the following records while they
// are its lines; the lines of a text shorter than its count stay blank.
void read_following_lines(int32_t first, int count, const uint8_t* key, int16_t slot, char* lines) {
  for (int i = 1; i < count; ++i) {
    uint8_t record[kHelpRecordLength];
    // A failed read ends the text quietly; the lines already copied are still shown.
    if (read_record(record, first + i, kHelpRecordLength, slot) != kOk) return;
    if (std::memcmp(record, key, 6) != 0 || record[kHelpLine] != i + 1) return;
    format_help_line(record, lines + kLineSize * i);
  }
}

// Reads the key's text into lines from the heap (*count of them); -1 when
// it is missing or cannot be read.
[[nodiscard]] int16_t read_help_text(int16_t program, int16_t section, char letter, int16_t number, int16_t slot,
                       const char* name, char** lines, int* count) {
  int32_t header[4];
  int16_t status = read_file_header(header, slot);
  if (status != kOk) {
    show_message(kHelpOrigin, status, name);
    return -1;
  }
  // The number goes high byte first, so comparing bytes orders keys numerically: 300 is stored as
  // 1, 44. The final 1 asks for the first line, the record that holds the line count.
  const uint8_t key[7] = {static_cast<uint8_t>(program), static_cast<uint8_t>(section), static_cast<uint8_t>(letter),
                          0, static_cast<uint8_t>(static_cast<uint16_t>(number) >> 8), static_cast<uint8_t>(number), 1};
  uint8_t record[kHelpRecordLength];
  // A missing text is no failure: not-found message 0 shows nothing.
  int32_t first = find_record_by_key(1, header[kHeaderHighest], key, 7, record, kHelpRecordLength, 0, slot,
                                     kHelpOrigin, 0);
  // Record 0 is the file header, so a text that was found has a number of at least 1.
  if (first <= 0) return -1;
  *count = record[kHelpLineCount] < 1 ? 1 : record[kHelpLineCount];
  // The count is one byte, so the block is at most 255 * 61 = 15555 bytes. A count of 0 was raised
  // to 1, since the found record is itself a line.
  int32_t size = *count * kLineSize;
  *lines = static_cast<char*>(allocate_memory(size));
  if (*lines == nullptr) {
    show_message(kHelpOrigin, kOutOfMemory, name);
    return -1;
  }
  // Lines that read_following_lines does not reach stay empty strings because of this.
  std::memset(*lines, 0, static_cast<std::size_t>(size));
  format_help_line(record, *lines);
  read_following_lines(first, *count, key, slot, *lines);
  return 0;
}

}  // namespace

int16_t show_help(int16_t program, int16_t section, char letter, int16_t number) {
  if (platform::get_env("THELP") != nullptr) return show_help_reference(program, section, letter, number);
  char name[16];
  help_file_name(program, section, letter, number, name, sizeof name);
  char path[192];
  format_string(path, "%s%s", shared_directory(), name);
  int16_t slot = -1;
  int16_t status = open_file(path, 0, &slot);
  if (status != kOk) {
    show_message(0, status, name);
    return -1;
  }
  char* lines = nullptr;
  int count = 0;
  int16_t result = read_help_text(program, section, letter, number, slot, name, &lines, &count);
  (void)close_file(slot);
  // The block is allocated last among the steps that can fail, so a nonzero result leaves nothing
  // to free. The file is closed on both paths by now.
  if (result != 0) return result;
  // The sign of the count marks the standard keys' own text, whose window does not offer them
  // again with F1.
  bool standard_keys = program == 0 && section == 0 && letter == 'X' && number == 0;
  show_text_window(static_cast<int16_t>(standard_keys ? -count : count), kHelpWindowAttributes, lines);
  free_memory(lines);
  return 0;
}

int16_t show_help_reference(int16_t program, int16_t section, char letter, int16_t number) {
  if (open_window(8, 10, 7, 60, kHelpWindowAttributes) != 0) return 0;
  print_at(1, 2, 0, "Help for application:%s:", g_program.module);
  print_at(2, 2, 0, "         Program:%d:", program);
  print_at(3, 2, 0, "         Section:%d:", section);
  print_at(4, 2, 0, "   Data or Value:%c:", letter);
  print_at(5, 2, 0, "     Data Number:%d:", number);
  print_at(6, 2, 0, "<ESC>=Quit");
  // A field of length 0 takes no text and just returns the next key; keys other than escape are
  // ignored.
  while (edit_text_field(6, 13, 0, 0, nullptr) != kKeyEscape) {
  }
  close_window();
  return 0;
}

int16_t select_program_for_help() {
  char name[20];
  format_descriptor_name(name, g_program.module, g_program.company);
  int16_t slot = -1;
  int16_t status = open_company_descriptor(g_program.module, g_program.company, &slot);
  if (status != kOk) return show_message(kProgramHelpOrigin, status, name);
  // Byte n of this record belongs to program n, and 0 means there is no such program.
  uint8_t paths[kDescriptorRecordLength];
  status = read_record(paths, kProgramPathRecordNumber, kDescriptorRecordLength, slot);
  (void)close_file(slot);
  if (status != kOk) return show_message(kProgramHelpOrigin, status, name);
  for (;;) {
    print_at(clear_screen_line(22), 0, 0, "Select Program Number    ");
    // Two typed digits and the terminating zero, so n cannot exceed 99.
    char answer[3] = {};
    int16_t result = edit_text_field(22, 22, 0x41, 2, answer);
    if (result == kKeyF1) {
      show_help(0, 0, 'I', 0);
      continue;
    }
    if (result == kFieldBackedOut) return kBackedOut;
    int n = 0;
    // An empty answer is refused from the start. Blanks are skipped, so "5 " gives 5, while blanks
    // alone leave n at 0 and fail the check below.
    bool digits = answer[0] != 0;
    for (const char* c = answer; *c != 0; ++c) {
      if (*c >= '0' && *c <= '9') n = n * 10 + (*c - '0');
      else if (*c != ' ') digits = false;
    }
    // The range checks must come before paths[n] is read.
    if (digits && n > 0 && n < kDescriptorRecordLength && paths[n] != 0) {
      // The program number travels as the section, with program 0: answer 5 asks for key (0, 5,
      // 'X', 0), which is in the module's file.
      show_help(0, static_cast<int16_t>(n), 'X', 0);
      return kOk;
    }
    show_message(0, kInvalidEntry, "");
  }
}

// The per-company access codes of programs and guarded operations.
#include "lib/dialogues/authorization.h"

#include <cstring>

#include "lib/console/editor.h"
#include "lib/console/help.h"
#include "lib/console/screen.h"
#include "lib/data/file_table.h"
#include "lib/system/company.h"
#include "lib/system/station.h"
#include "lib/system/table_records.h"

namespace {

constexpr int16_t kHighestCode = 107;
constexpr int kCodeLength = 5;
constexpr int16_t kPromptRow = 22;

// The operations 100 to 107, as the prompt and the confirmation name them.
const char* const kOperationNames[] = {"Clear", "Purge", "Delete", "Reprint", "System Manager",
                                       "Add", "Change/Edit", "Price Change"};

// The operations whose granting is confirmed with "%s Selected.".
bool is_confirmed_operation(int16_t code) { return code >= 100 && code <= 106 && code != 104; }

// The stored code of the number, read from record 2 of the descriptor.
[[nodiscard]] int16_t read_access_code(const char* module, const char* company, int16_t code, uint16_t* stored) {
  int16_t slot;
  int16_t status = open_company_descriptor(module, company, &slot);
  if (status == kNotFound) return 66;
  if (status != kOk) return status;
  uint8_t bytes[kDescriptorRecordLength];
  status = read_record(bytes, kAuthorizationRecordNumber, kDescriptorRecordLength, slot);
  int16_t closed = close_file(slot);
  if (status == kOk) status = closed;
  if (status != kOk) return status;
  AuthorizationRecord record;
  unpack_authorization_record(bytes, &record);
  *stored = record.codes[code];
  return kOk;
}

// Reads up to five characters after the prompt, each echoed as "X": RTN
// ends, help is offered before the first character, further keys beep.
void read_access_text(int16_t column, char* typed) {
  int count = 0;
  for (;;) {
    int16_t key = edit_text_field(kPromptRow, static_cast<int16_t>(column + count), 1, 0, nullptr);
    if (key == kKeyReturn) break;
    if (key == kKeyF1 && count == 0) {
      show_help(0, 0, 'Z', 0);
      continue;
    }
    if (count == kCodeLength) {
      print_at(kPromptRow, static_cast<int16_t>(column + count), 1, "\a");
      continue;
    }
    typed[count++] = static_cast<char>(key);
    print_at(kPromptRow, static_cast<int16_t>(column + count), 1, "X");
  }
  typed[count] = 0;
}

// The typed text equals the stored code only as a whole: one to five
// digits and nothing else, of the same value ("0123" is not 123).
bool matches_code(const char* typed, uint16_t stored) {
  std::size_t n = std::strlen(typed);
  if (n == 0 || n > static_cast<std::size_t>(kCodeLength)) return false;
  if (n > 1 && typed[0] == '0') return false;
  long value = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (typed[i] < '0' || typed[i] > '9') return false;
    value = value * 10 + (typed[i] - '0');
  }
  return value == stored;
}

}  // namespace

int16_t check_authorization(const char* module, const char* company, int16_t code) {
  if (!is_product_module(module, false)) return 0;
  if (code < 0 || code > kHighestCode) return kRefused;
  uint16_t stored = 0;
  int16_t status = read_access_code(module, company, code, &stored);
  if (status != kOk) return status;
  if (stored == 0) return 0;

  char what[24];
  if (code < 100)
    format_string(what, "Program %4s%02d", module, code);
  else
    format_string(what, "%s", kOperationNames[code - 100]);
  char prompt[80];
  int16_t length = format_string(prompt, "Enter %4s Company %2s's Authorization For %s:", module, company, what);
  clear_screen_line(kPromptRow);
  print_at(kPromptRow, 0, 1, "%s", prompt);
  char typed[kCodeLength + 1];
  read_access_text(length, typed);
  clear_screen_line(kPromptRow);
  if (!matches_code(typed, stored)) return kRefused;
  if (is_confirmed_operation(code)) print_at(kPromptRow, 0, 0, "%s Selected.", kOperationNames[code - 100]);
  return 0;
}

#include <cstring>

#include "gl/entry/posting_entry/entry_screen.h"
#include "gl/entry/posting_entry/post_entries.h"
#include "gl/ledger/postings_file.h"
#include "lib/console/menu.h"
#include "lib/console/screen.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/index.h"
#include "lib/data/record_manager.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/form_editor.h"
#include "lib/text/file_status.h"
#include "lib/text/message.h"
#include "lib/text/numbers.h"

namespace {

constexpr int16_t kRecordNotInUse = 243;
constexpr int16_t kAccountNotOnFile = 114;
constexpr std::size_t kReversedKeeps = 18;  // characters of a long description kept before "REV"

int16_t slot() { return g_entry.files.postings; }

void blank_lines_1_and_2() {
  clear_entry_lines(1);
  clear_entry_lines(2);
}

// The description of a reversal: "REV" after the text, at the latest after
// its 18th character.
void mark_reversed(char* description) {
  trimmed(description);
  // A text of 25 characters is cut to 18 and ends with 21; one of 10 characters is kept whole and
  // ends with 13.
  if (std::strlen(description) > kReversedKeeps) description[kReversedKeeps] = 0;
  std::strcat(description, "REV");
}

// The posting to reverse and its account, read and shown on line 1; 0, or
// the message shown.
int16_t show_posting_to_reverse(int32_t record) {
  int32_t n = record;
  int16_t status = access_record(kDataRecord, &n, slot(), kReadWaiting);
  if (status != kOk) return status;
  char account[16] = {};
  get_posting_text(posting_field::kAccount, account);
  trimmed(account);
  std::size_t length = std::strlen(account);
  uint8_t key[kIndexKeyLimit] = {};
  std::memcpy(key, account, length);
  // A blank account number would make a key of length 0, so it counts as not found without a
  // search.
  int32_t found = length == 0 ? kSearchNotFound
                              : search_index(key, static_cast<int16_t>(length), 0, g_entry.files.account_index);
  // A failed search is told in the same way as a missing account, since both come back as zero or
  // less.
  if (found <= 0) return show_message(0, kAccountNotOnFile, "");
  status = access_record(kDataRecord, &found, g_entry.files.accounts, kReadWaiting);
  if (status != kOk) return status;
  uint8_t type = 0;
  (void)get_field_value(kDataRecord, account_field::kType, &type, g_entry.files.accounts);
  // Kept for add_reversal, which passes it on when the copy is added with its totals.
  g_entry.account_type = type;
  blank_lines_1_and_2();
  show_posting_line(1);
  (void)get_field_value(kDataRecord, posting_field::kAmount, &g_entry.balance, slot());
  (void)show_form_values(posting_form::kScreen, 0);
  return kOk;
}

// The reversing copy of the posting in the buffer, added with its totals.
int16_t add_reversal() {
  double amount = 0;
  (void)get_field_value(kDataRecord, posting_field::kAmount, &amount, slot());
  // A posting of 125.50 becomes -125.50 and one of -40.00 becomes 40.00, so that the pair sums to
  // zero.
  amount = -amount;
  round_decimal(&amount, 2, 'N');
  amount += 0.0;  // never -0.00
  (void)put_field_value(kDataRecord, posting_field::kAmount, &amount, slot());
  (void)put_field_value(kDataRecord, posting_field::kPosted, "N", slot());
  (void)put_field_value(kDataRecord, posting_field::kUpdated, "N", slot());
  // The buffer still holds the original's values, so this field is set back like the two flags
  // above; otherwise the copy would inherit the original's state.
  uint8_t none = 0;
  (void)put_field_value(kDataRecord, posting_field::kDistributed, &none, slot());
  char description[64] = {};
  get_posting_text(posting_field::kDescription, description);
  mark_reversed(description);
  (void)put_field_value(kDataRecord, posting_field::kDescription, description, slot());
  int32_t record = 0;
  int16_t status = add_posting_with_totals(slot(), g_entry.account_type, LastEntered::kSet, &record);
  if (status != kOk) return status;
  g_entry.last_posting = record;
  show_posting_line(2);
  return kOk;
}

}  // namespace

int16_t reverse_posting() {
  int16_t status = show_posting_status();
  if (status != kOk) return status;
  clear_entry_lines(0);
  (void)draw_screen_form(posting_form::kRecordToReverse);
  int32_t previous = 0;
  for (;;) {
    g_entry.to_reverse = 0;
    int16_t position = 0;
    if (edit_form(-posting_form::kRecordToReverse, 0, &position) != kOk) break;
    // An empty entry takes the record after the last one asked for: after 57 it means 58. At the
    // start and after a reversal previous is 0, so it means record 1.
    int32_t record = g_entry.to_reverse >= 1 ? g_entry.to_reverse : previous + 1;
    // Remembered before the checks, so that repeated empty entries walk past free records and
    // refused postings instead of stopping at the same one.
    previous = record;
    if (check_file_record_free(record, slot()) != kRecordInUse) {
      show_message(0, kRecordNotInUse, "");
      continue;
    }
    if (show_posting_to_reverse(record) != kOk) continue;
    if (confirm_yes_no() != 1) {
      clear_entry_lines(0);
      continue;
    }
    // A failed add ends the whole step, while a failed read or a "no" only asks for another
    // record.
    if (add_reversal() != kOk) break;
    previous = 0;
    show_posting_status();
  }
  show_screen_heading(posting_form::kRecordToReverse);
  blank_lines_1_and_2();
  return kOk;
}

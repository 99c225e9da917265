/*
 * Finds an account from the text on an entry form, and reads the row entries of a page.
 * choose_account asks until look_up_entry gives a record; choose_account_to_edit builds on it with
 * an optional lock and the read into the accounts buffer. The AccountChoice carries the state from
 * one call to the next: its entry is the form's variable, and its key remembers the account from
 * which an empty entry steps on.
 */
#include "gl/ledger/account_choice.h"

#include <cstring>

#include "lib/data/dictionary.h"
#include "lib/data/locks.h"
#include "lib/data/record_manager.h"
#include "lib/forms/form_editor.h"
#include "lib/forms/variables.h"
#include "lib/text/file_status.h"
#include "lib/text/message.h"

namespace {

std::size_t typed_length(const char* text) {
  std::size_t n = std::strlen(text);
  while (n > 0 && text[n - 1] == ' ') --n;
  // Cut to seven so that the search never gets more characters than an account number has.
  return n < kAccountNumberLength ? n : kAccountNumberLength;
}

// The account for the entry: the next one after the account shown last
// when the entry is blank, else the first whose number begins with the
// text typed. The number found goes into the entry; 0 when none.
int32_t look_up_entry(AccountChoice& choice) {
  std::size_t length = typed_length(choice.entry);
  int32_t found = length == 0 ? step_to_next_record(choice.key)
                              : find_record_by_key(choice.key, reinterpret_cast<const uint8_t*>(choice.entry),
                                                   static_cast<int16_t>(length));
  if (found > 0) {
    // The full number replaces a partial one, so the entry names the account really found.
    std::memcpy(choice.entry, choice.key.last_key, kAccountNumberLength);
    choice.entry[kAccountNumberLength] = 0;
  } else if (length == 0) {
    // An entry of blanks becomes empty when the step finds nothing; typed text without a match
    // stays as it was.
    choice.entry[0] = 0;
  }
  return found;
}

}  // namespace

AccountChoice start_account_choice(int16_t form, int16_t accounts, int16_t index) {
  AccountChoice choice;
  choice.form = form;
  choice.key = KeyChoice{index, accounts, kAccountKeyLength, {}};
  return choice;
}

int16_t choose_account(AccountChoice& choice, int32_t* record) {
  for (;;) {
    if (bind_variable_storage('S', choice.form, 1, choice.entry) != kOk) return kBackedOut;
    int16_t position = 0;
    if (edit_form(static_cast<int16_t>(-choice.form), 0, &position) != kOk) return kBackedOut;
    int32_t found = look_up_entry(choice);
    if (found > 0) {
      *record = found;
      return kOk;
    }
  }
}

int16_t choose_account_to_edit(AccountChoice& choice, bool lock, int32_t* record) {
  const int16_t accounts = choice.key.data_slot;
  for (;;) {
    int32_t found = 0;
    if (choose_account(choice, &found) != kOk) return kBackedOut;
    // The lock comes before the read, so that the buffer holds the record as it stands under the
    // lock.
    if (lock) {
      int16_t status = lock_file_record(found, accounts);
      if (status != kOk) {
        show_message(0, status, data_file_name(accounts));
        continue;
      }
    }
    int32_t n = found;
    if (access_record(kDataRecord, &n, accounts, kReadWaiting) == kOk) {
      *record = found;
      return kOk;
    }
    // Without this a record that could not be read would stay locked while the user chooses
    // another.
    if (lock) (void)unlock_file_record(found, accounts);
  }
}

// " 12 " gives 12 and blanks give 0, while "12a" and "Rx" give kNoRow because something is left
// over.
int read_row_entry(const char* text) {
  while (*text == ' ') ++text;
  if ((text[0] == 'R' || text[0] == 'r') && (text[1] == 0 || text[1] == ' ')) return kNextPage;
  int row = 0;
  for (; *text >= '0' && *text <= '9'; ++text) row = row * 10 + (*text - '0');
  while (*text == ' ') ++text;
  return *text == 0 ? row : kNoRow;
}

/*
 * Turns what the user types on a form into an account's record number. A blank entry steps on
 * through the index from the key found last; other text is matched as the beginning of an account
 * number. Either search stores its hit in the AccountChoice, so the next blank entry continues
 * from there. A search without a hit shows a message and the form is asked again.
 */
#include "gl/masters/account_choice.h"

#include <cstring>

#include "lib/data/dictionary.h"
#include "lib/data/file_status.h"
#include "lib/data/index.h"
#include "lib/data/record_manager.h"
#include "lib/forms/form_editor.h"
#include "lib/forms/variables.h"
#include "lib/system/locks.h"
#include "lib/text/message.h"

namespace {

constexpr int16_t kKeyNotFound = 33;

std::size_t typed_length(const char* text) {
  std::size_t n = std::strlen(text);
  while (n > 0 && text[n - 1] == ' ') --n;
  return n;
}

int32_t found_account(AccountChoice& choice, int32_t found, const uint8_t* key) {
  if (found > 0) {
    // The whole key is kept, since next_account searches on its full length; the entry field gets
    // the number alone.
    std::memcpy(choice.last_key, key, sizeof choice.last_key);
    std::memcpy(choice.entry, key, kAccountNumberLength);
    choice.entry[kAccountNumberLength] = 0;
    return found;
  }
  show_message(0, static_cast<int16_t>(-found), data_file_name(choice.accounts));
  return 0;
}

int32_t next_account(AccountChoice& choice) {
  uint8_t key[kAccountKeyLength];
  std::memcpy(key, choice.last_key, sizeof key);
  int32_t found = search_index(key, kAccountKeyLength, 1, choice.index);
  if (found == kSearchNotFound) {
    show_message(0, kEndOfFile, data_file_name(choice.accounts));
    // With the old key forgotten, the next blank entry starts again from the first account.
    std::memset(choice.last_key, 0, sizeof choice.last_key);
    choice.entry[0] = 0;
    return 0;
  }
  return found_account(choice, found, key);
}

int32_t typed_account(AccountChoice& choice, std::size_t length) {
  uint8_t key[kAccountKeyLength] = {};
  std::size_t compared = length < kAccountNumberLength ? length : kAccountNumberLength;
  std::memcpy(key, choice.entry, compared);
  // Only the bytes typed are compared: "12" finds the first number beginning with 12.
  int32_t found = search_index(key, static_cast<int16_t>(compared), 0, choice.index);
  // Negated here because found_account negates again, which shows message 33.
  return found_account(choice, found == kSearchNotFound ? -kKeyNotFound : found, key);
}

}  // namespace

int16_t choose_account(AccountChoice& choice, int32_t* record) {
  for (;;) {
    (void)bind_variable_storage('S', choice.form, 1, choice.entry);
    int16_t position = 0;
    int16_t status = edit_form(static_cast<int16_t>(-choice.form), 0, &position);
    if (status != kOk) return kBackedOut;
    std::size_t length = typed_length(choice.entry);
    int32_t found = length == 0 ? next_account(choice) : typed_account(choice, length);
    if (found > 0) {
      *record = found;
      return kOk;
    }
  }
}

int16_t choose_account_to_edit(AccountChoice& choice, bool lock, int32_t* record) {
  for (;;) {
    int32_t found = 0;
    if (choose_account(choice, &found) != kOk) return kBackedOut;
    if (lock) {
      int16_t status = lock_file_record(found, choice.accounts);
      if (status != kOk) {
        show_message(0, status, data_file_name(choice.accounts));
        continue;
      }
    }
    int32_t n = found;
    if (access_record(kDataRecord, &n, choice.accounts, kReadWaiting) == kOk) {
      *record = found;
      return kOk;
    }
    // Let go before asking again, or the lock would outlive the choice.
    if (lock) (void)unlock_file_record(found, choice.accounts);
  }
}

// " 12 " gives 12, "r" gives kNextPage, "12a" gives kNoRow and a blank entry gives 0.
int read_row_entry(const char* text) {
  while (*text == ' ') ++text;
  if ((text[0] == 'R' || text[0] == 'r') && (text[1] == 0 || text[1] == ' ')) return kNextPage;
  int row = 0;
  for (; *text >= '0' && *text <= '9'; ++text) row = row * 10 + (*text - '0');
  while (*text == ' ') ++text;
  return *text == 0 ? row : kNoRow;
}

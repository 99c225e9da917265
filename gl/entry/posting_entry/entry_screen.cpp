/*
 * Keeps the entry screen in step with the postings record buffer. The buffer holds the line being
 * entered, and g_entry holds the text and number variables that forms show in place of raw fields.
 * The file slots in g_entry must be set and the variables bound before the other functions are
 * used. show_posting_status fills the buffer from the last posting, load_line_texts turns parts of
 * it into variables, and show_posting_line draws both. enter_posting_account works the other way,
 * from the keyboard through the account index into the buffer.
 */
#include "gl/entry/posting_entry/entry_screen.h"

#include <cstring>
#include <string>

#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/index.h"
#include "lib/data/record_manager.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/form_editor.h"
#include "lib/forms/variables.h"
#include "lib/text/dates.h"
#include "lib/text/file_status.h"
#include "lib/text/format.h"
#include "lib/text/message.h"

EntryScreen g_entry;

namespace {

constexpr int16_t kNoFreeRecord = 107;

// The forms that repeat on each entry row. The acceptance answer and the new employee form use
// repetition 0, so they stay out of this list and clearing a row leaves them alone.
const int16_t kLineForms[] = {posting_form::kType,        posting_form::kBankAccount, posting_form::kDate,
                              posting_form::kReference,   posting_form::kDescription, posting_form::kEmployee,
                              posting_form::kPayrollType, posting_form::kCount,       posting_form::kAccount,
                              posting_form::kAmount};

}  // namespace

void trimmed(char* text) {
  // Works in place from the end: "AB  " becomes "AB", and a text of blanks becomes empty. Leading
  // blanks stay.
  std::size_t n = std::strlen(text);
  while (n > 0 && text[n - 1] == ' ') --n;
  text[n] = 0;
}

void get_posting_text(int16_t field, char* text) {
  (void)get_field_value(kDataRecord, field, text, g_entry.files.postings);
}

int16_t bind_entry_variables() {
  // After the first failure the status is no longer kOk, so the remaining bindings are passed over
  // and that status is returned.
  int16_t status = kOk;
  if (status == kOk) status = bind_variable_storage('S', posting_form::kScreen, 1, g_entry.balance);
  if (status == kOk) status = bind_variable_storage('S', posting_form::kFreeRecords, 1, g_entry.free_records);
  if (status == kOk) status = bind_variable_storage('S', posting_form::kDate, 1, g_entry.date);
  if (status == kOk) status = bind_variable_storage('S', posting_form::kReference, 1, g_entry.reference);
  if (status == kOk) status = bind_variable_storage('S', posting_form::kDescription, 1, g_entry.description);
  if (status == kOk) status = bind_variable_storage('S', posting_form::kAccept, 1, g_entry.accept);
  if (status == kOk) status = bind_variable_storage('S', posting_form::kRecordToReverse, 1, g_entry.to_reverse);
  return status;
}

int16_t show_posting_status() {
  int16_t slot = g_entry.files.postings;
  int32_t header[4] = {};
  int16_t status = read_file_header(header, slot);
  if (status != kOk) return status;
  // With a capacity of 1000 and 998 records in use, 2 are free. The result is stored as a double,
  // the type bound to form 14.
  int32_t free = header[kHeaderCapacity] - header[kHeaderInUse];
  g_entry.free_records = free;
  (void)show_form_values(posting_form::kScreen, 0);
  (void)show_form_values(posting_form::kFreeRecords, 0);
  // The reload comes before the test for a full file, so the buffer holds the last posting, or
  // nothing, in both cases. last_posting is 0 when there is none, and the test n < 1 then keeps
  // record 0 from being looked up.
  int32_t n = g_entry.last_posting;
  // A posting that cannot be read leaves the buffer cleared (the record
  // manager has shown why).
  if (n < 1 || check_file_record_free(n, slot) != kRecordInUse || access_record(kDataRecord, &n, slot, kReadWaiting) != kOk)
    (void)clear_record_fields(kDataRecord, slot);
  if (free >= 1) return kOk;
  return show_message(0, kNoFreeRecord, data_file_name(slot));
}

void clear_entry_lines(int16_t r) {
  // r = 0 covers rows 1 to 13, while r = 5 covers row 5 alone.
  int16_t first = r == 0 ? 1 : r;
  int16_t last = r == 0 ? kLineRows : r;
  for (int16_t line = first; line <= last; ++line)
    for (int16_t form : kLineForms) (void)clear_form_fields(form, line);
}

void load_line_texts() {
  int32_t date = 0;
  (void)get_field_value(kDataRecord, posting_field::kDate, &date, g_entry.files.postings);
  std::string text = days_to_date_text(date);
  // Copies nine bytes, eight characters and the closing null, so it relies on the date text being
  // eight characters long.
  std::memcpy(g_entry.date, text.c_str(), sizeof g_entry.date);
  get_posting_text(posting_field::kReference, g_entry.reference);
  char description[64] = {};
  get_posting_text(posting_field::kDescription, description);
  trimmed(description);
  format_string(g_entry.description, "%s", description);
}

void show_posting_line(int16_t r) {
  load_line_texts();
  char type[2] = {};
  get_posting_text(posting_field::kType, type);
  for (int16_t form : kLineForms) {
    // Only type C carries a bank account. On other lines the form is blanked, so nothing from an
    // earlier use of the row remains.
    if (form == posting_form::kBankAccount && type[0] != 'C') {
      (void)clear_form_fields(form, r);
      continue;
    }
    (void)show_form_values(form, r);
  }
}

int16_t enter_posting_account(int16_t form, int16_t r) {
  int16_t field = form == posting_form::kBankAccount ? posting_field::kBankAccount : posting_field::kAccount;
  int16_t position = 0;
  for (;;) {
    int16_t status = edit_form(form, r, &position);
    if (status == kBackedOut) return kBackedOut;
    if (status != kOk) return status;
    // After a completed edit that fails the checks below, the next try starts at the first
    // position again.
    position = 0;
    char typed[16] = {};
    get_posting_text(field, typed);
    trimmed(typed);
    std::size_t length = std::strlen(typed);
    uint8_t key[kIndexKeyLimit] = {};
    std::memcpy(key, typed, length);
    // Only the typed length is compared, so a beginning is enough. An empty entry still searches
    // with a length of 1, over the zero byte the key was filled with.
    int32_t found = search_index(key, static_cast<int16_t>(length == 0 ? 1 : length), 0, g_entry.files.account_index);
    if (found <= 0) {
      // Apart from kSearchNotFound, a negative result is a file status with its sign turned: -45
      // would be shown as message 45.
      show_message(0, found == kSearchNotFound ? kKeyNotInIndex : static_cast<int16_t>(-found),
                   data_file_name(g_entry.files.accounts));
      continue;
    }
    // The account found, whole: a posting names an account that exists.
    char number[kAccountNumberLength + 1] = {};
    // The search has put the complete key it found into key, replacing the typed beginning. The
    // extra byte in number stays zero and ends the text.
    std::memcpy(number, key, kAccountNumberLength);
    (void)put_field_value(kDataRecord, field, number, g_entry.files.postings);
    (void)show_form_values(form, r);
    // A bank account returns before the account record is read, so account_type is set only by the
    // account on form 9, the one post_line passes on for the totals.
    if (form == posting_form::kBankAccount) return kOk;
    status = access_record(kDataRecord, &found, g_entry.files.accounts, kReadOrRefuse);
    if (status != kOk) {
      show_message(0, status, data_file_name(g_entry.files.accounts));
      continue;
    }
    uint8_t type = 0;
    (void)get_field_value(kDataRecord, account_field::kType, &type, g_entry.files.accounts);
    g_entry.account_type = type;
    g_entry.accept[0] = 0;
    (void)show_form_values(posting_form::kAccept, 0);
    return kOk;
  }
}

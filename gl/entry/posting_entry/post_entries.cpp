/*
 * Runs posting entry as a small state machine. Each step edits one form of the current line,
 * stores the result in the postings buffer and returns the number of the next step, or of an
 * earlier one when the user backs out; zero or less ends the run. The buffer is not cleared
 * between lines: after post_line adds a record, show_posting_status reloads it, and its fields
 * become the defaults of the next line. Steps must therefore reset whatever should not carry over.
 * The post object holds what the buffer can't, such as the line number and earlier references.
 */
#include "gl/entry/posting_entry/post_entries.h"

#include <cstring>
#include <string>

#include "gl/entry/posting_entry/entry_screen.h"
#include "gl/entry/posting_entry/new_employee.h"
#include "gl/ledger/employee_records.h"
#include "gl/ledger/postings_file.h"
#include "lib/console/date_entry.h"
#include "lib/console/screen.h"
#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/forms/form_drawing.h"
#include "lib/forms/form_editor.h"
#include "lib/text/dates.h"
#include "lib/text/file_status.h"
#include "lib/text/format.h"
#include "lib/text/message.h"
#include "lib/text/numbers.h"

namespace {

constexpr int16_t kOutOfBalance = 310;
constexpr int16_t kInactiveEmployee = 108;

// A step's answer: the next step, or how Post ends.
constexpr int kLeave = 0;        // 45 to the menu
constexpr int kAddFailed = -1;   // a posting could not be added
constexpr int kLeaveFull = -2;   // the message of a full file was shown

// The state of one run of Post.
struct Post {
  int16_t line = 1;
  double batch_copy = 0;          // PostingControl 67 after this run's last line
  char last_check_reference[7] = {};
  char last_journal_reference[7] = {};
  char previous_reference[7] = {};  // the reference the buffer held before the line
  bool amount_offered = false;      // the balancing amount was offered on this line
  int16_t full_result = 0;
};

Post post;

int16_t slot() { return g_entry.files.postings; }

char posting_type() {
  char type[2] = {};
  get_posting_text(posting_field::kType, type);
  return type[0];
}

// Only the address of the value is passed on, so T must have the size and type of the stored
// field: int32_t for the date, uint8_t for the count. The same holds for put_posting_number.
template <typename T>
T posting_number(int16_t field) {
  T value{};
  (void)get_field_value(kDataRecord, field, &value, slot());
  return value;
}

template <typename T>
void put_posting_number(int16_t field, T value) {
  (void)put_field_value(kDataRecord, field, &value, slot());
}

int16_t edit(int16_t form, int16_t r) {
  int16_t position = 0;
  return edit_form(form, r, &position);
}

// ---- The steps: each returns the next one ----------------------------------

int type_step() {
  // The buffer may still hold the previous line's type. Only a real change blanks the description,
  // so confirming the same type keeps it as a default.
  char before = posting_type();
  if (edit(posting_form::kType, post.line) == kBackedOut) {
    // batch_copy is set only by post_line, so leaving before a line was added in this run gives no
    // message.
    if (post.batch_copy != 0) show_message(0, kOutOfBalance, "");
    return kLeave;
  }
  if (posting_type() != before) (void)put_field_value(kDataRecord, posting_field::kDescription, "", slot());
  if (posting_type() == 'C') return 2;
  (void)put_field_value(kDataRecord, posting_field::kBankAccount, "", slot());
  // A line of another type has no bank account or employee. Both are wiped here because the buffer
  // may have brought them from a check.
  put_posting_number<int16_t>(posting_field::kEmployee, 0);
  (void)clear_form_fields(posting_form::kBankAccount, post.line);
  return 3;
}

int bank_account_step() { return enter_posting_account(posting_form::kBankAccount, post.line) == kOk ? 3 : 1; }

// 'S' keeps the buffer's date, reference and description.
int same_as_before() {
  // A date of 0 means that the buffer holds no earlier posting to repeat.
  if (posting_number<int32_t>(posting_field::kDate) == 0) {
    show_message(0, kInvalidEntry, "");
    return 3;
  }
  load_line_texts();
  for (int16_t form : {posting_form::kDate, posting_form::kReference, posting_form::kDescription, posting_form::kEmployee})
    (void)show_form_values(form, post.line);
  // A repeated employee line still asks for its payroll type and count. Without an employee, the
  // account is the next thing to enter.
  if (posting_number<int16_t>(posting_field::kEmployee) != 0) return 7;
  (void)show_form_values(posting_form::kPayrollType, post.line);
  (void)show_form_values(posting_form::kCount, post.line);
  return 9;
}

int date_step() {
  g_entry.date[0] = 0;
  if (edit(posting_form::kDate, post.line) == kBackedOut) return posting_type() == 'C' ? 2 : 1;
  // Taken before reference_step overwrites the field. reference_step counts up from it, and
  // post_line compares with it to see whether a new entry has begun.
  get_posting_text(posting_field::kReference, post.previous_reference);
  char typed[9];
  std::memcpy(typed, g_entry.date, sizeof typed);
  trimmed(typed);
  if ((typed[0] == 'S' || typed[0] == 's') && typed[1] == 0) return same_as_before();
  // An empty answer keeps the buffer's date. It passes through the same normalizing and checking
  // as a typed one, so a cleared buffer with date 0 is not accepted unexamined.
  std::string text = typed[0] == 0 ? days_to_date_text(posting_number<int32_t>(posting_field::kDate)) : typed;
  format_string(g_console.text_buffer, "%s", text.c_str());
  normalize_date_text();
  int32_t day = date_text_to_days(g_console.text_buffer);
  if (day <= 0) {
    show_message(0, kInvalidEntry, "");
    return 3;
  }
  put_posting_number<int32_t>(posting_field::kDate, day);
  std::memcpy(g_entry.date, g_console.text_buffer, 8);
  g_entry.date[8] = 0;
  (void)show_form_values(posting_form::kDate, post.line);
  return 4;
}

int reference_step() {
  // Offers the next number after the previous reference: 000123 is offered as 000124.
  std::memcpy(g_entry.reference, post.previous_reference, sizeof g_entry.reference);
  // A reference whose digits are used up is offered as it is.
  (void)increment_number_text(g_entry.reference, 6);
  if (edit(posting_form::kReference, post.line) == kBackedOut) return 3;
  char typed[7];
  std::memcpy(typed, g_entry.reference, sizeof typed);
  trimmed(typed);
  // A blank reference on a check takes the last check's reference, which puts the line in the same
  // entry as that check.
  if (typed[0] == 0 && posting_type() == 'C') std::memcpy(g_entry.reference, post.last_check_reference, 7);
  (void)put_field_value(kDataRecord, posting_field::kReference, g_entry.reference, slot());
  std::memcpy(posting_type() == 'C' ? post.last_check_reference : post.last_journal_reference, g_entry.reference, 7);
  return 5;
}

int description_step() {
  g_entry.description[0] = 0;
  if (edit(posting_form::kDescription, post.line) == kBackedOut) return 4;
  char typed[22];
  std::memcpy(typed, g_entry.description, sizeof typed);
  trimmed(typed);
  // A blank description while the buffer still names an employee goes on with that employee,
  // straight to the payroll type.
  if (typed[0] == 0 && posting_number<int16_t>(posting_field::kEmployee) != 0) {
    (void)show_form_values(posting_form::kDescription, post.line);
    (void)show_form_values(posting_form::kEmployee, post.line);
    return 7;
  }
  // Without an employee, a blank answer keeps the description already in the buffer.
  if (typed[0] == 0) {
    char kept[64] = {};
    get_posting_text(posting_field::kDescription, kept);
    trimmed(kept);
    format_string(typed, "%s", kept);
  }
  // The description is the line's before any step is passed over.
  (void)put_field_value(kDataRecord, posting_field::kDescription, typed, slot());
  std::memcpy(g_entry.description, typed, sizeof typed);
  (void)show_form_values(posting_form::kDescription, post.line);
  // On a check, a description starting with # asks for an employee. Other descriptions lead past
  // the payroll steps, so their fields are zeroed below; otherwise the previous line's values
  // would be added with this posting.
  if (posting_type() == 'C' && typed[0] == '#') return 6;
  put_posting_number<int16_t>(posting_field::kEmployee, 0);
  put_posting_number<uint8_t>(posting_field::kPayrollType, 0);
  put_posting_number<uint8_t>(posting_field::kCount, 0);
  for (int16_t form : {posting_form::kEmployee, posting_form::kPayrollType, posting_form::kCount})
    (void)clear_form_fields(form, post.line);
  return 9;
}

// Finds or adds the employee and puts the name in the description, replacing the # that led here.
// Each refusal returns 6, which asks for the number again, and only an active employee goes on to
// the payroll type.
int employee_step() {
  if (edit(posting_form::kEmployee, post.line) == kBackedOut) return 5;
  const EmployeeFiles files{g_entry.files.employees, g_entry.files.employee_index, g_entry.files.distribution_index};
  int16_t number = posting_number<int16_t>(posting_field::kEmployee);
  if (number < 1) {
    show_message(0, kInvalidEntry, "");
    return 6;
  }
  int32_t found = find_employee_exactly(number, files.index);
  if (found == kSearchNotFound) {
    if (add_employee_from_posting(files, number, &found) != kOk) return 6;
  } else if (found < 0) {
    show_message(0, static_cast<int16_t>(-found), data_file_name(files.employees));
    return 6;
  }
  // found now holds the record number from the search or from the add, so a new employee is read
  // and checked like one already on file.
  int16_t status = access_record(kDataRecord, &found, files.employees, kReadWaiting);
  if (status != kOk) {
    show_message(0, status, data_file_name(files.employees));
    return 6;
  }
  char status_letter[2] = {};
  (void)get_field_value(kDataRecord, employee_field::kStatus, status_letter, files.employees);
  if (status_letter[0] == 'I') {
    show_message(0, kInactiveEmployee, "");
    return 6;
  }
  char name[64] = {};
  (void)get_field_value(kDataRecord, employee_field::kName, name, files.employees);
  (void)put_field_value(kDataRecord, posting_field::kDescription, name, slot());
  trimmed(name);
  format_string(g_entry.description, "%s", name);
  (void)show_form_values(posting_form::kDescription, post.line);
  return 7;
}

int payroll_type_step() {
  if (edit(posting_form::kPayrollType, post.line) == kBackedOut) return 6;
  // Payroll types 0 to 2 go on to the count. From 3 up the count is set to 0 and its step is
  // passed over.
  if (posting_number<uint8_t>(posting_field::kPayrollType) <= 2) return 8;
  put_posting_number<uint8_t>(posting_field::kCount, 0);
  (void)show_form_values(posting_form::kCount, post.line);
  return 9;
}

int count_step() { return edit(posting_form::kCount, post.line) == kBackedOut ? 7 : 9; }

int account_step() {
  if (enter_posting_account(posting_form::kAccount, post.line) == kOk) return 10;
  // Backing out returns to the step that led here: the description for a line without an employee,
  // else the count for payroll types 1 and 2, or the payroll type.
  if (posting_type() == 'J' || posting_number<int16_t>(posting_field::kEmployee) == 0) return 5;
  uint8_t payroll = posting_number<uint8_t>(posting_field::kPayrollType);
  return payroll == 1 || payroll == 2 ? 8 : 7;
}

// Adds the line with its totals and moves to the next line.
int post_line() {
  // The buffer may come from a posting that was already distributed, posted or updated. Those
  // marks are reset before the add, so the new record doesn't inherit them.
  put_posting_number<uint8_t>(posting_field::kDistributed, 0);
  (void)put_field_value(kDataRecord, posting_field::kPosted, " ", slot());
  (void)put_field_value(kDataRecord, posting_field::kUpdated, " ", slot());
  char reference[7] = {};
  get_posting_text(posting_field::kReference, reference);
  double amount = posting_number<double>(posting_field::kAmount);
  int32_t record = 0;
  BatchTotals totals;
  if (add_posting_with_totals(slot(), g_entry.account_type, LastEntered::kSet, &record, &totals) != kOk)
    return kAddFailed;
  g_entry.last_posting = record;
  // The balance runs for as long as the reference stays the same. Amounts of 100.00 and -100.00
  // under one reference bring it to 0; a first line of 50.00 under a new reference makes it 50.00.
  if (std::strcmp(reference, post.previous_reference) != 0) g_entry.balance = 0;
  g_entry.balance += amount;
  round_decimal(&g_entry.balance, 2, 'N');
  post.batch_copy = totals.batch;
  // Needs the new last_posting and balance, since it reloads the buffer from the one and shows the
  // other. A failure here comes after the line was added, so that posting stands and only the next
  // one is prevented.
  int16_t status = show_posting_status();
  if (status != kOk) {
    post.full_result = status;
    return kLeaveFull;
  }
  post.amount_offered = false;
  post.line = static_cast<int16_t>(post.line == kEntryLines ? kWrapLine : post.line + 1);
  if (post.line > kLineRows) {
    clear_entry_lines(post.line);
    if (post.line != kEntryLines) clear_entry_lines(static_cast<int16_t>(post.line + 1));
    (void)clear_form_fields(posting_form::kAccept, 0);
  }
  (void)show_form_values(posting_form::kType, post.line);
  if (posting_type() == 'J') (void)clear_form_fields(posting_form::kBankAccount, post.line);
  else (void)show_form_values(posting_form::kBankAccount, post.line);
  // The type and bank account carry over, so the next line starts at its date. Backing out from
  // there reaches them for a change.
  return 3;
}

int amount_step() {
  // A new line offers the amount that balances the line before it, once.
  if (!post.amount_offered) {
    // After a line of 100.00 this offers -100.00. amount_offered keeps the sign from being turned
    // again when the user comes back to this step, which would negate an amount already typed.
    double offered = -posting_number<double>(posting_field::kAmount);
    round_decimal(&offered, 2, 'N');
    // Adding 0.0 turns a negative zero, the result of negating an amount of 0, into plain zero.
    put_posting_number<double>(posting_field::kAmount, offered + 0.0);
    post.amount_offered = true;
  }
  if (edit(posting_form::kAmount, post.line) == kBackedOut) return 9;
  g_entry.accept[0] = 0;
  int16_t answer = edit(posting_form::kAccept, 0);
  // A refusal asks for the amount again. Other answers, a blank included, add the line.
  if (answer == kBackedOut || g_entry.accept[0] == 'N' || g_entry.accept[0] == 'n') return 10;
  return post_line();
}

using StepRoutine = int (*)();
// The steps by number, 1 to 10.
const StepRoutine kSteps[] = {nullptr,        type_step,         bank_account_step, date_step,
                              reference_step, description_step,  employee_step,     payroll_type_step,
                              count_step,     account_step,      amount_step};

// The posting named by PostingControl 65 on line 1: the defaults of a new
// run.
void show_last_posting() {
  int32_t zero = 0;
  int32_t last = 0;
  if (access_record(kControlRecord, &zero, slot(), kReadWaiting) == kOk)
    (void)get_field_value(kControlRecord, posting_control_field::kLastEntered, &last, slot());
  int32_t n = last;
  if (last >= 1 && check_file_record_free(last, slot()) == kRecordInUse &&
      access_record(kDataRecord, &n, slot(), kReadWaiting) == kOk) {
    char reference[7] = {};
    get_posting_text(posting_field::kReference, reference);
    std::memcpy(posting_type() == 'C' ? post.last_check_reference : post.last_journal_reference, reference, 7);
    show_posting_line(1);
    // The balance starts from this one posting's amount, not from the sum of its whole entry.
    g_entry.balance = posting_number<double>(posting_field::kAmount);
    post.line = 2;
  } else {
    last = 0;
    (void)clear_record_fields(kDataRecord, slot());
  }
  g_entry.last_posting = last;
}

}  // namespace

int16_t post_entries() {
  // The state outlives a call, so it is reset here; a line number or reference left by an earlier
  // run would otherwise carry into this one.
  post = Post{};
  g_entry.balance = 0;
  for (int16_t form = posting_form::kType; form <= posting_form::kDescription; ++form) show_screen_heading(form);
  // Must come before show_posting_status, which reloads the buffer from the last_posting set here.
  show_last_posting();
  int16_t status = show_posting_status();
  if (status != kOk) return status;
  // Step numbers index kSteps, whose entry 0 is null. The loop stops at zero or below, so that
  // entry is never called.
  int step = 1;
  while (step > 0) step = kSteps[step]();
  clear_entry_lines(0);
  if (step == kAddFailed) return -1;
  if (step == kLeaveFull) return post.full_result;
  return kBackedOut;
}

// What Post and Reverse Posting share: the open files, the variables of the
// forms, the entry lines on the screen and the account entry.
#pragma once

#include <cstdint>

#include "gl/ledger/ledger_files.h"

struct PostingEntryFiles {
  int16_t accounts = -1;            // QVGL 01, read use
  int16_t account_index = -1;       // QVGL 03, read use
  int16_t postings = -1;            // QVGL 05
  int16_t employees = -1;           // QVGL 07
  int16_t employee_index = -1;      // QVGL 12
  int16_t distribution_index = -1;  // QVGL 14, serialises employee adds
};

// The forms of the program.
namespace posting_form {
constexpr int16_t kScreen = 1;        // 1/1 entry balance
constexpr int16_t kType = 2;
constexpr int16_t kBankAccount = 3;
constexpr int16_t kDate = 4;          // 4/1 the date as text
constexpr int16_t kReference = 5;     // 5/1 the reference as text
constexpr int16_t kEmployee = 6;
constexpr int16_t kPayrollType = 7;
constexpr int16_t kCount = 8;
constexpr int16_t kAccount = 9;
constexpr int16_t kAmount = 10;
constexpr int16_t kAccept = 11;       // 11/1, repetition 0
constexpr int16_t kNewEmployee = 12;  // repetition 0
constexpr int16_t kDescription = 13;  // 13/1 the description as text
constexpr int16_t kFreeRecords = 14;  // 14/1
constexpr int16_t kRecordToReverse = 15;  // 15/1
}  // namespace posting_form

constexpr int16_t kEntryLines = 26;   // lines 14-26 take the rows of 1-13 again
constexpr int16_t kLineRows = 13;
constexpr int16_t kWrapLine = 14;

// The state of the screen both actions work on.
struct EntryScreen {
  PostingEntryFiles files;
  double balance = 0;         // 1/1
  double free_records = 0;    // 14/1
  char date[9] = {};          // 4/1
  char reference[7] = {};     // 5/1
  char description[22] = {};  // 13/1
  char accept[2] = {};        // 11/1
  int32_t to_reverse = 0;     // 15/1
  int32_t last_posting = 0;   // PostingControl 65, then each new posting
  int16_t account_type = 0;   // of the line's account
};

extern EntryScreen g_entry;

// Binds the variables of the forms (after the screen formats are loaded).
// 0, or the status of a binding that failed (shown).
[[nodiscard]] int16_t bind_entry_variables();

// Shows the free records and the entry balance and reloads the postings
// buffer with the last posting (or clears it). 0 while a record is free,
// else message 107 with the file's name and its result.
int16_t show_posting_status();

// Blanks the data fields of forms 2 to 10 and 13 at line r, or at every row
// when r is 0.
void clear_entry_lines(int16_t r);

// Shows the posting in the buffer at line r: every form of the line, its
// date, reference and description as the text variables.
void show_posting_line(int16_t r);

// The texts of the buffer's date, reference and description into the
// variables of forms 4, 5 and 13.
void load_line_texts();

// Asks for an account on form 3 (bank account, field 52) or 9 (account,
// 62) at line r. The typed beginning must find an account: the field then
// holds the account found, all seven characters. For form 9 the account is
// read, its type kept and the acceptance answer cleared. 0, or 45 backed out.
int16_t enter_posting_account(int16_t form, int16_t r);

// The text of a field without its trailing blanks.
void trimmed(char* text);

// A text of the buffer's field.
void get_posting_text(int16_t field, char* text);

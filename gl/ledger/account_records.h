// An account and its months: the Account record of the accounts file and
// the AccountPeriods record of the period file, kept at one record number,
// added, written and deleted together: each of these is one joint change of
// the two files (journal.h), so a crash at any instant leaves the pair whole
// or as it was, never half of it.
#pragma once

#include <cstdint>

// The open slots of the chart of accounts.
struct AccountFiles {
  int16_t accounts = -1;            // QVGL 01
  int16_t periods = -1;             // QVGL 02
  int16_t index = -1;               // QVGL 03, the account index
  int16_t distribution_index = -1;  // QVGL 14, whose record 0 serialises adds
};

// The account number (7 characters and a zero) of the account in the buffer.
void get_account_number(const AccountFiles& files, char* number);
// Puts the three parts of the number into the account's buffer.
void put_account_number(const AccountFiles& files, const char* number);

// Looks the account of the buffer up exactly in the index. The record number
// (> 0), -33 when there is none, or another negative status.
int32_t search_account(const AccountFiles& files);

// Adds the account in the accounts buffer with its months in the period
// buffer, both at the record number of the add. Adds of all stations are
// taken one at a time: record 0 of file 14, then record 0 of the accounts
// file are locked (each tried until granted) and the number is searched again
// under the locks. Returns 0 with the record number; 100 when another station
// added the number meanwhile (nothing was changed); or the status of a
// failure, shown once the add's locks are given back. When the months cannot
// be written the account is deleted again: an account never stands without
// its months.
[[nodiscard]] int16_t add_account(const AccountFiles& files, int32_t* record);

// Writes the period buffer as the months of the account at `record` ('W'):
// a record that was free is counted into the period file's header, so that
// the header always tells the records in use. 0 or the status shown.
[[nodiscard]] int16_t write_account_periods(const AccountFiles& files, int32_t record);

// Writes the account in the accounts buffer and its months at `record`,
// together or not at all. 0 or the status shown.
int16_t write_account(const AccountFiles& files, int32_t record);

// Deletes the account at `record` and then its months. 0 or the status shown.
[[nodiscard]] int16_t delete_account(const AccountFiles& files, int32_t record);

// Why the account in the buffers may not be deleted: 105 it owns autopost
// entries, 124 statement format lines, 126 it holds amounts (its current
// period, balance or any month); 0 when it may go.
[[nodiscard]] int16_t account_deletion_refusal(const AccountFiles& files);


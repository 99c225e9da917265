// The postings file (QVGL 05) and the batch totals of its record 0, kept by
// every program that adds or removes a posting.
//
// PostingControl 67 is the sum of the amounts of the postings not yet
// updated to the masters, 66 the part of it on profit-and-loss accounts
// (type above 3); both rounded to 2 places after every change. Adding a
// posting and counting it into the totals is one step here: the posting is
// added, then record 0 is locked (tried until granted), read, changed,
// written and unlocked, so two stations posting at once never lose each
// other's amounts. The slot has one record buffer for both layouts, so the
// posting is read back into it afterwards.
#pragma once

#include <cstdint>

// How a posting moves the totals.
struct BatchTotals {
  double batch = 0;           // PostingControl 67
  double profit_and_loss = 0;  // PostingControl 66
};

// The totals after a posting of `amount` on an account of `account_type`
// comes into the batch (sign +1) or leaves it (sign -1), rounded.
BatchTotals change_batch_totals(BatchTotals totals, double amount, int16_t account_type, int sign);

// The record number of the account with exactly that number (7 characters)
// in the account index; -33 when there is none, or another negative status.
int32_t find_account_exactly(const char* number, int16_t index_slot);

// The type (field 8) of the account of that number; 0 (balance sheet) when
// it is not on file, as the totals count such a posting. The accounts buffer
// holds the account afterwards when it was found.
int16_t account_type_of(const char* number, int16_t accounts_slot, int16_t index_slot);

// What add_posting_with_totals also changes in record 0.
enum class LastEntered { kKeep, kSet };

// Adds the posting in the postings buffer as a new record, counts a posting
// not yet updated (field 64 not 'Y') into the totals of record 0 and, with
// kSet, makes it the last entered (65). The buffer holds the posting again
// afterwards. 0 with *record, or the record manager's status (shown by it).
[[nodiscard]] int16_t add_posting_with_totals(int16_t postings_slot, int16_t account_type, LastEntered last,
                                              int32_t* record, BatchTotals* totals_after = nullptr);

// Deletes the posting at `record` and takes it out of the totals when it was
// not yet updated. 0, or the record manager's status (shown by it).
[[nodiscard]] int16_t remove_posting_with_totals(int16_t postings_slot, int32_t record, int16_t account_type);

// Reads record 0 of the postings file into the buffer and its totals.
[[nodiscard]] int16_t read_batch_totals(int16_t postings_slot, BatchTotals* totals);

// True when the posting in the buffer is updated to the masters (64 'Y').
bool posting_is_updated(int16_t postings_slot);

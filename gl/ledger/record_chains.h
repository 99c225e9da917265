// Chains of records that an account owns: the financial-statement format
// lines printed before and after the account's line (fields 109/110 and
// 111/112) and its autopost entries (12/13). Each record names its account
// and the record after it (0 after the last); the account keeps the first
// and the last record of each chain.
//
// Every change of a chain links the records first and the account last, so
// that a chain read at any moment leads only to records in use. The account
// is written by storing the chain fields alone into the account as it is on
// disk, under its record lock: another station's description, amounts or
// other chains are never overwritten from a copy read earlier. A failure's
// message is shown once the routine's locks are given back.
#pragma once

#include <cstdint>

#include "gl/ledger/ledger_files.h"

// One chain: where the account keeps its ends and its records their links.
struct OwnedChain {
  int16_t accounts = -1;      // slot of the accounts file
  int32_t account = 0;        // the owner's record number
  int16_t first_field = 0;    // the account's fields holding the ends
  int16_t last_field = 0;
  int16_t records = -1;       // slot of the chained records' file
  int16_t next_field = 0;     // L, the record after it
  int16_t owner_field = 0;    // T7, the owner's account number in every record
  char owner[kAccountNumberLength + 1] = {};
  int16_t position_field = 0;  // when not 0, a field every record of the chain holds...
  uint8_t position = 0;        // ...with this value
};

struct ChainEnds {
  int32_t first = 0;
  int32_t last = 0;
};

// One field of an account and the value to store there.
struct AccountLink {
  int16_t field;
  int32_t value;
};

// Stores the values into the fields of the account at `record`: locks it
// (waiting while another station holds it; a lock this station holds is
// kept), reads it again and writes it with those fields changed only. 0 or
// the status shown.
[[nodiscard]] int16_t store_account_links(int16_t accounts, int32_t record, const AccountLink* links, int count);

// The chain's ends as the account on disk holds them (the account is read
// into its buffer, waiting while it is locked). 0 or the status shown.
[[nodiscard]] int16_t read_chain_ends(const OwnedChain& chain, ChainEnds* ends);

// Fills records[0..count-1] with the chain's records from `start` on (0:
// from the chain's first record), 0 once the chain has ended, and *after
// with the record after the last one filled (0 when none). Each record is
// read into the chained file's buffer. 0 or the status shown.
[[nodiscard]] int16_t walk_chain(const OwnedChain& chain, int32_t start, int32_t* records, int count, int32_t* after);

// Links `record`, just added, into the chain after the record `before` (0:
// as the chain's first). The record after `before` on file follows the new
// one; an append at the end makes it the account's last, and the first of
// an empty chain is also its last. 0; 177 when `before` is no longer a
// record of this chain (nothing was linked); or the status shown.
[[nodiscard]] int16_t link_chain_record(const OwnedChain& chain, int32_t before, int32_t record);

// Takes `record`, whose predecessor is `before` (0: it is the chain's
// first), out of the chain and deletes it; the account's first and last
// follow. 0; 177 when the chain on file does not link `before` to `record`
// (nothing was changed); or the status shown.
[[nodiscard]] int16_t unlink_chain_record(const OwnedChain& chain, int32_t before, int32_t record);

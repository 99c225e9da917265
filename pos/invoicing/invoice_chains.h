// The double-linked chains of the invoice line file: a header's item lines
// and its tenders (and, without neighbour locks, the inventory module's
// sub-record chains). A chain's owner holds its first and last record; each
// member holds its next and previous.
//
// Links are changed so that a crash never leaves a link to a record that is
// not in use: a new record is added before anything links to it, and a
// record is freed only once nothing links to it any more.
#pragma once

#include <cstdint>

// One chain of one file.
struct ChainDescriptor {
  int32_t position = 0;   // append: insert after this record, 0 = at the head
  int32_t first = 0;
  int32_t last = 0;
  int32_t record = 0;     // append: the new record's number, filled in; unlink: the record
  int16_t slot = -1;      // the members' file
  int16_t next_field = 0;
  int16_t previous_field = 0;
  bool lock_neighbours = true;  // false for the inventory sub-record chains
};

// The record that holds a chain's first and last (an invoice header, an
// item). slot -1: the caller keeps first and last itself.
struct ChainOwner {
  int16_t slot = -1;
  int32_t record = 0;
  int16_t first_field = 0;
  int16_t last_field = 0;
};

// Adds the record in the chain slot's buffer and links it after
// chain->position (0 = at the head). With an owner, first and last come
// from the owner's buffer and go back into it, and the owner is written.
// 0, or 45 when the add fails (first and last are then as they were).
// Linking reads the neighbours through the same buffer: afterwards it may
// hold one of them, and the new record is read again to work on it.
[[nodiscard]] int16_t append_chain_record(ChainDescriptor* chain, const ChainOwner& owner);

// Unlinks chain->record from its neighbours, stores first and last into the
// owner (when given) and writes it, and only then deletes the record. 0, or
// the first failing status.
[[nodiscard]] int16_t unlink_chain_record(ChainDescriptor* chain, const ChainOwner& owner);

// Locks record n (retrying while another station holds it; a lock this
// station holds already is kept), reads it, stores the 32-bit value into
// the field, writes it and unlocks it. 0 or the failing status.
[[nodiscard]] int16_t set_chain_field(const ChainDescriptor& chain, int32_t record, int16_t field, int32_t value);

// A walk along a chain: each step reads the record into the slot's buffer.
// The walk ends at a link of 0, at a free record or an unreadable one (a
// damaged chain), and after as many steps as the file has records in use
// at most (its highest record number): a walk never loops.
struct ChainWalk {
  int16_t slot = -1;
  int16_t next_field = 0;
  int32_t record = 0;       // the record the buffer holds, 0 = the walk has ended
  int32_t steps_left = 0;
};

ChainWalk begin_chain_walk(int32_t first, int16_t next_field, int16_t slot);
// Reads walk->record; false (and record 0) when the walk has ended.
bool read_chain_step(ChainWalk* walk);
// Takes the next link from the buffer.
void advance_chain_walk(ChainWalk* walk);

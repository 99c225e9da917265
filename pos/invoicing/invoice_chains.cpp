/*
 * Inserts, unlinks and walks the records of double-linked chains, working through one record
 * buffer per file slot. Append and unlink load the chain's ends from the owner's buffer, change
 * the neighbours' links one record at a time, then store the ends back and write the owner. Each
 * link change reads its record into the members' slot, so links needed later are copied out
 * beforehand. A walk relies on that same buffer: begin_chain_walk, then a successful
 * read_chain_step before each advance_chain_walk.
 */
#include "pos/invoicing/invoice_chains.h"

#include "lib/data/field_values.h"
#include "lib/data/file_table.h"
#include "lib/data/record_manager.h"
#include "lib/data/locks.h"

namespace {

constexpr int16_t kAddFailed = 45;

// A link of the slot's buffer; 0 (no link) when the field is missing (shown).
int32_t link_of(int16_t field, int16_t slot) {
  int32_t value = 0;
  if (get_field_value(kDataRecord, field, &value, slot) != kOk) return 0;
  return value;
}

// One link of a neighbour: locked around the change when the chain says so.
[[nodiscard]] int16_t set_link(const ChainDescriptor& chain, int32_t record, int16_t field, int32_t value) {
  if (chain.lock_neighbours) return set_chain_field(chain, record, field, value);
  int32_t n = record;
  int16_t status = access_record(kDataRecord, &n, chain.slot, kReadWaiting);
  if (status == kOk) status = put_field_value(kDataRecord, field, &value, chain.slot);
  if (status == kOk) status = access_record(kDataRecord, &n, chain.slot, kWriteRecord);
  return status;
}

// The owner's record must be in its buffer already, as it is not read here. With slot -1 the first
// and last set by the caller stay.
void read_owner_ends(ChainDescriptor* chain, const ChainOwner& owner) {
  if (owner.slot < 0) return;
  chain->first = link_of(owner.first_field, owner.slot);
  chain->last = link_of(owner.last_field, owner.slot);
}

[[nodiscard]] int16_t write_owner_ends(const ChainDescriptor& chain, const ChainOwner& owner) {
  if (owner.slot < 0) return kOk;
  int16_t status = put_field_value(kDataRecord, owner.first_field, &chain.first, owner.slot);
  if (status == kOk) status = put_field_value(kDataRecord, owner.last_field, &chain.last, owner.slot);
  int32_t n = owner.record;
  if (status == kOk) status = access_record(kDataRecord, &n, owner.slot, kWriteRecord);
  return status;
}

// Inserts the added record after chain->position: the new record takes its
// links first, then the position record points at it, then the old next
// points back. At every moment the chain read forward from its first record
// is whole.
[[nodiscard]] int16_t link_after_position(ChainDescriptor* chain) {
  const int32_t p = chain->position, added = chain->record;
  bool locked = false;
  int16_t status = chain->lock_neighbours ? lock_file_record_waiting(p, chain->slot, &locked) : kOk;
  if (status != kOk) return status;
  int32_t n = p;
  status = access_record(kDataRecord, &n, chain->slot, kReadWaiting);
  // Taken now, because the next set_link brings the added record into this buffer. 0 means
  // position was the last member.
  const int32_t next = status == kOk ? link_of(chain->next_field, chain->slot) : 0;
  if (status == kOk) status = set_link(*chain, added, chain->previous_field, p);
  if (status == kOk) status = set_link(*chain, added, chain->next_field, next);
  // The buffer holds the added record by now, so position is read again before its own next link
  // is changed.
  if (status == kOk) status = access_record(kDataRecord, &n, chain->slot, kReadWaiting);
  if (status == kOk) status = put_field_value(kDataRecord, chain->next_field, &added, chain->slot);
  if (status == kOk) status = access_record(kDataRecord, &n, chain->slot, kWriteRecord);
  // Given back only if taken here, and before set_link turns to the old next.
  if (locked) unlock_file_record(p, chain->slot);
  if (status != kOk) return status;
  if (next != 0) return set_link(*chain, next, chain->previous_field, added);
  chain->last = added;
  return kOk;
}

// Needs a chain that is not empty, since the old first is read and pointed back. The added
// record's previous link stays the 0 that append_chain_record stored. With first 4 and added 9: 9
// links to 4, 4 back to 9, first becomes 9 and last is untouched.
[[nodiscard]] int16_t link_at_head(ChainDescriptor* chain) {
  const int32_t old_first = chain->first, added = chain->record;
  int16_t status = set_link(*chain, added, chain->next_field, old_first);
  if (status == kOk) status = set_link(*chain, old_first, chain->previous_field, added);
  if (status != kOk) return status;
  chain->first = added;
  return kOk;
}

}  // namespace

int16_t set_chain_field(const ChainDescriptor& chain, int32_t record, int16_t field, int32_t value) {
  bool locked = false;
  int16_t status = lock_file_record_waiting(record, chain.slot, &locked);
  if (status != kOk) return status;
  int32_t n = record;
  status = access_record(kDataRecord, &n, chain.slot, kReadWaiting);
  if (status == kOk) status = put_field_value(kDataRecord, field, &value, chain.slot);
  if (status == kOk) status = access_record(kDataRecord, &n, chain.slot, kWriteRecord);
  if (locked) unlock_file_record(record, chain.slot);
  return status;
}

int16_t append_chain_record(ChainDescriptor* chain, const ChainOwner& owner) {
  read_owner_ends(chain, owner);
  // Both links start at 0 whatever the buffer held: a sole record gets no others, and a new head
  // keeps this previous link.
  const int32_t zero = 0;
  chain->record = 0;
  if (put_field_value(kDataRecord, chain->next_field, &zero, chain->slot) != kOk ||
      put_field_value(kDataRecord, chain->previous_field, &zero, chain->slot) != kOk ||
      access_record(kDataRecord, &chain->record, chain->slot, kAddRecord) != kOk) {
    // First and last are as they were; the owner keeps them.
    (void)write_owner_ends(*chain, owner);
    return kAddFailed;
  }
  int16_t status = kOk;
  if (chain->first == 0) {
    chain->first = chain->last = chain->record;
  } else if (chain->position != 0) {
    status = link_after_position(chain);
  } else {
    status = link_at_head(chain);
  }
  // Written even when linking failed: first and last change only after the link writes succeeded,
  // so the owner then gets its old ends.
  int16_t written = write_owner_ends(*chain, owner);
  return status != kOk ? status : written;
}

int16_t unlink_chain_record(ChainDescriptor* chain, const ChainOwner& owner) {
  read_owner_ends(chain, owner);
  int32_t n = chain->record;
  int16_t status = access_record(kDataRecord, &n, chain->slot, kReadWaiting);
  if (status != kOk) return status;
  // Both links are copied before set_link reuses the buffer. Removing 2 from 1, 2, 3 gives 1 the
  // next link 3 and 3 the previous link 1; removing a sole record sets first and last to 0.
  const int32_t next = link_of(chain->next_field, chain->slot);
  const int32_t previous = link_of(chain->previous_field, chain->slot);
  if (previous != 0) {
    status = set_link(*chain, previous, chain->next_field, next);
  } else {
    chain->first = next;
  }
  if (status == kOk) {
    if (next != 0) {
      status = set_link(*chain, next, chain->previous_field, previous);
    } else {
      chain->last = previous;
    }
  }
  if (status == kOk) status = write_owner_ends(*chain, owner);
  // Nothing links to the record any more: it can be freed.
  if (status == kOk) status = access_record(kDataRecord, &n, chain->slot, kDeleteRecord);
  return status;
}

ChainWalk begin_chain_walk(int32_t first, int16_t next_field, int16_t slot) {
  ChainWalk walk;
  walk.slot = slot;
  walk.next_field = next_field;
  walk.record = first;
  int32_t header[4] = {};
  // An unreadable header allows no steps, so the walk ends at its first read_chain_step.
  walk.steps_left = read_file_header(header, slot) == kOk ? header[kHeaderHighest] : 0;
  return walk;
}

bool read_chain_step(ChainWalk* walk) {
  if (walk->record <= 0 || walk->steps_left <= 0 || check_file_record_free(walk->record, walk->slot) != kRecordInUse) {
    walk->record = 0;
    return false;
  }
  --walk->steps_left;
  int32_t n = walk->record;
  if (access_record(kDataRecord, &n, walk->slot, kReadWaiting) != kOk) {
    walk->record = 0;
    return false;
  }
  return true;
}

// The buffer must still hold walk->record: if the loop body reads another record through this
// slot, that record's link is followed instead.
void advance_chain_walk(ChainWalk* walk) { walk->record = link_of(walk->next_field, walk->slot); }

/*
 * Keeps linked chains of records whose first and last numbers sit in an account record. Linking
 * and unlinking read those ends, change record links through store_next_link, and finish with the
 * account through store_account_links; walk_chain just reads. The functions share one record
 * buffer per slot, so a field has to be fetched before the next read of that slot replaces it.
 * Locks nest: an inner LockUnlessHeld leaves alone a lock that its caller took.
 */
#include "gl/ledger/record_chains.h"

#include <cstring>

#include "lib/data/field_values.h"
#include "lib/data/locks.h"
#include "lib/data/record_lock.h"
#include "lib/data/record_manager.h"
#include "lib/text/file_status.h"
#include "lib/text/message_hold.h"

namespace {

int32_t long_field(int16_t field, int16_t slot) {
  int32_t value = 0;
  (void)get_field_value(kDataRecord, field, &value, slot);
  return value;
}

int16_t read_waiting(int32_t record, int16_t slot) {
  int32_t n = record;
  return access_record(kDataRecord, &n, slot, kReadWaiting);
}

// A record lock for one change: taken (waiting) unless this station holds
// it already, and then given back only when it was taken here.
class LockUnlessHeld {
 public:
  LockUnlessHeld(int32_t record, int16_t slot) : record_(record), slot_(slot) {
    if (holds_file_record(record, slot)) return;
    status_ = lock_record_waiting(record, slot);
    if (status_ == kOk) {
      taken_ = true;
    } else {
      // The failure is reported here, so callers just pass the status on.
      report_data_file_error(status_, slot);
    }
  }
  ~LockUnlessHeld() {
    if (taken_) (void)unlock_file_record(record_, slot_);
  }
  LockUnlessHeld(const LockUnlessHeld&) = delete;
  LockUnlessHeld& operator=(const LockUnlessHeld&) = delete;
  int16_t status() const { return status_; }

 private:
  int32_t record_;
  int16_t slot_;
  int16_t status_ = kOk;
  bool taken_ = false;
};

// True when the record in the chained file's buffer belongs to the chain:
// a record freed or given to another account meanwhile does not.
bool belongs_to_chain(const OwnedChain& chain) {
  char owner[kAccountNumberLength + 1] = {};
  (void)get_field_value(kDataRecord, chain.owner_field, owner, chain.records);
  if (std::memcmp(owner, chain.owner, kAccountNumberLength) != 0) return false;
  // Without a position field the owner's number alone decides.
  if (chain.position_field == 0) return true;
  uint8_t position = 0;
  (void)get_field_value(kDataRecord, chain.position_field, &position, chain.records);
  return position == chain.position;
}

// Sets the link of a record of the chain, under its lock. With `owned`,
// the record must still belong to the chain (177 otherwise).
int16_t store_next_link(const OwnedChain& chain, int32_t record, int32_t next, bool owned) {
  LockUnlessHeld lock(record, chain.records);
  if (lock.status() != kOk) return lock.status();
  // Read again under the lock, so that the write puts back the record's present contents with the
  // link alone changed.
  int16_t status = read_waiting(record, chain.records);
  if (status != kOk) return status;
  // The buffer still holds the record just read, which is what the check looks at.
  if (owned && !belongs_to_chain(chain)) return kChangedAtAnotherStation;
  (void)put_field_value(kDataRecord, chain.next_field, &next, chain.records);
  int32_t n = record;
  return access_record(kDataRecord, &n, chain.records, kWriteRecord);
}

int16_t store_ends(const OwnedChain& chain, const AccountLink* links, int count) {
  return store_account_links(chain.accounts, chain.account, links, count);
}

}  // namespace

int16_t store_account_links(int16_t accounts, int32_t record, const AccountLink* links, int count) {
  // Declared before the lock, because destructors run in reverse order: the lock goes first, then
  // the hold.
  MessageHold hold;
  LockUnlessHeld lock(record, accounts);
  if (lock.status() != kOk) return lock.status();
  int16_t status = read_waiting(record, accounts);
  if (status != kOk) return status;
  // All the values go into one write, so a new first and last reach the file together.
  for (int i = 0; i < count; ++i) (void)put_field_value(kDataRecord, links[i].field, &links[i].value, accounts);
  int32_t n = record;
  return access_record(kDataRecord, &n, accounts, kWriteRecord);
}

int16_t read_chain_ends(const OwnedChain& chain, ChainEnds* ends) {
  int16_t status = read_waiting(chain.account, chain.accounts);
  if (status != kOk) return status;
  ends->first = long_field(chain.first_field, chain.accounts);
  ends->last = long_field(chain.last_field, chain.accounts);
  return kOk;
}

int16_t walk_chain(const OwnedChain& chain, int32_t start, int32_t* records, int count, int32_t* after) {
  int32_t next = start;
  if (next == 0) {
    ChainEnds ends;
    int16_t status = read_chain_ends(chain, &ends);
    if (status != kOk) return status;
    next = ends.first;
  }
  for (int i = 0; i < count; ++i) {
    records[i] = next;
    // No break here: the rest of the page must still be filled with 0. With a chain 5, 8 and a
    // count of 3 the page is 5, 8, 0 and `after` is 0; with a count of 1 it is 5 and `after` is 8.
    // A caller that passes an `after` of 0 back as the start begins again at the first record.
    if (next == 0) continue;
    int16_t status = read_waiting(next, chain.records);
    if (status != kOk) return status;
    next = long_field(chain.next_field, chain.records);
  }
  *after = next;
  return kOk;
}

int16_t link_chain_record(const OwnedChain& chain, int32_t before, int32_t record) {
  MessageHold hold;
  ChainEnds ends;
  int16_t status = read_chain_ends(chain, &ends);
  if (status != kOk) return status;
  if (before == 0) {
    // The new first record: the old first follows it.
    status = store_next_link(chain, record, ends.first, false);
    if (status != kOk) return status;
    // The last changes just for an empty chain: ends 0 and 0 become 7 and 7 for record 7, while 4
    // and 9 become 7 and 9.
    const AccountLink links[] = {{chain.first_field, record}, {chain.last_field, ends.last == 0 ? record : ends.last}};
    return store_ends(chain, links, 2);
  }
  // The record after `before` on file follows the new one, then `before`
  // leads to it.
  {
    // Held over both stores below, so that the link read here is still the one being replaced.
    LockUnlessHeld lock(before, chain.records);
    if (lock.status() != kOk) return lock.status();
    status = read_waiting(before, chain.records);
    if (status != kOk) return status;
    if (!belongs_to_chain(chain)) return kChangedAtAnotherStation;
    int32_t following = long_field(chain.next_field, chain.records);
    // The new record gets its link before anything leads to it. Inserting 7 between 4 and 9 stores
    // 7 to 9, then 4 to 7; the other order would for a moment end the chain at 7 or lead astray.
    status = store_next_link(chain, record, following, false);
    if (status == kOk) status = store_next_link(chain, before, record, true);
    if (status != kOk) return status;
    // An insert in the middle leaves both ends as they were.
    if (following != 0) return kOk;
  }
  // An append: the new record is the chain's last.
  const AccountLink links[] = {{chain.last_field, record}};
  return store_ends(chain, links, 1);
}

int16_t unlink_chain_record(const OwnedChain& chain, int32_t before, int32_t record) {
  MessageHold hold;
  ChainEnds ends;
  int16_t status = read_chain_ends(chain, &ends);
  if (status != kOk) return status;
  LockUnlessHeld lock(record, chain.records);
  if (lock.status() != kOk) return lock.status();
  status = read_waiting(record, chain.records);
  if (status != kOk) return status;
  if (!belongs_to_chain(chain)) return kChangedAtAnotherStation;
  // Kept in a local, since reading `before` replaces this buffer.
  const int32_t following = long_field(chain.next_field, chain.records);
  AccountLink links[2];
  int count = 0;
  if (before == 0) {
    if (ends.first != record) return kChangedAtAnotherStation;
    links[count++] = {chain.first_field, following};
  } else {
    // This second lock ends with the branch, before the account is stored; the one on `record`
    // lasts until after the delete.
    LockUnlessHeld before_lock(before, chain.records);
    if (before_lock.status() != kOk) return before_lock.status();
    status = read_waiting(before, chain.records);
    if (status != kOk) return status;
    if (!belongs_to_chain(chain) || long_field(chain.next_field, chain.records) != record) return kChangedAtAnotherStation;
    status = store_next_link(chain, before, following, true);
    if (status != kOk) return status;
  }
  // The deleted record was the last, so its predecessor takes over. For an only record `before` is
  // 0, and both ends become 0.
  if (following == 0) links[count++] = {chain.last_field, before};
  if (count > 0) {
    status = store_ends(chain, links, count);
    if (status != kOk) return status;
  }
  // Deleted last, once neither a predecessor nor the account leads to it.
  int32_t n = record;
  return access_record(kDataRecord, &n, chain.records, kDeleteRecord);
}

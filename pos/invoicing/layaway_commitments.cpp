/*
 * Turns an item line of a layaway into changes to the item's chain of commitments.
 * post_layaway_commitments locks and reads the item, opens the commitment file, lets commit walk
 * the chain, and adds what commit reports as done to the item's committed quantity. The item's
 * buffer is shared by these steps, as it holds both the ends of the chain and the committed
 * quantity. The line and the invoice header must already be in their buffers, since the key and
 * the price are read from there.
 */
#include "pos/invoicing/layaway_commitments.h"

#include <string>

#include "lib/data/dictionary.h"
#include "lib/data/field_values.h"
#include "pos/invoicing/field_reads.h"
#include "lib/data/file_table.h"
#include "lib/data/locks.h"
#include "lib/data/record_manager.h"
#include "lib/text/format.h"
#include "pos/invoicing/inventory_files.h"
#include "pos/invoicing/invoice_chains.h"
#include "pos/invoicing/pos_files.h"
#include "pos/invoicing/rounding.h"

namespace {

bool is_blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// A ticket number held as text ("       5"), read as a number; 0 for none.
long ticket_number(const std::string& text) {
  // Characters that are not digits are skipped, so padding falls away: "      12" goes 0, 1, 12.
  long n = 0;
  for (char c : text)
    if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
  return n;
}

// Opens the commitment file alone for this station, trying again while
// another station has it: its message is shown once (a refused optional
// open shows it and gives -1), and the line waits instead of leaving the
// sale for the module menu.
int16_t open_commitments(const SaleFiles& files, OpenFileRequest* list, int16_t* slot) {
  // The tries have no limit: the loop ends when the file opens, or when the failure is something
  // other than another station's hold, which goes back as the status.
  for (;;) {
    list[0] = OpenFileRequest{static_cast<int16_t>(-inventory_file::kCommitments), 0, 1, slot};
    list[1] = OpenFileRequest{};
    int16_t status = open_data_files(kInventoryModule, files.inventory_company, list);
    if (status == kOk) return kOk;
    if (g_last_open_failure.status != kAccessDenied && g_last_open_failure.status != kLocked) return status;
    pause_briefly();
  }
}

// The line's ticket, customer, location and serial, as a commitment holds them.
struct CommitmentKey {
  std::string ticket;    // the ticket number as text, 8 wide
  std::string customer;
  int16_t location = 0;
  std::string serial;
};

CommitmentKey key_of_line(const SaleFiles& files) {
  CommitmentKey k;
  // Width 8 turns ticket 5 into seven blanks and a 5; an int16_t needs at most 6 characters, so
  // the text fits the array.
  char ticket[16] = {};
  (void)format_string(ticket, sizeof ticket, "%8d", number_of<int16_t>(invoice_header_field::kTicket, files.invoices));
  k.ticket = ticket;
  k.customer = text_of(invoice_header_field::kCustomer, files.invoices);
  k.location = number_of<int16_t>(line_field::kLocation, files.lines);
  k.serial = text_of(line_field::kSerialNumber, files.lines);
  return k;
}

// The item is not compared, since the walk stays in that item's chain. Neither is the price: a
// line at a new price grows a commitment that keeps its first price and date.
bool matches(const CommitmentKey& k, int16_t slot) {
  if (text_of(commitment_field::kState, slot) != "P") return false;
  if (number_of<int16_t>(commitment_field::kLocation, slot) != k.location) return false;
  if (ticket_number(text_of(commitment_field::kTicket, slot)) != ticket_number(k.ticket)) return false;
  if (text_of(commitment_field::kCustomer, slot) != k.customer) return false;
  // The blank rule runs one way: a line with serial S1 does not match a commitment whose serial is
  // blank.
  return is_blank(k.serial) || text_of(commitment_field::kSerialNumber, slot) == k.serial;
}

ChainOwner item_owner(const SaleFiles& files, int32_t item) {
  return ChainOwner{files.items, item, item_field::kFirstCommitment, item_field::kLastCommitment};
}

ChainDescriptor commitment_chain(int16_t slot) {
  ChainDescriptor c;
  c.slot = slot;
  c.next_field = commitment_field::kNext;
  c.previous_field = commitment_field::kPrevious;
  c.lock_neighbours = false;  // the file is this station's alone
  return c;
}

int16_t add_commitment(const SaleFiles& files, const CommitmentKey& k, int32_t item,
                       double quantity, int16_t slot) {
  double price = number_of<double>(line_field::kUnitPrice, files.lines);
  // The walk may have left the last commitment it read in this buffer; clearing it keeps old
  // values out of the fields not set below.
  int16_t status = clear_record_fields(kDataRecord, slot);
  if (status == kOk) status = put_field_value(kDataRecord, commitment_field::kItem, &item, slot);
  if (status == kOk) status = put_field_value(kDataRecord, commitment_field::kCustomer, k.customer.c_str(), slot);
  if (status == kOk) status = put_field_value(kDataRecord, commitment_field::kDate, &files.working_date, slot);
  if (status == kOk) status = put_field_value(kDataRecord, commitment_field::kQuantity, &quantity, slot);
  if (status == kOk) status = put_field_value(kDataRecord, commitment_field::kPrice, &price, slot);
  if (status == kOk) status = put_field_value(kDataRecord, commitment_field::kState, "P", slot);
  if (status == kOk) status = put_field_value(kDataRecord, commitment_field::kSerialNumber, k.serial.c_str(), slot);
  if (status == kOk) status = put_field_value(kDataRecord, commitment_field::kLocation, &k.location, slot);
  if (status == kOk) status = put_field_value(kDataRecord, commitment_field::kTicket, k.ticket.c_str(), slot);
  if (status != kOk) return status;
  ChainDescriptor c = commitment_chain(slot);
  // The walk starts at the head, so a later take-down meets the newest matching commitment first.
  c.position = 0;  // at the head
  return append_chain_record(&c, item_owner(files, item));
}

// The walk and the change of the item's commitments; *done the quantity
// committed (negative: released).
int16_t commit(const SaleFiles& files, int32_t item, double quantity, int16_t slot,
               double* done) {
  const CommitmentKey k = key_of_line(files);
  int32_t at = number_of<int32_t>(item_field::kFirstCommitment, files.items);
  // A positive quantity goes whole into the first match; a negative one is spent over as many
  // matches as it takes. With 4 and 3 held and -5 to post, the 4 goes and leaves -1, the 3 becomes
  // 2, and *done ends at -5.
  for (ChainWalk w = begin_chain_walk(at, commitment_field::kNext, slot); read_chain_step(&w);) {
    const int32_t record = w.record;
    // Read before anything else, because unlinking works through the same slot and this link could
    // no longer be relied on afterwards. Storing it in the walk at once also lets a record that
    // does not match simply continue.
    const int32_t next = number_of<int32_t>(commitment_field::kNext, slot);
    w.record = next;
    if (cents(quantity) == 0) break;
    if (!matches(k, slot)) continue;
    const double held = number_of<double>(commitment_field::kQuantity, slot);
    // Strictly above zero: releasing exactly what is held, such as -3 from 3, goes on to the
    // deletion below.
    if (quantity > 0 || held + quantity > 0) {
      int16_t status = add_rounded_to_field(commitment_field::kQuantity, slot, quantity, decimal_class::kInventoryQuantities);
      int32_t n = record;
      if (status == kOk) status = access_record(kDataRecord, &n, slot, kWriteRecord);
      *done += quantity;
      return status;
    }
    // Taken down to nothing: the commitment goes, and the rest walks on.
    *done -= held;
    quantity += held;
    ChainDescriptor c = commitment_chain(slot);
    c.record = record;
    int16_t status = unlink_chain_record(&c, item_owner(files, item));
    if (status != kOk) return status;
  }
  // A positive rest means that no commitment matched. A release larger than the matches held ends
  // with its rest dropped, and *done counts just what was released.
  if (quantity > 0 && cents(quantity) != 0) {
    *done += quantity;
    return add_commitment(files, k, item, quantity, slot);
  }
  return kOk;
}

}  // namespace

int16_t post_layaway_commitments(const SaleFiles& files, const LineAmounts& a) {
  if (files.items < 0) return kOk;
  const int32_t item = number_of<int32_t>(line_field::kItemRecord, files.lines);
  if (item <= 0) return kOk;
  bool locked = false;
  // Locked before it is read, so that the links and the committed quantity stay as read until the
  // write below.
  int16_t status = lock_file_record_waiting(item, files.items, &locked);
  int32_t n = item;
  if (status == kOk) status = access_record(kDataRecord, &n, files.items, kReadWaiting);
  OpenFileRequest list[2];
  int16_t slot = -1;
  if (status == kOk) status = open_commitments(files, list, &slot);
  if (status == kOk) {
    double done = 0;
    status = commit(files, item, a.quantity, slot, &done);
    // Adds done rather than the line's quantity: a release of 5 where the matches held 3 takes off
    // 3.
    if (status == kOk) status = add_rounded_to_field(item_field::kCommitted, files.items, done, decimal_class::kInventoryQuantities);
    const double committed = number_of<double>(item_field::kCommitted, files.items);
    if (status == kOk && committed < 0) {
      const double zero = 0;
      status = put_field_value(kDataRecord, item_field::kCommitted, &zero, files.items);
    }
    if (status == kOk) status = access_record(kDataRecord, &n, files.items, kWriteRecord);
    (void)close_data_files(list);
  }
  // Reached on failure too, and after the commitment file is closed, so the item stays locked for
  // as long as its chain can change.
  if (locked) unlock_file_record(item, files.items);
  return status;
}

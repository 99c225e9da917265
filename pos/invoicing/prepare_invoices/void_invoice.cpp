/*
 * Voids the sale's invoice from its chains inward: tenders, then lines, then the header that
 * anchors both, and last the header's lock. Each pass takes the chain's first record from the
 * header buffer again, so that buffer must hold the sale's header throughout.
 */
#include "pos/invoicing/prepare_invoices/void_invoice.h"

#include "lib/data/record_manager.h"
#include "lib/text/file_status.h"
#include "lib/text/message_hold.h"
#include "pos/invoicing/invoice_chains.h"
#include "pos/invoicing/pos_files.h"
#include "pos/invoicing/prepare_invoices/invoicing_run.h"
#include "pos/invoicing/prepare_invoices/line_entry.h"

namespace pos {
namespace {

namespace hf = invoice_header_field;

// Unlinks and deletes the first record of the chain until it is empty (a
// bounded number of times: a damaged chain never loops).
void empty_chain(int16_t first_field, int16_t last_field, bool lines) {
  const InvoicingFiles& f = g_invoicing.files;
  for (int guard = 0; guard < 100000; ++guard) {
    int32_t first = 0;
    get_header_field(first_field, &first);
    if (first == 0) return;
    // The line's effects are taken back while its record still exists, since the unlink below also
    // deletes it.
    if (lines) remove_sale_line(first);
    ChainDescriptor chain;
    chain.record = first;
    chain.slot = f.lines;
    chain.next_field = line_field::kNext;
    chain.previous_field = line_field::kPrevious;
    ChainOwner owner{f.invoices, g_invoicing.sale.header, first_field, last_field};
    if (unlink_chain_record(&chain, owner) != kOk) return;
  }
}

}  // namespace

void void_invoice() {
  SaleInProgress& sale = g_invoicing.sale;
  if (sale.header == 0) return;
  empty_chain(hf::kFirstTender, hf::kLastTender, false);
  empty_chain(hf::kFirstLine, hf::kLastLine, true);
  int32_t n = sale.header;
  {
    // A message from the delete waits until the lock is released.
    MessageHold hold;
    (void)access_record(kDataRecord, &n, g_invoicing.files.invoices, kDeleteRecord);
    g_header_lock.release();
  }
  // With 0 here a second void returns at once.
  sale.header = 0;
}

}  // namespace pos

#include "pos/invoicing/prepare_invoices/tickets.h"

#include "lib/data/file_table.h"
#include "lib/data/index.h"
#include "lib/data/record_manager.h"
#include "lib/forms/form_drawing.h"
#include "lib/text/file_status.h"
#include "lib/text/message_hold.h"
#include "pos/admin/pos_control.h"
#include "pos/invoicing/pos_files.h"
#include "pos/invoicing/prepare_invoices/invoicing_run.h"

namespace pos {
namespace {

namespace hf = invoice_header_field;

constexpr int16_t kPreLineForm = 4;
constexpr int16_t kTicketForm = 12;

// True when a header of the ticket index holds the ticket number.
bool is_ticket_held(int16_t ticket) {
  uint8_t key[16] = {};
  key[0] = static_cast<uint8_t>(static_cast<uint16_t>(ticket) >> 8);
  key[1] = static_cast<uint8_t>(ticket & 0xFF);
  int32_t found = search_index(key, 2, 0, g_invoicing.files.tickets);
  return found > 0 && key[0] == static_cast<uint8_t>(static_cast<uint16_t>(ticket) >> 8) &&
         key[1] == static_cast<uint8_t>(ticket & 0xFF);
}

}  // namespace

int16_t take_sale_ticket(int16_t* ticket) {
  // After the counter wraps, numbers of tickets still held are passed over;
  // when every number is held the last one taken is used.
  for (int tries = 0; tries < kHighestTicket; ++tries) {
    int16_t status = take_next_ticket(g_invoicing.files.invoices, ticket);
    if (status != kOk) return status;
    if (!is_ticket_held(*ticket)) return kOk;
  }
  return kOk;
}

int16_t write_sale_header() {
  int32_t n = g_invoicing.sale.header;
  return access_record(kDataRecord, &n, g_invoicing.files.invoices, kWriteRecord);
}

int16_t reread_sale_header() {
  int32_t n = g_invoicing.sale.header;
  return access_record(kDataRecord, &n, g_invoicing.files.invoices, kReadWaiting);
}

int16_t add_invoice_header(bool with_ticket) {
  SaleInProgress& sale = g_invoicing.sale;
  if (with_ticket) show_form_with_heading(kPreLineForm);
  if (sale.header == 0) {
    int32_t n = 0;
    {
      MessageHold hold;
      if (access_record(kDataRecord, &n, g_invoicing.files.invoices, kAddRecord) != kOk) {
        sale.form_cursor = 0;
        return kBackedOut;
      }
    }
    // Nobody else looks at a header without a ticket, and one with a
    // ticket is listed only once it has its number: the lock follows the
    // add.
    if (g_header_lock.wait(n, g_invoicing.files.invoices) != kOk) {
      (void)access_record(kDataRecord, &n, g_invoicing.files.invoices, kDeleteRecord);
      sale.form_cursor = 0;
      return kBackedOut;
    }
    sale.header = n;
  }
  int16_t ticket = 0;
  get_header_field(hf::kTicket, &ticket);
  if (with_ticket && ticket == 0) {
    // The control record is read into the header's buffer: the header is
    // written first and read back after the number is taken. Numbers still
    // held by older tickets are skipped (take_sale_ticket).
    if (write_sale_header() != kOk) return kBackedOut;
    int16_t status = take_sale_ticket(&ticket);
    if (reread_sale_header() != kOk) return kBackedOut;
    if (status == kOk) put_header_field(hf::kTicket, &ticket);
    (void)show_form_values(kTicketForm, 0);
  }
  return write_sale_header() == kOk ? kOk : kBackedOut;
}

void suspend_sale() {
  SaleInProgress& sale = g_invoicing.sale;
  if (sale.header == 0) return;
  {
    MessageHold hold;
    (void)write_sale_header();  // a failure is shown once the header is let go
    g_header_lock.release();
  }
  sale.header = 0;
}

void end_sale_header() {
  SaleInProgress& sale = g_invoicing.sale;
  if (sale.header == 0) return;
  int32_t first_line = 0, first_tender = 0;
  get_header_field(hf::kFirstLine, &first_line);
  get_header_field(hf::kFirstTender, &first_tender);
  int32_t n = sale.header;
  MessageHold hold;
  if (first_line == 0 && first_tender == 0)
    (void)access_record(kDataRecord, &n, g_invoicing.files.invoices, kDeleteRecord);
  g_header_lock.release();
  sale.header = 0;
}

}  // namespace pos

#include "pos/invoicing/prepare_invoices/invoice_print.h"

namespace pos {

int16_t print_invoice() { return 0; }

}  // namespace pos

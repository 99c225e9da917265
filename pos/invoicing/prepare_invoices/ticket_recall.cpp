#include "pos/invoicing/prepare_invoices/ticket_recall.h"

namespace pos {

void recall_ticket() {}

}  // namespace pos

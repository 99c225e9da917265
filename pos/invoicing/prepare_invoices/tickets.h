// The invoice header on file: added (with a ticket number for a sale with
// lines) and locked by this station while the sale is worked on; the
// open-ticket list and the recall of a held ticket at any station.
#pragma once

#include <cstdint>

namespace pos {

// The sale's header on file and locked: added from the header buffer when
// it is not on file yet; with_ticket gives it a ticket number while it has
// none (form 4 shown first, the number on form 12). The header buffer is
// written in every case. 0, or 45 when the add fails.
[[nodiscard]] int16_t add_invoice_header(bool with_ticket);

// The next ticket number from PosControl 9 that no held ticket has. 0 or
// the failing status.
[[nodiscard]] int16_t take_sale_ticket(int16_t* ticket);

// Reads the sale's header back into the buffer (after the control record,
// which shares it, was read). 0 or the status.
[[nodiscard]] int16_t reread_sale_header();

// Writes the header buffer over the sale's header. 0 or the status (shown).
[[nodiscard]] int16_t write_sale_header();

// Suspends the sale (line command S): the header is written and let go;
// it keeps its ticket and lines and is listed for a recall at any station.
void suspend_sale();

// The end of a sale not completed: an added header without lines and
// tenders is deleted; any other is written back and unlocked, so that no
// header lock outlives the sale.
void end_sale_header();

}  // namespace pos

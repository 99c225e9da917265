// The completion of a sale: the invoice number, the print through the
// station's print class (the drawer's kick bytes first), the tenders
// counted into the clerk's drawer, the header marked printed and its ticket
// released, the customer's balance, and the header unlocked.
//
// A completion can be run again after a failure or a crash: each tender is
// marked counted (line field 62 "Y") in the same change of the files that
// adds it to the drawer, and the customer's balance moves in the same
// change that marks the header printed (34 "Y"), so that nothing is counted
// twice and nothing is lost.
#pragma once

#include <cstdint>

namespace pos {

// Sale step. 0 the invoice is complete (the sale goes on past the last
// slot), 45 back to the tenders with the reason shown.
[[nodiscard]] int16_t complete_invoice();

// The invoice number of a header with "    AUTO": an estimate's is its
// ticket right-justified in 8 characters; another takes PosControl's next.
// 0 or the failing status (shown).
[[nodiscard]] int16_t give_invoice_number();

// Counts the header's tenders not yet counted into the clerk's drawer. 0 or
// the failing status.
[[nodiscard]] int16_t count_tenders_in_drawer();

// The customer's balance change (56 += 31 - 32) for charges, payments and
// deposits, in the same change that writes the header marked printed; a
// customer not on file is made from the header first. Cash sales cap the
// paid (32) at the total. 0 or the failing status.
[[nodiscard]] int16_t mark_printed_and_update_customer();

// Whether the typed invoice number (header 5) is held by another invoice.
[[nodiscard]] bool is_invoice_number_taken();

}  // namespace pos

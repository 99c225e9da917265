// QVPS04 "Prepare Invoices" (version 03.04, program number 4): the cash
// register. The sale menu starts a charge sale (A/R), a cash sale, a
// deposit, an estimate, the recall of a held ticket (Hold), a paid-out, a
// payment on account (Roa), item inquiry (View) or a layaway; each sale
// runs its row of the sale step table (sale_steps.h): header, lines,
// tenders and completion.
//
// Files (all shared): QVPS 01 invoices (PosControl in record 0; 03 the
//   ticket index, 10 the invoice-number index), 02 lines and tenders (11,
//   12 its indexes), 04 presets (05) for the whole run; 06 drawers at the
//   start (the drawer count) and during completion; 09 terminals around
//   each read of this station's record and during completion. QVAR of
//   PosControl 8: 01 customers (02 number, 03 name, 04 telephone, 05 zip),
//   12 tax codes, 09 salespeople, 11 departments, 13 line codes.
// Forms: suite/install/screens/QVPS04.def (1 the sale screen, 2-4 the
//   customer searches, 5-10 the header, 11 the customer's balance, 12 the
//   ticket, 14-17 and 51 the tenders, 52 the new-customer question, 53 the
//   printing notice, 70-72 the menu's legend and the location).
// Access codes: 102 (Delete) of the point-of-sale company to void an
//   invoice; 105 (Add) of the receivables company for a new customer.
// Locks: the sale's header from its add (or recall) until the sale ends,
//   whichever way it ends; record 0 of the invoice file around each ticket
//   and invoice number; the clerk's drawer and the customer around their
//   change; record 0 of the customer file while a new customer is added.
//
// The line step calls line entry (line_entry.h), the seam where line
// entry's own files plug in.
#pragma once

#include <cstdint>

namespace pos {

// The program entry; loops on the sale menu until Quit.
int16_t run_invoicing();

// Runs the step table row of the sale type; resume 1 for a recalled
// ticket.
void run_sale_steps(int resume);

// Opens the drawer and terminal files for a completion, and closes them.
[[nodiscard]] int16_t open_completion_files();
void close_completion_files();

}  // namespace pos

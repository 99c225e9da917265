// The void of the invoice in progress: its tenders, lines and header go.
#pragma once

namespace pos {

// Deletes every tender and line of the sale's header (each unlinked from
// its chain first), then the header, and lets the header's lock go. Line
// effects on the totals, stock and commitments are taken back by line
// entry's own routine as each line goes (remove_sale_line).
void void_invoice();

}  // namespace pos

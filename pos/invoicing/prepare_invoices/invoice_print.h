// The print of an invoice through the print class of its document on this
// station: the drawer's kick bytes first, then the layout's sections.
#pragma once

#include <cstdint>

namespace pos {

// The first of the three print class fields of the terminal record
// (layout, destination, printer) for the sale's document: 181 cash sales,
// 184 layaways in the layaway mode, 108 estimates, 105 payments and
// deposits, 111 the others.
int16_t print_class_of_sale();

// 'P' at the tenders: this document's print class on this station, asked on
// forms 64 (destination), 65 (printer) and 66 (layout) and saved into the
// terminal record. 0, or 45 backed out.
[[nodiscard]] int16_t choose_print_class();

// Prints the sale's invoice (paid-outs print nothing). 0 printed, or the
// failing status (shown): the invoice then stays unprinted.
[[nodiscard]] int16_t print_invoice();

}  // namespace pos

// The print of an invoice through the print class of its document on this
// station: the drawer's kick bytes first, then the layout's sections.
#pragma once

#include <cstdint>

namespace pos {

// Prints the sale's invoice (paid-outs print nothing). 0 printed, or the
// failing status (shown): the invoice then stays unprinted.
[[nodiscard]] int16_t print_invoice();

}  // namespace pos

// The choice of the print destination, after the layout is loaded (loading
// clears it): S screen, P printer, C compressed printer (print mode 0), a
// digit 0-9 the compressed printer with that print mode, A the station's
// auxiliary port, F a report file.
#pragma once

#include <cstdint>

// 0, or 45 when the user backs out (the destination is cleared). A printer
// is attached here for the whole report; a busy one is waited for when the
// user asks to.
[[nodiscard]] int16_t select_print_destination();

// The terminal part of the defaults program: one station's PosTerminal
// record (tax codes, line type, location, the six print classes, the pole
// display), saved into its record and into every record of QVPS 09 that
// is still free, so that after the first save every station has one.
#pragma once

#include <cstdint>

namespace pos {

// The bindings and check ranges of the terminal forms, once at the start.
void prepare_terminal_forms();

// The Terminal entry of the menu.
void edit_terminal_settings();

// The six print classes: the first of their three fields (layout,
// destination, printer), in the order they are edited.
constexpr int kPrintClasses = 6;
extern const int16_t kPrintClassFields[kPrintClasses];

// A layout number typed for a print class: 0 (none: the class prints
// nothing), or 1 to the highest of the unbroken run. -1 when refused.
int16_t parse_print_class_layout(const char* text, int16_t highest);

}  // namespace pos

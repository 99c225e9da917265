// The invoicing program's print layouts (program 4 of the company's layout
// file): the highest number a print class may choose is the last of the
// unbroken run 1, 2, 3, ... of layouts present. One rule serves the number
// stored in PosControl 28 at the start of the defaults program and the list
// a print class chooses from.
#pragma once

#include <cstdint>

constexpr int16_t kInvoicingProgram = 4;

// True when layout n of `program` is in the company's layout file (or
// company 00's); its title (16 bytes) into title when asked for.
bool has_print_layout(int16_t program, int16_t layout, char* title = nullptr);

// The last number of the unbroken run of layouts of the program from 1; 0
// when there is no layout 1 (or no layout file).
int16_t last_unbroken_layout(int16_t program);

// The print layouts' option text of the three places: each byte with bit 7
// set, so that a place count of 0 is no end of the text (the layout file
// takes the low seven bits as the decimals).
void layout_option_text(const uint8_t places[3], char text[4]);

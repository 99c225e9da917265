// Prepare Invoices (QVPS04): what the clerk types into a line's fields, read
// as values: the price field (a price, 'D' and a level, "DV" the price
// breaks), the tax flag (Y, N, I, P, or the digit of a step to go to), the
// invoice discount's percentage (form 18) and an extension worked back to a
// discount percentage.
#pragma once

#include <cstdint>

namespace pos {

enum class PriceEntryKind : uint8_t {
  kNumber,      // a price typed
  kLevel,       // 'D' and a level: priced by that level (access code 107)
  kPriceBreaks, // "DV": the price-break window
  kInvalid,     // 62
};

struct PriceEntry {
  PriceEntryKind kind = PriceEntryKind::kInvalid;
  double price = 0.0;  // kNumber
  int level = 0;       // kLevel: 0-255
};

// The price field's text (blank-padded). A number may carry a sign and a
// decimal point; 'D' (either case) is followed by a level number or 'V'.
PriceEntry read_price_entry(const char* text);

enum class TaxFlagKind : uint8_t { kFlag, kJump, kInvalid };
struct TaxFlagEntry {
  TaxFlagKind kind = TaxFlagKind::kInvalid;
  char flag = ' ';  // kFlag: Y, N, I or P
  int16_t jump = 0; // kJump: 1-9, the step result
};

// The tax-flag field's letter: one of "YNIP" is stored; a digit 1-9 is the
// result that jumps to step 13 - digit; anything else is invalid (62).
TaxFlagEntry read_tax_flag(char letter);

// The invoice discount's percentage of form 18 is taken from 0 to 100: a
// higher one would make every extension negative.
bool is_invoice_discount_percent_valid(double percent);

// The lowest discount percentage line 120 holds.
constexpr double kLowestDiscountPercent = -214748.3647;

// The percentage of a typed extension against the line's gross amount
// (discount_percent_of); false (message 81: the extension becomes the gross
// amount and the step is repeated) when it is below the lowest one line 120
// holds.
bool work_back_discount_percent(double extension, double gross, double* percent);

// The discount amount shown on the pole display: unit price x quantity x
// (percent x 0.01 rounded to 2 places), rounded to 2 places.
double pole_discount_amount(double price, double quantity, double percent);

}  // namespace pos

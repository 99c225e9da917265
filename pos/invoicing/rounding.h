// The point of sale's money helpers: stepwise rounding, the discount
// percentage of an amount, comparisons in cents, and sums kept rounded in
// record fields by decimal-places class. Amounts are doubles rounded by
// text (round_decimal); they are compared as whole cents, never as doubles.
#pragma once

#include <cstdint>

// The decimal places of the invoicing program's classes: 0 amounts, 1 unit
// prices, 2 quantities (PosControl 25-27), 3-6 none, 7-9 the inventory's
// cost, amount and quantity places (InventoryControl 74-76), 10 two places.
namespace decimal_class {
constexpr int kAmounts = 0;
constexpr int kPrices = 1;
constexpr int kQuantities = 2;
constexpr int kInventoryCosts = 7;
constexpr int kInventoryAmounts = 8;
constexpr int kInventoryQuantities = 9;
constexpr int kTwoPlaces = 10;
constexpr int kCount = 11;
}  // namespace decimal_class

// The table the invoicing program fills at its start (2 places where the
// control records were never set up).
struct DecimalPlaces {
  uint8_t places[decimal_class::kCount] = {2, 2, 2, 0, 0, 0, 0, 2, 2, 2, 2};
};
extern DecimalPlaces g_decimal_places;

int16_t places_of_class(int decimal_class);

// The amount in whole cents, for every comparison of amounts.
int64_t cents(double amount);

// Letter 'U': rounded up at 4 places, then at 3 and so on down to places +
// 1, then at places; any other letter: one round_decimal at places with it.
void round_stepwise(double* amount, int16_t places, char letter);

// (1 - amount / gross) x 100 rounded to 4 places (nearest); 0 when the
// gross amount is 0 (in cents).
double discount_percent_of(double amount, double gross);

// The double field of the slot's data record += value, the value and the sum
// each rounded (nearest) to the class's places. 0 or the field's status.
[[nodiscard]] int16_t add_rounded_to_field(int16_t field, int16_t slot, double value, int decimal_class);

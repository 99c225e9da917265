/*
 * Keeps amounts held as doubles at fixed decimal places by rounding after each calculation, and
 * turns them into whole cents for comparison.
 */
#include "pos/invoicing/rounding.h"

#include <cmath>

#include "lib/data/field_values.h"
#include "lib/data/record_manager.h"
#include "lib/text/numbers.h"

DecimalPlaces g_decimal_places;

int16_t places_of_class(int decimal_class) {
  if (decimal_class < 0 || decimal_class >= decimal_class::kCount) return 2;
  return g_decimal_places.places[decimal_class];
}

// Halves go away from zero: 0.125 gives 13 and -0.125 gives -13.
int64_t cents(double amount) { return std::llround(amount * 100); }

void round_stepwise(double* amount, int16_t places, char letter) {
  // Going down by steps carries small remainders up: 1.2301 to 2 places becomes 1.231, then 1.24.
  if (letter == 'U')
    for (int16_t p = 4; p > places; --p) (void)round_decimal(amount, p, 'U');  // always 0
  (void)round_decimal(amount, places, letter);
}

double discount_percent_of(double amount, double gross) {
  // A gross amount that rounds to 0 cents would otherwise be the divisor.
  if (cents(gross) == 0) return 0;
  // 75 of 100 gives 25; an amount above the gross gives a negative percentage.
  double percent = (1 - amount / gross) * 100;
  (void)round_decimal(&percent, 4, 'N');  // always 0
  return percent;
}

int16_t add_rounded_to_field(int16_t field, int16_t slot, double value, int decimal_class) {
  int16_t places = places_of_class(decimal_class);
  double sum = 0;
  int16_t status = get_field_value(kDataRecord, field, &sum, slot);
  if (status != kOk) return status;
  (void)round_decimal(&value, places, 'N');  // always 0
  // Adding two rounded doubles can leave a binary remainder, so the sum is rounded again before it
  // is stored.
  sum += value;
  (void)round_decimal(&sum, places, 'N');
  return put_field_value(kDataRecord, field, &sum, slot);
}

/*
 * Turns the piece counts of a cash drawer into money: each count becomes a rounded amount through
 * the cents table, and counted_cash adds these up.
 */
#include "pos/invoicing/drawer_counts.h"

#include "lib/text/numbers.h"

namespace {

// The denominations of fields 85-97, in cents.
constexpr int64_t kDenominationCents[kDenominations] = {10000, 5000, 2000, 1000, 500, 200, 100,
                                                        1,     5,    10,   25,   50,  100};

}  // namespace

// Entry k - 1 holds denomination k: k = 11 reads entry 10, 25 cents, so 3 pieces make 0.75.
int64_t denomination_cents(int k) { return kDenominationCents[k - 1]; }

double denomination_amount(int k, int16_t count) {
  double amount = static_cast<double>(count) * static_cast<double>(denomination_cents(k)) / 100.0;
  (void)round_decimal(&amount, 2, 'N');  // always 0
  return amount;
}

double add_rounded(double a, double b) {
  double sum = a + b;
  (void)round_decimal(&sum, 2, 'N');  // always 0
  return sum;
}

double counted_cash(const int16_t counts[kDenominations]) {
  double sum = 0;
  for (int k = 1; k <= kDenominations; ++k) sum = add_rounded(sum, denomination_amount(k, counts[k - 1]));
  return sum;
}

// The 13 notes and coins a cash drawer is counted in (DrawerRecord fields 85
// to 97, field 84 + k holding the pieces of denomination k), and the counted
// cash: each count times its value rounded to 2 places, the sum rounded
// after each addition.
#pragma once

#include <cstdint>

#include "pos/invoicing/pos_files.h"

constexpr int kDenominations = 13;

// The value of denomination k (1-13) in cents, and its count's field.
int64_t denomination_cents(int k);
inline int16_t denomination_field(int k) { return static_cast<int16_t>(drawer_field::kChecksCounted + k); }

// count x value of denomination k, rounded to 2 places.
double denomination_amount(int k, int16_t count);

// a + b rounded to 2 places (nearest): every sum of drawer amounts.
double add_rounded(double a, double b);

// The counted cash of the 13 counts.
double counted_cash(const int16_t counts[kDenominations]);
